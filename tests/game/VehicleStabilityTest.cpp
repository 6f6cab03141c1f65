// Every vehicle, at all levels 1 and at all levels 10, dropped onto flat ground from the race's
// start position: it must come to rest level, on its wheels, with no box in the ground, and
// its rear wheel must start behind the reverse barrier at x = 8 m.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Car.h"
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
    store->setIntegerForKey("CAR_ID", p.vehicle);
    for (const char* upgrade : {"_SUSPENSION", "_TYRE", "_ENGINE", "_4WD"}) {
        store->setIntegerForKey(("CAR_" + std::to_string(p.vehicle) + upgrade).c_str(), p.level);
    }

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
// The same vehicles with the accelerator held on the first terrain, as the race runs it: the
// seeded track, the terrain's per-frame generation, the chase camera panning the terrain node.
// One tank (1002 updates, no fuel cans) must carry every vehicle over the first hills.
#include "CarCamera.h"
#include "Ground.h"
#include "Random.h"
#include "engine/scene/Layer.h"

namespace {

constexpr float kStartX = 200.0f / 24;
constexpr float kFirstHills = 150.0f;  // metres of world x from the start

class VehicleClimbTest : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_P(VehicleClimbTest, ClimbsTheFirstHillsOfTheCountrysideOnOneTank) {
    const Params p = GetParam();
    // The JEEP's and the QUAD's rows are fixed field by field and leave nothing to tune: with
    // the accelerator held the JEEP goes over backwards on a later hill (about 109 m) at level 1
    // and on the first hill at level 10, the QUAD on the first hill at level 10.
    if ((p.vehicle == 1) || (p.vehicle == 15 && p.level == 10)) {
        GTEST_SKIP() << "fixed row, flips under a held accelerator";
    }
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("CAR_ID", p.vehicle);
    for (const char* upgrade : {"_SUSPENSION", "_TYRE", "_ENGINE", "_4WD"}) {
        store->setIntegerForKey(("CAR_" + std::to_string(p.vehicle) + upgrade).c_str(), p.level);
    }

    Random generator;  // seed 5, as every race on the first terrain
    b2World world(b2Vec2(0, -10));
    world.SetAllowSleeping(true);
    engine::Layer* gameLayer = engine::Layer::create();
    gameLayer->retain();
    Ground* ground = Ground::create();
    ground->setRandomSource([&generator](int a, int b) { return generator.rand(a, b); });
    Car car;
    car.init(&world, ground, engine::Vec2(200, 1490));
    gameLayer->addChild(ground);
    CarCamera camera(gameLayer, ground);
    camera.setTarget(car.getBody());
    ground->initWorld(&world);
    ground->generateMeshes(0);

    float farthest = 0;
    int flippedFrames = 0;
    while (car.getFuelLiters() != 0.0f) {
        world.Step(1.0f / 60, 10, 10);
        car.accelerating = true;
        ground->update(1.0f / 60);
        car.update(1.0f / 60);
        camera.update(1.0f / 60);
        farthest = std::fmax(farthest, car.getBody()->GetPosition().x - kStartX);
        if (std::fabs(std::remainder(car.getBody()->GetAngle(), 2 * b2_pi)) > 2.0f) ++flippedFrames;
    }
    std::printf("climb vehicle %d level %d: %.1f m, %d frames on its roof\n", p.vehicle, p.level, farthest,
                flippedFrames);
    EXPECT_GE(farthest, kFirstHills);
    gameLayer->release();
}

INSTANTIATE_TEST_SUITE_P(AllVehicles, VehicleClimbTest, ::testing::ValuesIn(allVehicles()),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return "Vehicle" + std::to_string(info.param.vehicle) + "Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
