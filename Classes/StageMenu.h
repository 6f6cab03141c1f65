#pragma once
// The pause panel: "RESUME", "RESTART" and "EXIT". Its panel sprite is a child of the race
// layer (z-order 2000, hidden until the pause button opens it); the HUD owns this object.
#include "SceneFlow.h"
#include "engine/engine.h"

class RaceLayer;

class StageMenu : public engine::Layer {
public:
    explicit StageMenu(RaceLayer* raceLayer);
    ~StageMenu() override;

    // Opens the panel unless the run has ended.
    void show();
    void resumeGame(engine::Ref* sender);
    // Both credit the unfinished run (HelloWorld::saveGame), stop the race layer's callbacks,
    // purge the caches and replace the scene at once: a new race, or the upgrade scene.
    void restartGame(engine::Ref* sender);
    void exitGame(engine::Ref* sender);

    engine::Sprite* getPanel() const { return panel; }
    engine::Menu* getMenu() const { return menu; }

protected:
    void leaveRace(SceneId next);

    engine::Sprite* panel = nullptr;  // child of the race layer
    RaceLayer* stage = nullptr;       // the race layer
    engine::Menu* menu = nullptr;     // child of the panel
};
