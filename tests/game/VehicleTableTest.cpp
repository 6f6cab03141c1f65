/*
 * Checks the vehicle lookup functions against expected numbers: the fixed body row of a vehicle,
 * and the tuning values that follow from its four upgrade levels. Two helpers, one for each kind,
 * fill a zeroed struct through the table's functions and hand it back, so the tests share only
 * constant data and can run in any order. Some tests compare exact rows and level curves, others
 * sweep every vehicle for ranges and for agreement between vehicles. Several comparisons read a
 * run of neighbouring struct fields as one list of floats, which ties them to the field order of
 * those structs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "VehicleTable.h"

namespace {

using namespace VehicleTable;

// A refused id is reported but does not stop the caller, which then goes on with a struct of
// zeros.
BodySpecs row(int id) {
    BodySpecs b{};
    EXPECT_TRUE(bodyRow(id, &b)) << id;
    return b;
}

// Changing one argument while the others stay at 1 isolates the effect of one upgrade, which is
// how the curve tests use it. The results of the four calls are not checked here, so a refused
// lookup shows up only as fields left at zero.
CarSpecs tuning(int id, int suspension, int tyre, int engineLevel, int fourWd) {
    CarSpecs c{};
    suspensionEntry(id, suspension, &c);
    tyreEntry(id, tyre, &c);
    engineEntry(id, engineLevel, &c);
    fourWdEntry(id, fourWd, &c);
    return c;
}

// Copying into a vector makes EXPECT_EQ compare the elements rather than the addresses of two
// arrays, and print both lists on failure. The caller must make sure that n floats really lie in a
// row from the pointer on.
std::vector<float> asList(const float* values, int n) { return std::vector<float>(values, values + n); }

// The seven rows that are given field by field, with their level-1 hull y and density.
struct Telling {
    int id;
    // The values follow the order of the fields in BodySpecs, starting at frontTyreImage.
    // Reordering or inserting a field there shifts every row below.
    float body[32];
    float hullY[4];
    float hullDensity[4];
};
// Vehicle 39 is the one row with two different tyre images: 20 in the first slot and 19 in the
// twelfth, where the other rows repeat their first value.
const Telling kTelling[] = {
    {1, {1, .35f, .35f, .5f, .5f, 1.15f, 1, 1.15f, 1, 1, .35f, 1, 0, .5f, .1f, .2f, 0, .25f, 1.8f, 0,
         .45f, .45f, .45f, .45f, .25f, .25f, .25f, .25f, -1.35f, -.52f, .4f, 1.35f},
     {0, .1f, .1f, 0}, {0, 1, 1, 0}},
    {15, {11, .34f, .34f, .48f, .48f, 1.1f, .5f, .9f, .5f, 1, .3f, 11, 0, 0, .4f, .25f, 5, .1f, .3f, 0,
          1.5f, .8f, .1f, .1f, .2f, .2f, .2f, .2f, 0, -.6f, 0, 0},
     {0, .1f, .1f, 0}, {5, 5, 5, 5}},
    {16, {2, .3f, .3f, .45f, .45f, 1.6f, .7f, 1.55f, .7f, 1, .5f, 2, 1, -.5f, .4f, .25f, 40, .1f, .3f, 0,
          2.5f, 2, 1.6f, .1f, .2f, .2f, .2f, .2f, 0, -.4f, -.8f, .4f},
     {-.7f, .1f, .8f, 0}, {10, 0, 0, 0}},
    {19, {2, .25f, .25f, .4f, .4f, 1.5f, .7f, 1.85f, .7f, 1, .55f, 2, 2, -1, .5f, .25f, 20, .2f, .2f, 0,
          2.7f, 2, .6f, 2.4f, .2f, .7f, .2f, .2f, 0, -.6f, 1.6f, -.4f},
     {-1, .1f, -1, .6f}, {10, 0, 20, 0}},
    {20, {14, .3f, .38f, .45f, .55f, 1.3f, .8f, 1, .7f, 0, .35f, 14, 0, 0, .5f, .25f, 20, .2f, .2f, 0,
          1.4f, .2f, .6f, 1, .2f, .2f, .2f, .2f, 0, -1.5f, 0, 0},
     {-.6f, .3f, -.6f, -.6f}, {10, 0, 1, 0}},
    {39, {20, .6f, .35f, .8f, .5f, 1.2f, 0, 1.2f, .4f, 2, .45f, 19, 0, 0, .4f, .25f, 0, .1f, .3f, 0,
          1.9f, 1.6f, .6f, .1f, .2f, .4f, 1, .2f, 0, -.3f, -.1f, 0},
     {-.8f, -.3f, .1f, 0}, {15, 0, 0, 0}},
    {48, {27, .5f, .5f, .7f, .7f, 1.4f, 1, 1.4f, 1, 1, .4f, 27, 0, 0, .4f, .1f, 10, .1f, .1f, 0,
          .45f, .45f, .45f, .45f, .25f, .25f, .25f, .25f, -1.35f, -.52f, .4f, 1.35f},
     {-.5f, -.5f, -.5f, -.5f}, {10, 10, 10, 10}},
};

TEST(VehicleTableTest, TellingRowsAreExact) {
    for (const Telling& t : kTelling) {
        const BodySpecs b = row(t.id);
        // Needs the 32 floats from frontTyreImage on to be contiguous. The comparison is exact,
        // with no tolerance.
        EXPECT_EQ(asList(&b.frontTyreImage, 32), asList(t.body, 32)) << t.id;
        const CarSpecs c = tuning(t.id, 1, 1, 1, 1);
        EXPECT_EQ(asList(c.hullY, 4), asList(t.hullY, 4)) << t.id;
        EXPECT_EQ(asList(c.hullDensity, 4), asList(t.hullDensity, 4)) << t.id;
    }
}

// The value 99 marks one field for each of the five lookups, so a call that returns false but has
// already written its marked field is caught by the checks at the end.
TEST(VehicleTableTest, OutOfRangeWritesNothing) {
    BodySpecs b{};
    b.frontTyreImage = 99;
    CarSpecs c{};
    c.wheelFriction = 99;
    c.rearSpringHz = 99;
    c.rearMotorTorque = 99;
    c.fourWheelDrive = 99;
    // Zero and kVehicleCount + 1 are the nearest ids outside the valid range 1 to kVehicleCount.
    // The level stays at 1, so only the id can cause the refusal.
    for (int id : {0, kVehicleCount + 1, -1}) {
        EXPECT_FALSE(bodyRow(id, &b));
        EXPECT_FALSE(suspensionEntry(id, 1, &c));
        EXPECT_FALSE(tyreEntry(id, 1, &c));
        EXPECT_FALSE(engineEntry(id, 1, &c));
        EXPECT_FALSE(fourWdEntry(id, 1, &c));
    }
    // Here vehicle 1 is valid and the level is the only bad argument; 0 and 11 lie just outside
    // the range 1 to 10.
    for (int level : {0, 11, -5}) {
        EXPECT_FALSE(suspensionEntry(1, level, &c));
        EXPECT_FALSE(tyreEntry(1, level, &c));
        EXPECT_FALSE(engineEntry(1, level, &c));
        EXPECT_FALSE(fourWdEntry(1, level, &c));
    }
    EXPECT_EQ(b.frontTyreImage, 99);
    EXPECT_EQ(c.wheelFriction, 99);
    EXPECT_EQ(c.rearSpringHz, 99);
    EXPECT_EQ(c.rearMotorTorque, 99);
    EXPECT_EQ(c.fourWheelDrive, 99);
}

// Vehicle 1 has a curve of its own, while the others sampled gain 1 per level from a base of 3 or
// 2: at level 10, vehicle 4 reaches 13 and vehicle 2 reaches 12.
TEST(VehicleTableTest, TyreCurves) {
    const float jeep[10] = {5, 8, 10, 12, 14, 16, 18, 20, 22, 24};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(tuning(1, 1, level, 1, 1).wheelFriction, jeep[level - 1]);
        for (int id : {4, 5, 6}) EXPECT_EQ(tuning(id, 1, level, 1, 1).wheelFriction, 3.0f + level) << id;
        for (int id : {2, 7, 39, 51}) EXPECT_EQ(tuning(id, 1, level, 1, 1).wheelFriction, 2.0f + level) << id;
    }
}

TEST(VehicleTableTest, EngineAndFourWheelDriveCurves) {
    // id: rear torque at levels 1..10, then front torque at 4WD levels 2..10.
    struct Case {
        int id;
        float rear[10];
        float front[9];
    };
    // The front curve is not simply the rear one. For vehicle 1, 4WD level 2 gives 64, the rear
    // torque of engine level 2; for vehicle 32 it gives 200, the rear torque of engine level 1.
    // Vehicles 7 and 31 also end with a step of 6 instead of 4, such as 128 to 134.
    const Case cases[] = {
        {1, {60, 64, 66, 68, 70, 72, 74, 76, 78, 80}, {64, 66, 68, 70, 72, 74, 76, 78, 80}},
        {47, {80, 84, 86, 88, 90, 92, 94, 96, 98, 100}, {84, 86, 88, 90, 92, 94, 96, 98, 100}},
        {32, {200, 205, 210, 215, 220, 225, 230, 235, 240, 245}, {200, 205, 210, 215, 220, 225, 230, 235, 240}},
        {7, {100, 104, 108, 112, 116, 120, 124, 128, 132, 136}, {100, 104, 108, 112, 116, 120, 124, 128, 134}},
        {31, {150, 154, 158, 162, 166, 170, 174, 178, 182, 186}, {150, 154, 158, 162, 166, 170, 174, 178, 184}},
    };
    for (const Case& c : cases) {
        for (int level = 1; level <= 10; ++level) {
            // 4WD level 1 means no four-wheel drive: whatever the engine level, the front torque
            // and the flag stay 0. That is why the front lists start at level 2.
            const CarSpecs s = tuning(c.id, 1, 1, level, 1);
            EXPECT_EQ(s.rearMotorTorque, c.rear[level - 1]) << c.id << " L" << level;
            EXPECT_EQ(s.frontMotorTorque, 0.0f);
            EXPECT_EQ(s.fourWheelDrive, 0.0f);
        }
        for (int level = 2; level <= 10; ++level) {
            // The engine stays at level 1 here, so the rise in front torque comes from the 4WD
            // level alone.
            const CarSpecs s = tuning(c.id, 1, 1, 1, level);
            EXPECT_EQ(s.frontMotorTorque, c.front[level - 2]) << c.id << " 4WD L" << level;
            EXPECT_EQ(s.fourWheelDrive, 1.0f);
        }
    }
    // Which vehicles have which engine, by their level-1 torque.
    const std::map<float, std::vector<int>> bases = {
        {80, {16, 18, 19, 26, 47, 50}},
        {200, {6, 32, 35}},
        {100, {7, 23, 25, 29, 33, 34, 36, 44, 45}},
        {150, {13, 27, 31, 46, 49}},
    };
    int special = 0;
    for (const auto& [base, ids] : bases) {
        for (int id : ids) EXPECT_EQ(tuning(id, 1, 1, 1, 1).rearMotorTorque, base) << id;
        special += int(ids.size());
    }
    int sixty = 0;
    for (int id = 1; id <= kVehicleCount; ++id) sixty += tuning(id, 1, 1, 1, 1).rearMotorTorque == 60.0f;
    // The map names 23 vehicles whose torque differs from 60, so the sum fits only if every other
    // vehicle has exactly 60. A new vehicle with another engine must be added to the map.
    EXPECT_EQ(sixty + special, kVehicleCount);
}

TEST(VehicleTableTest, SuspensionCurveAndDepartures) {
    // The last step is a whole 1 Hz, from 9 to 10, where the earlier ones are 0.5. Vehicle 3
    // stands for the common curve, with damping one above the level.
    const float hz[10] = {5, 5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f, 9, 10};
    for (int level = 1; level <= 10; ++level) {
        const CarSpecs s = tuning(3, level, 1, 1, 1);
        EXPECT_EQ(s.rearSpringHz, hz[level - 1]);
        EXPECT_EQ(s.frontSpringHz, hz[level - 1]);
        EXPECT_EQ(s.rearSpringDamping, level + 1.0f);
        EXPECT_EQ(s.frontSpringDamping, level + 1.0f);
    }
    // id, level: rear hz, rear damping, front hz, front damping
    struct Case {
        int id, level;
        float rearHz, rearDamping, frontHz, frontDamping;
    };
    // Several rows lie on the common curve and stand beside a departure of the same vehicle.
    // Vehicle 6 at level 9 has the usual 9 Hz and damping 10, but at level 10 its front damping is
    // 1 instead of 11. Vehicle 2 keeps 5 Hz at level 10 while its damping still grows to 11.
    const Case cases[] = {
        {2, 1, 5, 2, 5, 2},        {2, 10, 5, 11, 5, 11},     {6, 10, 10, 11, 10, 1},
        {6, 9, 9, 10, 9, 10},      {11, 9, 9, 10, 9, 1},      {12, 3, 6, 4, 6, 4},
        {12, 4, 6.5f, 5, 6.5f, 5}, {18, 1, 6, 2, 6, 2},       {18, 2, 5.5f, 3, 5.5f, 3},
        {19, 2, 5.5f, 3, 3, 0.5f}, {19, 10, 10, 10, 10, 10},  {22, 7, 8, 2, 8, 2},
        {28, 1, 5, 2, 5, 2},       {37, 5, 7, 6, 7, 0.6f},    {47, 1, 6, 2, 6, 2},
        {47, 3, 8, 4, 8, 4},       {47, 4, 6.5f, 9, 6.5f, 9}, {47, 10, 10, 15, 10, 15},
        {50, 1, 5, 2, 5, 2},       {50, 2, 5.5f, 0.2f, 5.5f, 0.2f}, {50, 10, 10, 1, 10, 1},
    };
    for (const Case& c : cases) {
        const CarSpecs s = tuning(c.id, c.level, 1, 1, 1);
        EXPECT_FLOAT_EQ(s.rearSpringHz, c.rearHz) << c.id << " L" << c.level;
        EXPECT_FLOAT_EQ(s.rearSpringDamping, c.rearDamping) << c.id << " L" << c.level;
        EXPECT_FLOAT_EQ(s.frontSpringHz, c.frontHz) << c.id << " L" << c.level;
        EXPECT_FLOAT_EQ(s.frontSpringDamping, c.frontDamping) << c.id << " L" << c.level;
    }
}

TEST(VehicleTableTest, JeepHullGoesDownAndFillsInWithTheSuspension) {
    const float y[10] = {0, 0, -0.1f, -0.15f, -0.2f, -0.25f, -0.3f, -0.35f, -0.4f, -0.5f};
    const float ends[10] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};
    // Level 1 is left out because its boxes do not share one height: the exact row above has 0,
    // 0.1, 0.1, 0. The first entry of both arrays is therefore never read.
    for (int level = 2; level <= 10; ++level) {
        const CarSpecs s = tuning(1, level, 1, 1, 1);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(s.hullY[k], y[level - 1]) << level;
        // Only the two outer boxes gain density, from 0.1 at level 2 to 1 at level 10; the inner
        // two stay at 1.
        EXPECT_EQ(asList(s.hullDensity, 4), (std::vector<float>{ends[level - 1], 1, 1, ends[level - 1]}));
    }
}

TEST(VehicleTableTest, OnlyTheListedVehiclesChangeTheirHullWithTheSuspension) {
    const std::vector<int> perLevel = {1, 2, 3, 5, 6, 7, 9, 12, 18, 21, 22, 37, 47};
    for (int id = 1; id <= kVehicleCount; ++id) {
        const CarSpecs low = tuning(id, 1, 1, 1, 1);
        const CarSpecs high = tuning(id, 10, 1, 1, 1);
        // Eight floats from hullY take in the four densities as well, which relies on hullDensity
        // following hullY directly in CarSpecs. A vehicle counts as changing if either its heights
        // or its densities differ between levels 1 and 10.
        const bool changes = asList(low.hullY, 8) != asList(high.hullY, 8);
        const bool listed = std::find(perLevel.begin(), perLevel.end(), id) != perLevel.end();
        EXPECT_EQ(changes, listed) << id;
        if (!listed) continue;
        // Going up a level never raises a box or lightens one.
        for (int level = 2; level <= 10; ++level) {
            const CarSpecs a = tuning(id, level - 1, 1, 1, 1), b = tuning(id, level, 1, 1, 1);
            for (int k = 0; k < 4; ++k) {
                EXPECT_LE(b.hullY[k], a.hullY[k] + (id == 1 && level == 2 ? 0.1f : 0.0f)) << id;
                EXPECT_GE(b.hullDensity[k], a.hullDensity[k]) << id;
            }
        }
    }
}

TEST(VehicleTableTest, EveryRowAndLevelWithinBounds) {
    // The small margin keeps a value that sits on a bound from failing through float rounding.
    auto in = [](float v, float lo, float hi) { return v >= lo - 1e-6f && v <= hi + 1e-6f; };
    for (int id = 1; id <= kVehicleCount; ++id) {
        const BodySpecs b = row(id);
        SCOPED_TRACE(id);
        EXPECT_TRUE(in(b.frontTyreImage, 1, 27) && b.frontTyreImage == std::floor(b.frontTyreImage));
        // Both wheels use the same tyre image on every vehicle except 39.
        EXPECT_EQ(b.rearTyreImage, id == 39 ? 19.0f : b.frontTyreImage);
        EXPECT_TRUE(in(b.frontWheelScale, 0.2f, 0.6f) && in(b.rearWheelScale, 0.2f, 0.6f));
        EXPECT_TRUE(in(b.frontWheelRadius, 0.3f, 0.8f) && in(b.rearWheelRadius, 0.3f, 0.8f));
        EXPECT_TRUE(in(b.frontWheelX, 0.6f, 2.6f) && in(b.rearWheelX, 0.6f, 2.3f));
        EXPECT_TRUE(in(b.frontWheelDrop, 0, 1) && in(b.rearWheelDrop, 0, 1));
        EXPECT_TRUE(b.drawOrder == 0 || b.drawOrder == 1 || b.drawOrder == 2 || b.drawOrder == 3);
        EXPECT_TRUE(in(b.bodyScale, 0.3f, 0.65f));
        EXPECT_TRUE(in(b.ballastX, -0.4f, 2) && in(b.ballastY, -1, 1));
        EXPECT_TRUE(in(b.ballastHalfWidth, 0.1f, 1.8f) && in(b.ballastHalfHeight, 0.1f, 0.4f));
        EXPECT_TRUE(in(b.ballastDensity, 0, 40));
        EXPECT_TRUE(in(b.chassisHalfWidth, 0.1f, 1.8f) && in(b.chassisHalfHeight, 0.1f, 0.4f));
        EXPECT_EQ(b.bodySpriteOffsetY, 0.0f);
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(in(b.hullHalfWidth[k], 0.1f, 3.5f) && in(b.hullHalfHeight[k], 0.1f, 1.2f));
            EXPECT_TRUE(in(b.hullX[k], -1.5f, 2.3f));
        }
        for (int level = 1; level <= 10; ++level) {
            // All four upgrades move together, so this covers ten combinations per vehicle, not
            // every mix of levels.
            const CarSpecs c = tuning(id, level, level, level, level);
            EXPECT_TRUE(in(c.wheelFriction, 3, 24));
            // The limits are reached by known vehicles: 60 is vehicle 1 with engine level 1, and
            // 245 and 240 are vehicle 32 at level 10. A stronger engine needs wider limits here.
            EXPECT_TRUE(in(c.rearMotorTorque, 60, 245) && in(c.frontMotorTorque, 0, 240));
            for (float hz : {c.rearSpringHz, c.frontSpringHz}) EXPECT_TRUE(in(hz, 3, 10));
            for (float d : {c.rearSpringDamping, c.frontSpringDamping}) EXPECT_TRUE(in(d, 0.2f, 15));
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(in(c.hullY[k], -1.2f, 0.8f)) << "L" << level;
                EXPECT_TRUE(in(c.hullDensity[k], 0, 25)) << "L" << level;
            }
        }
    }
}

TEST(VehicleTableTest, OneRadiusToScaleRatioPerTyreImage) {
    // Two images come with two ratios in the rows given for their vehicles.
    const std::map<int, std::vector<int>> allowedTwice = {{2, {16, 19}}, {14, {20}}};
    std::map<int, float> ratioOf;
    for (int id = 1; id <= kVehicleCount; ++id) {
        const BodySpecs b = row(id);
        // Front and rear wheels are checked separately because they can differ: vehicle 39 has 0.8
        // / 0.6 = 1.333 in front and 0.5 / 0.35 = 1.429 at the rear, under different images.
        const struct {
            float image, radius, scale;
        } wheels[2] = {{b.frontTyreImage, b.frontWheelRadius, b.frontWheelScale},
                       {b.rearTyreImage, b.rearWheelRadius, b.rearWheelScale}};
        for (const auto& w : wheels) {
            const int image = int(w.image);
            // Image 2 has ratio 0.45 / 0.3 = 1.5 on vehicle 16 but 0.4 / 0.25 = 1.6 on vehicle 19,
            // so no single ratio could hold. Such images are tied to their listed vehicles instead
            // and skip the ratio check.
            auto twice = allowedTwice.find(image);
            if (twice != allowedTwice.end()) {
                EXPECT_NE(std::find(twice->second.begin(), twice->second.end(), id), twice->second.end())
                    << "tire_" << image << " is kept for the vehicles that define it; vehicle " << id;
                continue;
            }
            const float ratio = w.radius / w.scale;
            // emplace leaves an existing entry alone, so the first wheel seen with an image sets
            // the ratio and later ones are compared with it.
            auto known = ratioOf.emplace(image, ratio).first;
            EXPECT_NEAR(ratio, known->second, 1e-4f) << "tire_" << image << " on vehicle " << id;
        }
    }
    // Agreement alone would also pass if all users of an image were wrong together; this pins
    // image 1 to the ratio of vehicle 1, about 1.4286.
    EXPECT_NEAR(ratioOf.at(1), 0.5f / 0.35f, 1e-5f);
}

}  // namespace
