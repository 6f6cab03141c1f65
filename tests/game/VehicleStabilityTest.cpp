// Every vehicle, at all levels 1 and at all levels 10, dropped onto flat ground from the race's
// start position: it must come to rest level, on its wheels, with no box in the ground, and
// its rear wheel must start behind the reverse barrier at x = 8 m.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Car.h"
#include "StoreKeys.h"
#include "VehicleTable.h"
#include "engine/scene/Node.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

constexpr float kFloorY = 58.0f;

float lowestPoint(b2Body* body) {
    float lowest = 1e9f;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = body->GetTransform();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            lowest = std::fmin(lowest, b2Mul(xf, circle->m_p).y - circle->m_radius);
        } else {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < poly->m_count; ++i) lowest = std::fmin(lowest, b2Mul(xf, poly->m_vertices[i]).y);
        }
    }
    return lowest;
}

struct Params {
    int vehicle;
    int level;
};

class VehicleStabilityTest : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_P(VehicleStabilityTest, StandsStillOnFlatGround) {
    const Params p = GetParam();
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::selectedCar(), p.vehicle);
    for (storekeys::Upgrade upgrade : storekeys::kUpgrades)
        store->setIntegerForKey(storekeys::upgradeLevel(p.vehicle, upgrade).c_str(), p.level);

    b2World world(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape floor;
    floor.SetTwoSided(b2Vec2(-100, kFloorY), b2Vec2(300, kFloorY));
    ground->CreateFixture(&floor, 0);

    engine::Node* parent = engine::Node::create();
    parent->retain();
    Car car;
    car.init(&world, parent, engine::Vec2(200, 1490));
    EXPECT_LE(car.getRearWheelBody()->GetPosition().x, 7.48f) << "rear wheel must start behind the barrier";
    // The head collides with the wheels: it must not start inside one, or it jams that wheel.
    const b2Vec2 head = car.getHeadBody()->GetPosition();
    for (b2Body* wheel : {car.getFrontWheelBody(), car.getRearWheelBody()}) {
        const float clear = b2Distance(head, wheel->GetPosition()) - wheel->GetFixtureList()->GetShape()->m_radius;
        EXPECT_GT(clear, 1.0f / 6) << "head inside a wheel";
    }

    for (int i = 0; i < 600; ++i) {
        world.Step(1.0f / 60, 10, 10);
        car.update(1.0f / 60);
    }

    b2Body* chassis = car.getBody();
    EXPECT_LT(chassis->GetLinearVelocity().Length(), 0.05f);
    EXPECT_LT(std::fabs(chassis->GetAngularVelocity()), 0.05f);
    EXPECT_LT(std::fabs(chassis->GetAngle()), 0.1f) << "tipped";
    for (b2Body* wheel : {car.getFrontWheelBody(), car.getRearWheelBody()}) {
        EXPECT_NEAR(lowestPoint(wheel), kFloorY, 0.03f) << "a wheel is off the ground";
    }
    EXPECT_GT(lowestPoint(chassis), kFloorY + 0.1f) << "the body sits on the ground";
    EXPECT_GT(lowestPoint(car.getHeadBody()), kFloorY);
    parent->release();
}

