#pragma once
// What the race's terrain, HUD and panels ask of the race scene's layer (HelloWorld), so that
// none of them depends on the race scene that owns them.
namespace engine {
class Layer;
}  // namespace engine

class RaceLayer {
public:
    virtual ~RaceLayer() = default;
    // The layer itself: the panels hang from it; pausing and leaving stop its callbacks.
    virtual engine::Layer* getLayer() = 0;
    // Credits this run's coins to the balance and stores the best distance if beaten.
    virtual void saveGame() = 0;
    virtual bool isGameOver() = 0;
    // A whole number from min to max, both included, from the run's seeded generator.
    virtual int random(int min, int max) = 0;
};
