#pragma once
// The race scene's layer: owns the physics world, the terrain, the car, the chase camera, the
// pedals, the HUD, the panels and the run's random generator, and steps them every frame.
#include "FlipWatch.h"
#include "RaceLayer.h"
#include "engine/engine.h"

class b2World;
class BestFlag;
class GLESDebugDraw;
class GameOver;
class Ground;
class Car;
class CarCamera;
class Control;
class Hud;
class Account;
class Random;

// Optional observer of the race step for benchmarks and the simulator. While none is set the
// step pays one pointer test per hook and nothing else.
class RaceStepProbe {
public:
    virtual ~RaceStepProbe() = default;
    virtual void stepBegan() {}
    virtual void stepEnded() {}
    virtual void beforeWorldStep() {}
    virtual void afterWorldStep() {}
    virtual void fuelCanTaken() {}
    virtual void coinTaken(int value) {}
};

class HelloWorld : public engine::Layer, public RaceLayer {
public:
    static engine::Scene* createScene();
    static HelloWorld* create();

    bool init() override;
    void update(float dt) override;
    ~HelloWorld() override;

    // Credits this run's coins to the balance and stores the best distance if beaten.
    void saveGame() override;
    bool isGameOver() override;
    // A whole number from min to max, both included, from the run's seeded generator.
    int random(int min, int max) override;
    engine::Layer* getLayer() override { return this; }

    // Read access for the HUD, tools and tests.
    Car* getCar() const { return car; }
    Ground* getGround() const { return ground; }
    Control* getControl() const { return control; }
    Hud* getHud() const { return hud; }
    b2World* getWorld() const { return world; }
    engine::Layer* getGameLayer() const { return gameLayer; }
    GameOver* getGameOverPanel() const { return gameOverLayer; }
    int getMoney() const { return money; }
    int getNewCoins() const { return newCoins; }
    int getTerrainIndex() const { return terrainIndex; }
    CarCamera* getCamera() const { return camera; }
    Random* getGenerator() const { return generator; }
    BestFlag* getBestFlag() const { return bestFlag; }

    // Whether the race shows the rest of a run fast while the car lies stuck (true in the game;
    // tests and the simulator compare against a run without it).
    static void setFastForwardAllowed(bool allowed) { fastForwardAllowed = allowed; }
    bool isFastForwarding() const { return fastForwarding; }
    const FlipWatch& getFlipWatch() const { return flipWatch; }

    // Not owned; null (the default) in the game.
    static void setStepProbe(RaceStepProbe* probe) { stepProbe = probe; }
    static RaceStepProbe* getStepProbe() { return stepProbe; }

protected:
    // Reads the best distance of this terrain, stores the current one if it is greater, and
    // returns the current one (shown metres).
    int storeBestDistance();
    // Asks the director for fast frames while the car lies turned over and still.
    void watchForStuckCar();
    void setFastForward(bool on);  // and the HUD's mark

    GLESDebugDraw* debugDraw = nullptr;
    GameOver* gameOverLayer = nullptr;
    b2World* world = nullptr;
    Ground* ground = nullptr;
    Car* car = nullptr;
    CarCamera* camera = nullptr;
    engine::Layer* gameLayer = nullptr;
    Control* control = nullptr;
    Hud* hud = nullptr;
    Account* account = nullptr;
    int money = 0;
    int newCoins = 0;
    int terrainIndex = 0;
    bool gameOver = false;
    Random* generator = nullptr;
    FlipWatch flipWatch;
    BestFlag* bestFlag = nullptr;  // the post at this terrain's best distance; owned
    bool fastForwarding = false;

    static RaceStepProbe* stepProbe;
    static bool fastForwardAllowed;
};