std::vector<Params> allVehicles() {
    std::vector<Params> all;
    for (int level : {1, 10}) {
        for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) all.push_back({id, level});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(AllVehicles, VehicleStabilityTest, ::testing::ValuesIn(allVehicles()),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return "Vehicle" + std::to_string(info.param.vehicle) + "Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace

// ---------------------------------------------------------------------------------------------
// The same vehicles in the real race on the first terrain with the accelerator held by a finger
// on the pedal, as the player drives it: the race scene through the headless director, its own
// step order, its fuel cans. Two starts, because the motion is chaotic enough that one frame
// of difference in when the pedal goes down decides whether a marginal vehicle wheelies over:
//  - at once: the race replaces the scene without a fade ("RESTART"), and the finger goes down
//    in the race's second frame, the first one in which a touch can reach the pedal;
//  - after the fade: "START" fades for 2 s, the race runs meanwhile with no touch dispatched, so
//    the car has dropped onto the track and settled before the finger goes down.
// Every vehicle must get past the first hills: 30 shown metres (125 m) on one tank plus the cans
// it picks up on the way.
#include "HelloWorld.h"
#include "Hud.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kFirstHillsShown = 30;
const engine::Vec2 kAcceleratorPedal(400, 40);

enum class Start { AtOnce, AfterFade };

struct RaceParams {
    int vehicle;
    int level;
    Start start;
};

// Rows fixed field by field that leave nothing to tune, with what they do under a held
// accelerator. The JEEP carries its mass high between short-travel wheels; at level 10 the QUAD
// and the MONSTERTRUCK keep their level-1 hull and get four-wheel drive and grippier tyres, so
// they wheelie over. These rows must go on doing just that: turned over, the run ends within a
// few metres of where it always has, so a change to the physics that makes them worse (or
// better) shows here.
struct FixedRow {
    int vehicle;
    int level;
    Start start;
    int shownMeters;  // where the run ends
    const char* what;
};
const FixedRow kFixedRows[] = {
    {1, 1, Start::AtOnce, 26, "JEEP level 1 goes over backwards on a hill"},
    {1, 1, Start::AfterFade, 25, "JEEP level 1 goes over backwards on a hill"},
    {1, 10, Start::AtOnce, 3, "JEEP level 10 goes over backwards"},
    {1, 10, Start::AfterFade, 26, "JEEP level 10 goes over backwards"},
    {15, 10, Start::AtOnce, 7, "QUAD level 10 wheelies over at the start"},
    {15, 10, Start::AfterFade, 2, "QUAD level 10 wheelies over at the start"},
    {48, 10, Start::AtOnce, 16, "MONSTERTRUCK level 10, pedal at once, lands from the drop in a wheelie and goes over"},
};
constexpr int kFixedRowSlack = 3;  // shown metres either way

const FixedRow* fixedRow(const RaceParams& p) {
    for (const FixedRow& row : kFixedRows)
        if (row.vehicle == p.vehicle && row.level == p.level && row.start == p.start) return &row;
    return nullptr;
}

class VehicleRaceClimbTest : public ::testing::TestWithParam<RaceParams> {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_P(VehicleRaceClimbTest, GetsPastTheFirstHillsWithTheAcceleratorHeld) {
    const RaceParams p = GetParam();
    const FixedRow* fixed = fixedRow(p);
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::selectedCar(), p.vehicle);
    store->setIntegerForKey(storekeys::selectedTerrain(), 1);
    for (storekeys::Upgrade upgrade : storekeys::kUpgrades)
        store->setIntegerForKey(storekeys::upgradeLevel(p.vehicle, upgrade).c_str(), p.level);
    store->flush();

    engine::Director* director = engine::Director::getInstance();
    if (p.start == Start::AfterFade) {
        // the scene the fade starts from (the upgrade scene in the game)
        director->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
    }
    engine::Scene* scene = HelloWorld::createScene();
    ASSERT_TRUE(scene && !scene->getChildren().empty());
    auto* race = dynamic_cast<HelloWorld*>(scene->getChildren().front());
    ASSERT_NE(race, nullptr);
    race->retain();
    if (p.start == Start::AtOnce) {
        director->runWithScene(scene);
        testsupport::runFrames(1);
    } else {
        director->replaceScene(engine::TransitionFade::create(2.0f, scene));
        testsupport::runFrames(1);
        for (int i = 0; i < 600 && director->isInTransition(); ++i) testsupport::runFrames(1);
        ASSERT_FALSE(director->isInTransition());
    }
    testsupport::view()->touchBegan(1, kAcceleratorPedal);

    int frames = 0;
    while (!race->isGameOver() && race->getHud()->getMaxMeters() < kFirstHillsShown && frames < 20000) {
        testsupport::runFrames(1);
        ++frames;
    }
    const int reached = race->getHud()->getMaxMeters();
    std::printf("race climb vehicle %d level %d %s: %d shown m after %d frames%s\n", p.vehicle, p.level,
                p.start == Start::AtOnce ? "at once" : "after the fade", reached, frames,
                race->isGameOver() ? ", run over" : "");
    if (fixed) {
        EXPECT_TRUE(race->isGameOver()) << fixed->what << ": the run should have ended";
        const float angle = std::remainder(race->getCar()->getBody()->GetAngle(), 2 * b2_pi);
        EXPECT_GT(std::fabs(angle), 1.5f) << fixed->what << ": the car should have gone over";
        EXPECT_NEAR(reached, fixed->shownMeters, kFixedRowSlack) << fixed->what << " at " << fixed->shownMeters << " m";
    } else {
        EXPECT_GE(reached, kFirstHillsShown) << "stopped or turned over before the first hills";
    }
    race->release();
}

std::vector<RaceParams> allRaces() {
    std::vector<RaceParams> all;
    for (Start start : {Start::AtOnce, Start::AfterFade}) {
        for (const Params& v : allVehicles()) all.push_back({v.vehicle, v.level, start});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(AllVehicles, VehicleRaceClimbTest, ::testing::ValuesIn(allRaces()),
                         [](const ::testing::TestParamInfo<RaceParams>& info) {
                             return "Vehicle" + std::to_string(info.param.vehicle) + "Level" +
                                    std::to_string(info.param.level) +
                                    (info.param.start == Start::AtOnce ? "AtOnce" : "AfterFade");
                         });

}  // namespace
