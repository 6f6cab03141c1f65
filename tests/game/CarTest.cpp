/*
 * Drives a Car through its public methods and checks the Box2D bodies, joints and sprites that
 * result. The fixture's build() stores a vehicle id, makes a fresh world with a flat floor and
 * initialises the car in it, so upgrade levels have to be stored before build() is called. Tests
 * then set the pedals, call update() and read back motor speeds, fuel, velocities or sprite
 * positions. The world made by build() is not stepped, so bodies stay where a test puts them and
 * each number follows from the update() calls alone. Physics works in metres and sprites in
 * points, at 24 points to the metre.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Car.h"
#include "Controls.h"
#include "StoreKeys.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

// In points: 200 / 24 = 8.33 m across and 1490 / 24 = 62.08 m up, which leaves the car above the
// floor at y = 58 and close to the start line.
const engine::Vec2 kStart(200, 1490);

// Writes four upgrade levels for one vehicle into the settings store. The arguments pair with
// kUpgrades by index, so a change to that array's order has to be matched here. A car that is
// already built is left alone by these tests: they call build() afterwards to see the new levels.
void setLevels(int vehicle, int suspension, int tyre, int engineLevel, int fourWd) {
    auto* store = engine::SettingsStore::getInstance();
    const int levels[] = {suspension, tyre, engineLevel, fourWd};  // in the order of kUpgrades
    for (int i = 0; i < 4; ++i)
        store->setIntegerForKey(storekeys::upgradeLevel(vehicle, storekeys::kUpgrades[i]).c_str(), levels[i]);
}

// A car on a long flat floor in its own world, under a plain parent node.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        parent = engine::Node::create();
        parent->retain();
    }
    // Runs from dependent to owner: the car goes while its bodies' world still exists, then the
    // world, then the reference to the parent taken in SetUp, and the headless engine last.
    void TearDown() override {
        car.reset();
        world.reset();
        parent->release();
        testsupport::stopHeadless();
    }

    // Can be called repeatedly within one test. The old car is dropped before its world is
    // replaced, because the car refers to bodies which that world owns, and the parent is emptied
    // so that child lists hold just the new car's sprites.
    void build(int vehicleId, engine::Vec2 start = kStart) {
        car.reset();
        parent->removeAllChildren();
        // The id reaches the car through the store and not as an argument, so it has to be written
        // before init() runs.
        engine::SettingsStore::getInstance()->setIntegerForKey(storekeys::selectedCar(), vehicleId);
        world = std::make_unique<b2World>(b2Vec2(0, -10));
        b2BodyDef groundDef;
        b2Body* ground = world->CreateBody(&groundDef);
        b2EdgeShape floor;
        // A single edge from x = -100 to x = 1000 m, long enough for the rear wheel positions the
        // tests use, up to 100 m.
        floor.SetTwoSided(b2Vec2(-100, 58), b2Vec2(1000, 58));
        ground->CreateFixture(&floor, 0);
        car = std::make_unique<Car>();
        car->init(world.get(), parent, start);
        car->setControls(&pedals);
        // The pedals outlive each car built in a test, so a pedal left pressed before an earlier
        // build() is released here.
        pedals.setTouched(Controls::Pedals{});
    }
    // The pedals the next update reads.
    void setAccelerating(bool on) { pedals.setTouched(Controls::Pedals{on, pedals.touched().reverse}); }
    // Both setters rebuild the pair and carry the other pedal over, so pressing one does not
    // release the other. Switching direction therefore takes two calls.
    void setReversing(bool on) { pedals.setTouched(Controls::Pedals{pedals.touched().accelerate, on}); }

    // Moves the whole car so that its rear wheel centre is at world x.
    void moveRearWheelTo(float x) {
        const float dx = x - car->getRearWheelBody()->GetPosition().x;
        // Chassis, wheels and head shift by the same dx, which keeps their relative positions and
        // so does not stretch the joints. Velocities are untouched.
        for (b2Body* b : {car->getBody(), car->getFrontWheelBody(), car->getRearWheelBody(), car->getHeadBody()}) {
            b->SetTransform(b->GetPosition() + b2Vec2(dx, 0), b->GetAngle());
        }
    }

    // Held by the reference taken in SetUp and given back in TearDown.
    engine::Node* parent = nullptr;
    std::unique_ptr<b2World> world;
    // Declared after the world, so that even without TearDown members are destroyed in the right
    // order, car first.
    std::unique_ptr<Car> car;
    Controls pedals;  // the car's own, apart from the game's
};

// A full tank of 100 litres loses 0.1 per update, so 1000 updates should empty it, but float
// rounding leaves about 0.00095.
TEST_F(CarTest, FuelBurnsATenthPerUpdateAndEndsAtExactlyZero) {
    build(1);
    for (int i = 0; i < 1000; ++i) car->update(1 / 60.f);
    EXPECT_NEAR(car->getFuelLiters(), 0.0009514f, 2e-6f);
    car->update(1 / 60.f);
    // The burn is not clamped at once: 0.00095 - 0.1 gives about -0.099, and the reading stays
    // negative until the next update sets it to zero. Code that reads the fuel has to expect this
    // one update below zero.
    EXPECT_NEAR(car->getFuelLiters(), -0.099f, 1e-3f);
    car->update(1 / 60.f);
    EXPECT_EQ(car->getFuelLiters(), 0.0f);
    car->update(1 / 60.f);
    EXPECT_EQ(car->getFuelLiters(), 0.0f);

    car->setFuelLiters(37.5f);
    // Refilling sets the tank to full whatever was left, so 37.5 becomes 100 and not 137.5.
    car->refilFuel();
    EXPECT_EQ(car->getFuelLiters(), 100.0f);
}

// Each update turns the speed v into (v - 0.5) * 0.99. From 0 that gives -0.495, then (-0.495 -
// 0.5) * 0.99 = -0.98505. The ramp settles where v = (v - 0.5) * 0.99, which is v = -49.5.
TEST_F(CarTest, AcceleratorRampsTheRearMotorTowardsMinus49_5) {
    build(1);
    setAccelerating(true);
    car->update(0);
    EXPECT_NEAR(car->getMotorSpeed(), -0.495f, 1e-6f);
    EXPECT_FLOAT_EQ(car->getRearWheelJoint()->GetMotorSpeed(), car->getMotorSpeed());
    car->update(0);
    EXPECT_NEAR(car->getMotorSpeed(), -0.98505f, 1e-5f);
    // The limit is approached from one side: each step closes one hundredth of the remaining gap,
    // so the speed has to stay strictly above -49.5 even after thousands of updates.
    for (int i = 0; i < 3000; ++i) {
        car->update(0);
        ASSERT_GT(car->getMotorSpeed(), -49.5f);
    }
    EXPECT_NEAR(car->getMotorSpeed(), -49.5f, 1e-3f);
    // Rear-wheel drive only at 4WD level 1: the front wheel rolls freely.
    EXPECT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), 0.0f);
    EXPECT_FALSE(car->isFourWheelDrive());
}

// Level 2 is enough to switch four-wheel drive on. The start at 600 points, or 25 m, puts the rear
// wheel far enough from the start line for reversing to be allowed.
TEST_F(CarTest, FourWheelDriveDrivesBothWheelsBothWays) {
    setLevels(1, 1, 1, 1, 2);
    build(1, engine::Vec2(600, 1490));
    EXPECT_TRUE(car->isFourWheelDrive());
    setAccelerating(true);
    for (int i = 0; i < 5; ++i) car->update(0);
    EXPECT_FLOAT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), car->getMotorSpeed());
    setAccelerating(false);
    setReversing(true);
    car->update(0);
    // One update is enough to turn positive because the ramp restarts from zero. Continuing from
    // the roughly -2.43 reached after five updates would give (-2.43 + 0.5) * 0.99 = -1.91, still
    // negative.
    EXPECT_GT(car->getMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), car->getMotorSpeed());
}

// Checks the front motor after every update and in both directions, since accelerating and
// reversing each set the motors.
TEST_F(CarTest, FrontWheelNeverDrivenWithoutFourWheelDrive) {
    build(1, engine::Vec2(600, 1490));  // rear wheel well past the start line: reversing allowed
    setReversing(true);
    for (int i = 0; i < 30; ++i) {
        car->update(0);
        ASSERT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), 0.0f);
    }
    EXPECT_GT(car->getRearWheelJoint()->GetMotorSpeed(), 0.0f);
    setReversing(false);
    setAccelerating(true);
    for (int i = 0; i < 30; ++i) {
        car->update(0);
        ASSERT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), 0.0f);
    }
}

// Reverse climbs towards +49.5, so the loop below reaches 30 after about 93 updates and ends. One
// accelerating update then has to give the same -0.495 as a car at rest, with nothing left of the
// +30.
TEST_F(CarTest, SwitchingDirectionRestartsTheRampFromZero) {
    build(1, engine::Vec2(600, 1490));
    setReversing(true);
    while (car->getMotorSpeed() < 30.0f) car->update(0);
    setReversing(false);
    setAccelerating(true);
    car->update(0);
    EXPECT_NEAR(car->getMotorSpeed(), -0.495f, 1e-6f);
}

// Both pedal steps run within one update, accelerate first, so the outcome depends on their order.
// Swapping them would leave -0.495 instead of 0.495.
TEST_F(CarTest, BothPedalsLetReverseDecide) {
    build(1, engine::Vec2(600, 1490));
    setAccelerating(true);
    setReversing(true);
    car->update(0);
    // The accelerate step gave -0.495, then the reverse step reset it and ramped up.
    EXPECT_NEAR(car->getMotorSpeed(), 0.495f, 1e-6f);
    EXPECT_FLOAT_EQ(car->getRearWheelJoint()->GetMotorSpeed(), 0.495f);
}

// Two values are kept apart here: the speed set on the joints, which drops to zero without a
// pedal, and the car's own command, which survives. Four-wheel drive is on so that the front motor
// has a nonzero speed to lose.
TEST_F(CarTest, CoastingHoldsBothMotorsAndKeepsTheCommand) {
    setLevels(1, 1, 1, 1, 5);
    build(1);
    setAccelerating(true);
    for (int i = 0; i < 10; ++i) car->update(0);
    const float kept = car->getMotorSpeed();
    setAccelerating(false);
    for (int i = 0; i < 3; ++i) {
        car->update(0);
        EXPECT_EQ(car->getRearWheelJoint()->GetMotorSpeed(), 0.0f);
        EXPECT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), 0.0f);
        EXPECT_EQ(car->getMotorSpeed(), kept);
    }
    // Pressing the same pedal again resumes from the kept command.
    setAccelerating(true);
    car->update(0);
    // Ten updates leave the command near -4.73, so the next one gives (-4.73 - 0.5) * 0.99, about
    // -5.18, rather than the -0.495 of a fresh start.
    EXPECT_NEAR(car->getMotorSpeed(), (kept - 0.5f) * 0.99f, 1e-5f);
}

// At 7.9 m the rear wheel is less than 20 m behind its farthest point, so it is the start line and
// not the distance rule that bars reversing here.
TEST_F(CarTest, ReverseIsBarredBehindTheStartLine) {
    build(1);
    EXPECT_LE(car->getRearWheelBody()->GetPosition().x, 7.48f);
    moveRearWheelTo(7.9f);
    setAccelerating(true);
    for (int i = 0; i < 5; ++i) car->update(0);
    const float kept = car->getMotorSpeed();
    setAccelerating(false);
    setReversing(true);
    for (int i = 0; i < 3; ++i) {
        // The chassis is set moving again before each update, because the update under test stops
        // it. This shows that a barred reverse halts the car every time and not just once.
        car->getBody()->SetLinearVelocity(b2Vec2(-3, 1));
        car->getBody()->SetAngularVelocity(0.5f);
        car->update(0);
        EXPECT_EQ(car->getBody()->GetLinearVelocity(), b2Vec2(0, 0));
        EXPECT_EQ(car->getBody()->GetAngularVelocity(), 0.0f);
        EXPECT_EQ(car->getRearWheelJoint()->GetMotorSpeed(), 0.0f);
        EXPECT_EQ(car->getFrontWheelJoint()->GetMotorSpeed(), 0.0f);
        // A barred reverse zeroes the joints but leaves the accelerating command as it was, with
        // no reset and no ramp.
        EXPECT_EQ(car->getMotorSpeed(), kept);
    }
}

TEST_F(CarTest, ReverseAllowedOnlyWithin20MetresOfTheFarthestPoint) {
    build(1);
    moveRearWheelTo(100.0f);
    // The farthest point is recorded inside update(), so one call without pedals is needed to set
    // it to 100 before reversing begins.
    car->update(0);
    EXPECT_FLOAT_EQ(car->getFarthestX(), 100.0f);
    setReversing(true);

    struct Case {
        float rearX;
        bool allowed;
    };
    // The limit is 100 - 20 = 80 m and is exclusive: 80.5 may reverse, while exactly 80.0 is
    // already barred.
    for (const Case& c : {Case{80.5f, true}, Case{80.0f, false}, Case{60.0f, false}}) {
        moveRearWheelTo(c.rearX);
        car->getBody()->SetLinearVelocity(b2Vec2(-2, 0));
        car->update(0);
        if (c.allowed) {
            EXPECT_GT(car->getRearWheelJoint()->GetMotorSpeed(), 0.0f) << c.rearX;
            // An allowed reverse acts through the motor and must not stop the chassis, so the
            // velocity set above has to survive.
            EXPECT_NE(car->getBody()->GetLinearVelocity(), b2Vec2(0, 0)) << c.rearX;
        } else {
            EXPECT_EQ(car->getRearWheelJoint()->GetMotorSpeed(), 0.0f) << c.rearX;
            EXPECT_EQ(car->getBody()->GetLinearVelocity(), b2Vec2(0, 0)) << c.rearX;
        }
    }
    EXPECT_FLOAT_EQ(car->getFarthestX(), 100.0f);  // it only grows
}

TEST_F(CarTest, SpritesFollowTheirBodies) {
    build(1);
    // Just the chassis moves, so the wheels and head keep their places and each sprite has to be
    // compared with its own body.
    car->getBody()->SetTransform(b2Vec2(10.5f, 60.25f), 0.25f);
    car->update(0);
    engine::Sprite* body = car->getBodySprite();
    EXPECT_FLOAT_EQ(body->getPositionX(), 10.5f * 24);
    EXPECT_FLOAT_EQ(body->getPositionY(), 60.25f * 24);
    // Box2D angles are radians counted anticlockwise, while sprite rotation is in degrees with the
    // opposite sign: 0.25 rad becomes about -14.3.
    EXPECT_NEAR(body->getRotation(), -0.25f * 180 / b2_pi, 1e-4f);
    EXPECT_EQ(car->getPosition(), 252);
    const b2Vec2 rear = car->getRearWheelBody()->GetPosition();
    EXPECT_FLOAT_EQ(car->getRearWheelSprite()->getPositionX(), rear.x * 24);
    const b2Vec2 head = car->getHeadBody()->GetPosition();
    EXPECT_FLOAT_EQ(car->getHeadSprite()->getPositionY(), head.y * 24);
}

TEST_F(CarTest, JeepAssembly) {
    build(1);
    b2Body* chassis = car->getBody();
    EXPECT_NEAR(chassis->GetPosition().x, 200.0f / 24, 1e-5f);
    EXPECT_NEAR(chassis->GetPosition().y, 1490.0f / 24, 1e-5f);

    // Box2D lists fixtures newest first: put them back in creation order.
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = chassis->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
    ASSERT_EQ(fixtures.size(), 6u);  // main box, four hull boxes, ballast
    std::vector<float> densities;
    for (b2Fixture* f : fixtures) {
        densities.push_back(f->GetDensity());
        // Box2D never lets fixtures that share a negative group collide. Chassis and wheels both
        // use -2, so the wheels can overlap the hull.
        EXPECT_EQ(f->GetFilterData().groupIndex, -2);
        EXPECT_EQ(f->GetFriction(), 1.0f);
    }
    EXPECT_EQ(densities, (std::vector<float>{10, 0, 1, 1, 0, 0}));
    const auto* main = static_cast<const b2PolygonShape*>(fixtures[0]->GetShape());
    ASSERT_EQ(main->m_count, 4);
    // Vertices 0 and 2 are opposite corners, so their difference is the box's full size of 3.6 by
    // 0.5 m. The centroid check below shows that it is centred on the body's origin.
    EXPECT_NEAR(main->m_vertices[2].x - main->m_vertices[0].x, 3.6f, 1e-5f);
    EXPECT_NEAR(main->m_vertices[2].y - main->m_vertices[0].y, 0.5f, 1e-5f);
    EXPECT_NEAR(main->m_centroid.Length(), 0.0f, 1e-6f);

    // Wheels are placed from the centre of mass and not from the body's origin. Changing a
    // fixture's density or position therefore moves the wheels too.
    const b2Vec2 centre = chassis->GetWorldCenter();
    const b2Vec2 front = car->getFrontWheelBody()->GetPosition();
    const b2Vec2 rear = car->getRearWheelBody()->GetPosition();
    EXPECT_NEAR(front.x - centre.x, 1.15f, 1e-5f);
    EXPECT_NEAR(centre.x - rear.x, 1.15f, 1e-5f);
    EXPECT_NEAR(centre.y - front.y, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.y - rear.y, 1.0f, 1e-5f);
    for (b2Body* wheel : {car->getFrontWheelBody(), car->getRearWheelBody()}) {
        b2Fixture* f = wheel->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);
        EXPECT_EQ(f->GetFriction(), 5.0f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
        EXPECT_EQ(f->GetFilterData().groupIndex, -2);
    }
    EXPECT_EQ(car->getRearWheelJoint()->GetMaxMotorTorque(), 60.0f);
    // Both motors are enabled, but zero torque leaves the front one without effect, which is what
    // makes this rear-wheel drive.
    EXPECT_EQ(car->getFrontWheelJoint()->GetMaxMotorTorque(), 0.0f);
    EXPECT_TRUE(car->getRearWheelJoint()->IsMotorEnabled());
    EXPECT_TRUE(car->getFrontWheelJoint()->IsMotorEnabled());
    // 5 Hz, ratio 2 on the reduced mass of chassis and wheel.
    const float mA = chassis->GetMass(), mB = car->getRearWheelBody()->GetMass();
    // Stiffness is reduced mass times omega squared. 5 Hz gives omega = 31.4 and a factor of about
    // 987, so a heavier chassis or wheel needs a stiffer spring for the same frequency.
    const float omega = 2 * b2_pi * 5.0f;
    EXPECT_NEAR(car->getRearWheelJoint()->GetStiffness(), mA * mB / (mA + mB) * omega * omega, 1e-2f);

    const b2Vec2 head = car->getHeadBody()->GetPosition();
    EXPECT_NEAR(head.x - chassis->GetPosition().x, -0.3f, 1e-5f);
    EXPECT_NEAR(head.y - chassis->GetPosition().y, 0.3f, 1e-5f);
    b2Fixture* headFixture = car->getHeadBody()->GetFixtureList();
    EXPECT_NEAR(headFixture->GetShape()->m_radius, 1.0f / 6, 1e-6f);
    EXPECT_EQ(headFixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(headFixture->GetFilterData().maskBits, 0x0001);
    // The head body carries a raw pointer to its sprite, which is valid just as long as that
    // sprite lives.
    EXPECT_EQ(car->getHeadBody()->GetUserData().pointer, reinterpret_cast<uintptr_t>(car->getHeadSprite()));
    EXPECT_TRUE(car->getHeadJoint()->IsLimitEnabled());
    EXPECT_FLOAT_EQ(car->getHeadJoint()->GetLowerLimit(), -0.1f);
    EXPECT_FLOAT_EQ(car->getHeadJoint()->GetUpperLimit(), 0.1f);
    EXPECT_FLOAT_EQ(car->getHeadSprite()->getScale(), 0.14f);

    // Sprites: children of the parent at z -1, the two struts under everything, then attached
    // head, front wheel, rear wheel, body.
    const std::vector<engine::Node*> expected{car->getFrontStrutSprite(), car->getRearStrutSprite(),
                                              car->getHeadSprite(),       car->getFrontWheelSprite(),
                                              car->getRearWheelSprite(),  car->getBodySprite()};
    // With equal z the order of the children decides what covers what, so the whole list is
    // compared. It is an assertion because the loop below relies on it.
    ASSERT_EQ(parent->getChildren(), expected);
    for (engine::Node* child : parent->getChildren()) EXPECT_EQ(child->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(car->getBodySprite()->getScale(), 0.35f);
    EXPECT_FLOAT_EQ(car->getFrontWheelSprite()->getScale(), 0.35f);
}

// Positions are taken relative to the chassis, so the two builds can be compared although each has
// its own world.
TEST_F(CarTest, HigherSuspensionLowersAndWeightsTheJeep) {
    build(1);
    const b2Vec2 rear1 = car->getRearWheelBody()->GetPosition() - car->getBody()->GetPosition();
    const float mass1 = car->getBody()->GetMass();
    setLevels(1, 10, 1, 1, 1);
    build(1);
    const b2Vec2 rear10 = car->getRearWheelBody()->GetPosition() - car->getBody()->GetPosition();
    EXPECT_LT(rear10.y, rear1.y);  // the mass centre went down, and the wheels with it
    EXPECT_GT(car->getBody()->GetMass(), mass1);
}

// This vehicle has unequal wheels and its own draw order: the rear wheel comes after the body and
// so is drawn over it, where the jeep has the body on top.
TEST_F(CarTest, RoadRollerDrumAndDrawOrder) {
    build(39);
    EXPECT_FLOAT_EQ(car->getFrontWheelBody()->GetFixtureList()->GetShape()->m_radius, 0.8f);
    EXPECT_FLOAT_EQ(car->getRearWheelBody()->GetFixtureList()->GetShape()->m_radius, 0.5f);
    EXPECT_EQ(car->getBodySpecs()->frontTyreImage, 20.0f);
    EXPECT_EQ(car->getBodySpecs()->rearTyreImage, 19.0f);
    const std::vector<engine::Node*> expected{car->getFrontStrutSprite(), car->getRearStrutSprite(),
                                              car->getHeadSprite(),       car->getFrontWheelSprite(),
                                              car->getBodySprite(),       car->getRearWheelSprite()};
    EXPECT_EQ(parent->getChildren(), expected);
    EXPECT_FLOAT_EQ(car->getHeadSprite()->getScale(), 0.01f);
    EXPECT_FLOAT_EQ(car->getDriverX(), -0.5f);
}

TEST_F(CarTest, DriverSeatTable) {
    struct Case {
        int id;
        float x, y, scale;
    };
    // Ids without a scale keep the constructor's 0.14; 32 has no seat at all.
    for (const Case& c : {Case{32, 0, 0, 0.14f}, Case{1, -0.3f, 0.3f, 0.14f}, Case{47, 2.35f, 0, 0.11f},
                          Case{34, 1.0f, -0.6f, 0.11f}, Case{15, 0, 0, 0.01f}, Case{50, -0.4f, 0, 0.14f}}) {
        // A new car for each case, since setDriver() can leave the previous scale in place and one
        // case would then affect the next.
        Car fresh;
        fresh.setDriver(c.id);
        EXPECT_FLOAT_EQ(fresh.getDriverX(), c.x) << c.id;
        EXPECT_FLOAT_EQ(fresh.getDriverY(), c.y) << c.id;
        EXPECT_FLOAT_EQ(fresh.getDriverScale(), c.scale) << c.id;
    }
    // A seat without a scale keeps whatever scale an earlier seat set.
    Car reused;
    reused.setDriver(6);
    reused.setDriver(7);
    // Seat 6 set 0.12 and seat 7 changes just the position, so the scale is neither reset to 0.14
    // nor replaced.
    EXPECT_FLOAT_EQ(reused.getDriverScale(), 0.12f);
    EXPECT_FLOAT_EQ(reused.getDriverX(), 0.2f);

    build(32);
    const b2Vec2 head = car->getHeadBody()->GetPosition() - car->getBody()->GetPosition();
    EXPECT_NEAR(head.x, 0, 1e-6f);
    EXPECT_NEAR(head.y, 0, 1e-6f);
    EXPECT_FLOAT_EQ(car->getHeadSprite()->getScale(), 0.14f);
}

TEST_F(CarTest, UnknownStoredVehicleBuildsTheJeep) {
    // Zero and kCount + 1 lie just outside the range at either end, and -3 covers negative values.
    // Each has to give the jeep's wheel radius, torque, seat and wheelbase.
    for (int id : {0, vehicles::kCount + 1, -3}) {
        build(id);
        b2Fixture* f = car->getFrontWheelBody()->GetFixtureList();
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f) << id;
        EXPECT_EQ(car->getRearWheelJoint()->GetMaxMotorTorque(), 60.0f) << id;
        EXPECT_FLOAT_EQ(car->getDriverX(), -0.3f) << id;
        EXPECT_NEAR(car->getFrontWheelBody()->GetPosition().x - car->getBody()->GetWorldCenter().x, 1.15f, 1e-5f);
    }
}

}  // namespace

namespace {

// Does not use build(), because init() gets a null parent here. With no node to hold the sprites,
// the car has to keep its own reference to each.
TEST_F(CarTest, WithoutAParentTheSpritesLiveAsLongAsTheCar) {
    world = std::make_unique<b2World>(b2Vec2(0, -10));
    car = std::make_unique<Car>();
    car->init(world.get(), nullptr, kStart);
    engine::AutoreleasePool::getInstance().clear();  // a frame's end: nothing else holds them
    for (engine::Sprite* s : {car->getBodySprite(), car->getHeadSprite(), car->getFrontWheelSprite(),
                              car->getRearWheelSprite()}) {
        ASSERT_NE(s, nullptr);
        // Exactly one reference, the car's: zero would mean a freed sprite, and two would mean
        // that something else still holds it.
        EXPECT_EQ(s->getReferenceCount(), 1u);
    }
    for (int i = 0; i < 30; ++i) {
        // There is no floor in this world, so the car falls for half a second and the sprite has
        // to follow a changing position.
        world->Step(1.0f / 60, 10, 10);
        car->update(1.0f / 60);  // writes all four sprites
    }
    EXPECT_NEAR(car->getBodySprite()->getPositionY(),
                car->getBody()->GetPosition().y * 24 + car->getBodySpecs()->bodySpriteOffsetY, 0.01f);
}

TEST_F(CarTest, EveryDrawOrderAttachesAllFourSprites) {
    struct Case {
        int drawOrder;
        const char* expected;  // h head, b body, f front wheel, r rear wheel
    };
    // The letters run from the first child attached, at the bottom, to the last, on top. The
    // values -1 and 7 are not known orders and fall back to the order of 0.
    const Case cases[] = {{0, "hbfr"}, {1, "hfrb"}, {2, "hfbr"}, {3, "hrbf"}, {-1, "hbfr"}, {7, "hbfr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawOrder);
        engine::Node* node = engine::Node::create();
        engine::Sprite* head = engine::createAutoreleased<engine::Sprite>();
        engine::Sprite* body = engine::createAutoreleased<engine::Sprite>();
        engine::Sprite* front = engine::createAutoreleased<engine::Sprite>();
        engine::Sprite* rear = engine::createAutoreleased<engine::Sprite>();
        Car::attachInDrawOrder(node, c.drawOrder, head, body, front, rear);
        std::string order;
        // A child that is none of the four adds a question mark, and a missing or repeated one
        // changes the length, so either makes the comparison fail.
        for (engine::Node* child : node->getChildren())
            order += child == head ? 'h' : child == body ? 'b' : child == front ? 'f' : child == rear ? 'r' : '?';
        EXPECT_EQ(order, c.expected);
    }
}

}  // namespace

TEST_F(CarTest, EachWheelHangsOnAStrutFromItsMountOnTheBody) {
    build(1);
    // The wheel hangs a metre below its place at rest (as in a wheelie or upside down, with the
    // spring let out): the strut still runs from its hub to the body.
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "rear");
        b2Body* wheel = front ? car->getFrontWheelBody() : car->getRearWheelBody();
        wheel->SetTransform(wheel->GetPosition() + b2Vec2(0, -1), wheel->GetAngle());
    }
    // Tilting the chassis makes the suspension's axis differ from the vertical, so a strut that
    // simply pointed straight up would fail.
    car->getBody()->SetTransform(car->getBody()->GetPosition(), 0.3f);
    car->update(1.0f / 60);
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "rear");
        b2Body* wheel = front ? car->getFrontWheelBody() : car->getRearWheelBody();
        b2WheelJoint* joint = front ? car->getFrontWheelJoint() : car->getRearWheelJoint();
        engine::Sprite* strut = front ? car->getFrontStrutSprite() : car->getRearStrutSprite();
        ASSERT_TRUE(strut->isInterpolated());
        const engine::Vec2 hub(wheel->GetPosition().x * 24, wheel->GetPosition().y * 24);
        EXPECT_NEAR(strut->getPositionX(), hub.x, 1e-3);
        EXPECT_NEAR(strut->getPositionY(), hub.y, 1e-3);
        // Its far end, in the parent's points, lies up the suspension's axis 0.6 of the
        // wheel's radius past its rim at rest (the jeep's wheels hang lower than that).
        const b2Vec2 anchor = joint->GetLocalAnchorA();
        const float radius = wheel->GetFixtureList()->GetShape()->m_radius;
        // For the jeep's 0.5 m wheel the mount is 1.6 * 0.5 = 0.8 m above the wheel's place at
        // rest. The anchor lies lower than -0.8, so the mount is still below the chassis origin.
        ASSERT_LT(anchor.y, -1.6f * radius);
        // Measured from the joint's anchor on the chassis and not from the wheel, so it stays put
        // when the wheel drops and turns with the body.
        const b2Vec2 mount = car->getBody()->GetWorldPoint(anchor + b2Vec2(0, 1.6f * radius));
        const engine::Size size = strut->getContentSize();
        // The middle of the sprite's top edge, converted with its position, rotation and scale
        // applied. Subtracting the parent's origin brings it back to the parent's points, so strut
        // length and angle are checked together.
        const engine::Vec2 top = strut->convertToWorldSpace(engine::Vec2(size.width / 2, size.height));
        const engine::Vec2 origin = parent->convertToWorldSpace(engine::Vec2(0, 0));
        EXPECT_NEAR(top.x - origin.x, mount.x * 24, 0.05);
        EXPECT_NEAR(top.y - origin.y, mount.y * 24, 0.05);
    }
}
