#include "HelloWorld.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <box2d/box2d.h>
#include "Account.h"
#include "BestFlag.h"
#include "Car.h"
#include "CarCamera.h"
#include "Control.h"
#include "Controls.h"
#include "StuckWatch.h"
#include "GameOver.h"
#include "GLES-Render.h"
#include "GhostCar.h"
#include "Ground.h"
#include "Hud.h"
#include "Progress.h"
#include "ProgressNotice.h"
#include "Random.h"
#include "RunFiles.h"
#include "RunRecord.h"
#include "Selected.h"
#include "StoreKeys.h"
#include "TerrainRows.h"

RaceStepProbe* HelloWorld::stepProbe = nullptr;
const RunRecord* HelloWorld::replaySource = nullptr;
HelloWorld* HelloWorld::liveRace = nullptr;
bool HelloWorld::fastForwardAllowed = true;

namespace {
const float kPointsPerMetre = 24.0f;
const engine::Vec2 kCarStart(200, 1490);
const int kStartX = 200;          // shown distance counts from here
const int kPointsPerShownMetre = 100;
const int kControlZOrder = 1000;
const int kHudZOrder = 1001;

int shownMeters(int x) {
    // Integer division truncates toward zero: x from 101 to 299 gives 0, x = 100 gives -1.
    return (x - kStartX) / kPointsPerShownMetre;
}

engine::Color4B colourOf(const terrains::Colour& c) { return engine::Color4B(c.r, c.g, c.b, 255); }

engine::Layer* makeBackground(const terrains::Background& sky) {
    if (sky.gradient) return engine::LayerGradient::create(colourOf(sky.top), colourOf(sky.bottom));
    return engine::LayerColor::create(colourOf(sky.top));
}

std::string stageKeyFor(int terrainIndex) {
    return storekeys::bestDistance(terrainIndex);
}

// The balance can already stand at INT_MAX (the account saturates); the HUD figure must not wrap.
int addSaturated(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
}  // namespace

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    HelloWorld* layer = HelloWorld::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() {
    return engine::createAutoreleased<HelloWorld>();
}

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;

    generator = new Random();

    gameLayer = engine::Layer::create();
    addChild(gameLayer);

    control = Control::create();
    if (!control) return false;
    addChild(control, kControlZOrder);

    hud = Hud::create();
    if (!hud) return false;
    hud->set(this);
    addChild(hud, kHudZOrder);

    world = new b2World(b2Vec2(0.0f, -10.0f));
    world->SetAllowSleeping(true);

    debugDraw = new GLESDebugDraw(kPointsPerMetre);
    debugDraw->SetFlags(b2Draw::e_shapeBit);
    world->SetDebugDraw(debugDraw);

    ground = Ground::create();
    if (!ground) return false;

    // Selected reads an id outside the terrain table as terrain 1, as every menu does.
    int terrainId = Selected().getSelectedTerrainId();
    const terrains::Row& terrain = terrains::kRows[terrainId - 1];
    Random::setSeed(terrain.seed);
    engine::Layer* background = makeBackground(terrain.background);
    if (background) gameLayer->addChild(background);
    ground->setGround(terrainId - 1);
    terrainIndex = terrainId - 1;
    runKeeper = RunKeeper(terrainIndex);

    ground->setStage(this);

    gameOverLayer = new GameOver(this);

    car = new Car();
    car->init(world, ground, kCarStart);
    car->setControls(replaySource ? &replayControls : &Controls::shared());

    gameLayer->addChild(ground);

    camera = new CarCamera(gameLayer, ground);
    camera->setTarget(car->getBody());

    ground->initWorld(world);
    ground->generateXYPoints();
    ground->generateMeshes(0);
    bestAtStart = engine::SettingsStore::getInstance()->getIntegerForKey(stageKeyFor(terrainIndex).c_str(), 0);
    bestFlag = new BestFlag(ground, terrainIndex, bestAtStart);
    startRecording();

    money = Account::getNumberOfCoins();
    hud->setMoney(money);
    ProgressNotice::addTo(this);

    scheduleUpdate();
    return true;
}

