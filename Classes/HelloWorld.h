#pragma once
// The race scene's layer: owns the physics world, the terrain, the car, the chase camera, the
// pedals, the HUD, the panels and the run's random generator, and steps them every frame.
#include "Controls.h"
#include "StuckWatch.h"
#include "RaceLayer.h"
#include "RunRecord.h"
#include "RunKeeper.h"
#include "engine/engine.h"

class b2World;
class BestFlag;
class GhostCar;
class GLESDebugDraw;
class GameOver;
class Ground;
class Car;
class CarCamera;
class Control;
class Hud;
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
    // Credits what the run has earned so far (its coins, the best distance) without leaving
    // it: the race goes on, and its end credits only what came after.
    void creditRunSoFar();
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
    const RunKeeper& getRunKeeper() const { return runKeeper; }
    int getTerrainIndex() const { return terrainIndex; }
    CarCamera* getCamera() const { return camera; }
    Random* getGenerator() const { return generator; }
    BestFlag* getBestFlag() const { return bestFlag; }
    GhostCar* getGhost() const { return ghost; }
    // This run as driven so far: the pedals of every stepped frame, the poses, the result.
    const RunRecord* getRecord() const { return record; }
    // A copy of the record with the result as it stands now (the distance, coins and cans so
    // far and where the chassis is).
    RunRecord recordSoFar() const;
    // Just the result of that.
    RunRecord::Result resultSoFar() const;
    int getCansTaken() const { return cansTaken; }

    // A recorded run to replay: the races made while it is set take their pedals from it instead
    // of the touches, show no ghost and keep no run files. Not owned; null (the default) in the
    // game. The caller selects the run's vehicle, levels and terrain in the store first.
    static void setReplay(const RunRecord* run) { replaySource = run; }
    static const RunRecord* getReplay() { return replaySource; }
    // Whether the best run's ghost is shown (a stored setting, on by default); takes effect at
    // once in the race under way, if any.
    static void setGhostShown(bool shown);
    static bool isGhostShown();
    // The race layer under way (the newest one still alive), or null: for hosts that reach
    // into the race from outside the scenes (the browser page's switches and tests).
    static HelloWorld* live() { return liveRace; }

    // Whether the race shows the rest of a run fast once it can no longer gain distance (true
    // in the game; tests and the simulator compare against a run without it).
    static void setFastForwardAllowed(bool allowed) { fastForwardAllowed = allowed; }
    bool isFastForwarding() const { return fastForwarding; }
    const StuckWatch& getStuckWatch() const { return stuckWatch; }
    // Race frames per picture while fast-forwarding (a run likely stuck, then surely), and how
    // long the HUD's mark stays up at least once shown: half a second of what the player sees,
    // counted in 32nds of a normal frame's picture.
    static constexpr int kLikelyStuckFactor = 4;
    static constexpr int kFastForwardFactor = 32;
    static constexpr int kMarkHoldTicks = 30 * kFastForwardFactor;

    // Not owned; null (the default) in the game.
    static void setStepProbe(RaceStepProbe* probe) { stepProbe = probe; }
    static RaceStepProbe* getStepProbe() { return stepProbe; }

protected:
    // Reads the best distance of this terrain, stores the current one if it is greater, and
    // returns the current one (shown metres).
    int storeBestDistance();
    // Asks the director for fast frames while the run can no longer gain distance.
    void watchForStuckCar();
    void setFastForward(bool on);
    // The HUD's mark follows the fast-forward, but once up it stays at least kMarkHoldTicks.
    void updateFastForwardMark();
    // The run so far goes to the store as a pending run (RunKeeper), about once a second.
    void keepRun(float dt, int x);
    // Credits the coins not credited yet and clears the pending run.
    void creditRun();

    GLESDebugDraw* debugDraw = nullptr;
    GameOver* gameOverLayer = nullptr;
    b2World* world = nullptr;
    Ground* ground = nullptr;
    Car* car = nullptr;
    CarCamera* camera = nullptr;
    engine::Layer* gameLayer = nullptr;
    Control* control = nullptr;
    Hud* hud = nullptr;
    int money = 0;
    int newCoins = 0;
    int terrainIndex = 0;
    bool gameOver = false;
    Random* generator = nullptr;
    StuckWatch stuckWatch;
    BestFlag* bestFlag = nullptr;  // the post at this terrain's best distance; owned
    GhostCar* ghost = nullptr;     // the best run of this terrain driving along; owned, may be null
    RunRecord* record = nullptr;   // owned
    int cansTaken = 0;
    int bestAtStart = 0;           // the terrain's best distance when the run began
    bool runKept = false;          // the record went to its files (once per run)

    // The run's record and ghost, made at creation.
    void startRecording();
    // The car's images in the record's order: body, front wheel, rear wheel, head.
    void carImages(engine::Sprite* out[RunRecord::kImages]) const;
    // After the car's update: this frame's pedals were recorded before it; now its poses, and
    // the ghost moves to the same frame of its run.
    void recordPoses();
    // At the run's end (or when it is left): the record becomes the last run and, when it beat
    // the terrain's best, the best run.
    void keepRecordedRun(int distance);

    static const RunRecord* replaySource;
    static HelloWorld* liveRace;
    Controls replayControls;  // the pedals a replay drives with
    bool fastForwarding = false;
    int fastForwardFactor = 1;
    bool markShown = false;
    int markShownTicks = 0;
    RunKeeper runKeeper;

    static RaceStepProbe* stepProbe;
    static bool fastForwardAllowed;
};
