#pragma once
// A real race scene, headless, with a few handles the tests need: this run's coins can be set
// and the car can be put anywhere and stopped there.
#include <vector>
#include <box2d/box2d.h>

#include "Car.h"
#include "Control.h"
#include "GameOver.h"
#include "Ground.h"
#include "HelloWorld.h"
#include "Hud.h"
#include "StageMenu.h"
#include "StoreKeys.h"
#include "support/Headless.h"

class TestRace : public HelloWorld {
public:
    void setRunCoins(int coins) { newCoins = coins; }
};

namespace racefixture {

inline void storeInt(const char* key, int value) {
    engine::SettingsStore::getInstance()->setIntegerForKey(key, value);
    engine::SettingsStore::getInstance()->flush();
}

inline int storedInt(const char* key, int fallback) {
    return engine::SettingsStore::getInstance()->getIntegerForKey(key, fallback);
}

// Selects a vehicle and its four upgrade levels (suspension, tyre, engine, 4WD), as the menus would.
inline void selectVehicle(int vehicle, const int levels[4]) {
    storeInt(storekeys::selectedCar(), vehicle);
    for (int i = 0; i < 4; ++i) storeInt(storekeys::upgradeLevel(vehicle, storekeys::kUpgrades[i]).c_str(), levels[i]);
}
inline void selectVehicle(int vehicle, int everyLevel) {
    const int levels[4] = {everyLevel, everyLevel, everyLevel, everyLevel};
    selectVehicle(vehicle, levels);
}

// Builds a race on the given terrain id, makes it the running scene and runs its first frame.
inline TestRace* startRace(int terrainId = 1) {
    storeInt(storekeys::selectedTerrain(), terrainId);
    engine::Scene* scene = engine::Scene::create();
    TestRace* race = engine::createAutoreleased<TestRace>();
    if (!race) return nullptr;
    scene->addChild(race);
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);
    return race;
}

// The car's bodies: before the first bridge they are the only dynamic ones.
inline std::vector<b2Body*> carBodies(HelloWorld* race) {
    std::vector<b2Body*> bodies;
    const std::vector<b2Body*>& planks = race->getGround()->getBridgeBodies();
    for (b2Body* b = race->getWorld()->GetBodyList(); b; b = b->GetNext()) {
        bool plank = false;
        for (b2Body* p : planks) plank = plank || p == b;
        if (b->GetType() == b2_dynamicBody && !plank) bodies.push_back(b);
    }
    return bodies;
}

// Switches gravity off and moves the whole car, at rest, so that its chassis origin lies at
// (x, y) points of the terrain node.
inline void placeCar(HelloWorld* race, float xPoints, float yPoints) {
    race->getWorld()->SetGravity(b2Vec2(0, 0));
    b2Vec2 delta = b2Vec2(xPoints / 24.0f, yPoints / 24.0f) - race->getCar()->getBody()->GetPosition();
    for (b2Body* b : carBodies(race)) {
        b->SetTransform(b->GetPosition() + delta, b->GetAngle());
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
}

}  // namespace racefixture