void HelloWorld::update(float dt) {
    if (stepProbe) stepProbe->stepBegan();
    if (stepProbe) stepProbe->beforeWorldStep();
    world->Step(dt, 10, 10);
    if (stepProbe) stepProbe->afterWorldStep();

    // The car reads the pedals in its update: they mirror the pedals every frame, the pedal the
    // finger is on deciding, also right after sliding from one pedal onto the other. With both
    // pedals really held the car's reverse handling, which runs after its accelerate handling,
    // decides.
    if (replaySource) {
        // A replay drives with the recorded pedals of this frame instead of the player's.
        bool accelerating = false, reversing = false;
        replaySource->pedalsAt(record->pedalFrames(), accelerating, reversing);
        replayControls.setTouched({accelerating, reversing});
    }
    ground->setReverseLimit(car->getReverseLimit());
    ground->update(dt);
    if (bestFlag) bestFlag->update(ground->getProfile());
    car->update(dt);
    record->addPedals(car->isAccelerating(), car->isReversing());
    recordPoses();
    camera->update(dt);

    watchForStuckCar();

    int x = car->getPosition();
    hud->setFuel(car->getFuelLiters());
    hud->setMeters(terrainIndex, shownMeters(x));
    int ahead = ground->getLastGenCoinPos() - x;

    if (ground->isTankCollision(car->getBodySprite())) {
        car->refilFuel();
        ++cansTaken;
        if (stepProbe) stepProbe->fuelCanTaken();
    }

    // Only the newest coin group near the car is tested.
    if (ahead > 0 && ahead < 300) {
        int value = ground->getCollidingCoinsValue(car->getBodySprite());
        if (value > 0) {
            newCoins = addSaturated(newCoins, value);
            money = addSaturated(money, value);
            hud->setMoney(money);
            if (stepProbe) stepProbe->coinTaken(value);
        }
    }

    keepRun(dt, x);

    // The car sets its fuel to exactly 0 one update after it went to or below 0.
    if (car->getFuelLiters() == 0.0f) {
        engine::SettingsStore::Batch runCredit;  // the best distance and the coins, one commit
        const int distance = storeBestDistance();
        gameOver = true;
        setFastForward(false);
        updateFastForwardMark();  // the panel comes: the mark goes with the run
        creditRun();
        keepRecordedRun(distance);
        gameOverLayer->setDistance(distance);
        gameOverLayer->setNewCoins(newCoins);
        gameOverLayer->show();
        unscheduleUpdate();
    }
    // The figures' texts follow every frame, whether the frame is drawn or not.
    hud->applyLabels();
    if (stepProbe) stepProbe->stepEnded();
}

void HelloWorld::startRecording() {
    liveRace = this;
    record = new RunRecord();
    record->reserveForRecording();
    RunRecord::Setup& setup = record->setup;
    setup.vehicleId = car->getVehicleId();
    Progress progress;
    for (int i = 0; i < 4; ++i) setup.levels[i] = progress.getUpgradeLevel(setup.vehicleId, storekeys::kUpgrades[i]);
    setup.terrainId = terrainIndex + 1;
    setup.physics = RunRecord::physicsFingerprint(setup.vehicleId, setup.levels);
    RunRecord::Look& look = record->look;
    engine::Sprite* images[RunRecord::kImages];
    carImages(images);
    for (int i = 0; i < RunRecord::kImages; ++i) {
        look.images[i] = car->getImageFile(i);
        look.scales[i] = images[i]->getScaleX();
    }
    look.drawOrder = int(car->getBodySpecs()->drawOrder);
    recordPoses();  // frame 0: where the car stands before the first step

    if (replaySource) return;
    RunRecord best;
    if (runfiles::load(runfiles::bestRunPath(terrainIndex + 1), best) != runfiles::Load::LOADED) return;
    ghost = new GhostCar(ground, best);
    ghost->setVisible(isGhostShown());
    Controls::shared().setButtonHandler(Controls::Button::Ghost, [] { setGhostShown(!isGhostShown()); }, this);
}

void HelloWorld::recordPoses() {
    // Poses are kept for the frame about to be stepped: the one at frame 0 is the start.
    const int frame = record->pedalFrames();
    if (record->takesPosesAt(frame)) {
        engine::Sprite* images[RunRecord::kImages];
        carImages(images);
        RunRecord::Pose poses[RunRecord::kImages];
        for (int i = 0; i < RunRecord::kImages; ++i)
            poses[i] = {images[i]->getPositionX(), images[i]->getPositionY(), images[i]->getRotation()};
        record->addPoses(frame, poses);
    }
    if (ghost) ghost->showFrame(frame);
}

void HelloWorld::carImages(engine::Sprite* out[RunRecord::kImages]) const {
    out[0] = car->getBodySprite();
    out[1] = car->getFrontWheelSprite();
    out[2] = car->getRearWheelSprite();
    out[3] = car->getHeadSprite();
}

RunRecord::Result HelloWorld::resultSoFar() const {
    RunRecord::Result result;
    result.frames = record->pedalFrames();
    result.distance = shownMeters(car->getPosition());
    result.coins = newCoins;
    result.cans = cansTaken;
    result.chassisX = car->getBody()->GetPosition().x;
    result.chassisY = car->getBody()->GetPosition().y;
    return result;
}

RunRecord HelloWorld::recordSoFar() const {
    RunRecord copy = *record;
    copy.result = resultSoFar();
    return copy;
}

void HelloWorld::keepRecordedRun(int distance) {
    if (runKept || replaySource || !record) return;
    runKept = true;
    record->result = resultSoFar();
    record->result.distance = distance;
    const std::string bytes = record->encode();
    runfiles::saveEncoded(bytes, runfiles::lastRunPath());
    if (distance > bestAtStart) runfiles::saveEncoded(bytes, runfiles::bestRunPath(terrainIndex + 1));
}

bool HelloWorld::isGhostShown() {
    return engine::SettingsStore::getInstance()->getBoolForKey(storekeys::ghostShown(), true);
}

void HelloWorld::setGhostShown(bool shown) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(storekeys::ghostShown(), shown);
    store->flush();
    if (liveRace && liveRace->ghost) liveRace->ghost->setVisible(shown);
}

void HelloWorld::watchForStuckCar() {
    // A run whose farthest point has not moved for a while with the pedals as they were only
    // waits for its fuel to run out: the rest of it is shown fast, faster once it is sure. Every frame still runs in
    // full, so the end of the run is the one the player would have waited for. A car standing
    // level on its wheels with no pedal held is the player waiting, not a stuck car.
    // The pedals the car drives with: touch, keys and controllers alike, or a replay's.
    const Controls::Pedals held = (replaySource ? replayControls : Controls::shared()).pedals();
    const int pedals = (held.accelerate ? 1 : 0) | (held.reverse ? 2 : 0);
    const bool waiting = pedals == 0 && car->standsOnWheels();
    const bool airborne = !fastForwarding && car->isAirborne();  // only asked before a fast run starts
    const StuckWatch::Stage stage = stuckWatch.update(car->getPosition(), pedals, waiting, airborne);
    setFastForward(stage != StuckWatch::Moving && fastForwardAllowed);
    fastForwardFactor = stage == StuckWatch::Sure ? kFastForwardFactor : kLikelyStuckFactor;
    if (fastForwarding) engine::Director::getInstance()->requestFastForward(fastForwardFactor);
    updateFastForwardMark();
}

void HelloWorld::setFastForward(bool on) {
    if (on == fastForwarding) return;
    fastForwarding = on;
    // The frames still due in this picture run at normal speed: a pedal change or a gain of
    // distance ends the fast run at once, and nothing after the run's end is fast.
    if (!on) engine::Director::getInstance()->endFastForward();
}

void HelloWorld::updateFastForwardMark() {
    engine::Director* director = engine::Director::getInstance();
    if (markShown) {
        // Time as shown: a fast-forwarded frame shares its picture with the others of its batch.
        markShownTicks += kFastForwardFactor / std::max(1, director->getFastForward());
    }
    if (fastForwarding && !markShown) {
        markShown = true;
        markShownTicks = 0;
        hud->setFastForward(true);
    } else if (!fastForwarding && markShown && (markShownTicks >= kMarkHoldTicks || gameOver)) {
        markShown = false;
        hud->setFastForward(false);
    }
}

HelloWorld::~HelloWorld() {
    if (liveRace == this) liveRace = nullptr;
    Controls::shared().removeButtonHandler(Controls::Button::Ghost, this);
    delete camera;
    camera = nullptr;
    delete world;
    world = nullptr;
    delete car;
    car = nullptr;
    delete generator;
    generator = nullptr;
    delete bestFlag;
    bestFlag = nullptr;
    delete ghost;
    ghost = nullptr;
    delete record;
    record = nullptr;
    delete debugDraw;
    debugDraw = nullptr;
    if (gameOverLayer) {
        gameOverLayer->release();
        gameOverLayer = nullptr;
    }
}

void HelloWorld::saveGame() {
    if (!car) return;
    engine::SettingsStore::Batch runCredit;  // the coins and the best distance, one commit
    creditRun();
    keepRecordedRun(storeBestDistance());
}

void HelloWorld::creditRunSoFar() {
    if (!car || gameOver) return;
    engine::SettingsStore::Batch runCredit;
    creditRun();
    storeBestDistance();
}

void HelloWorld::keepRun(float dt, int x) { runKeeper.track(dt, RunKeeper::Figures{newCoins, shownMeters(x), cansTaken}); }

void HelloWorld::creditRun() { runKeeper.credit(newCoins); }

int HelloWorld::storeBestDistance() {
    const std::string key = stageKeyFor(terrainIndex);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    const int stored = store->getIntegerForKey(key.c_str(), 0);
    const int distance = shownMeters(car->getPosition());
    // Only a strictly greater distance is written (and flushed).
    if (distance > stored) {
        store->setIntegerForKey(key.c_str(), distance);
        store->flush();
    }
    return distance;
}

bool HelloWorld::isGameOver() {
    return gameOver;
}

int HelloWorld::random(int min, int max) {
    return generator->rand(min, max);
}
