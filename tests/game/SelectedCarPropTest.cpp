/*
 * Checks that SelectedCarProp turns a vehicle id and its stored upgrade levels into the numbers
 * and image name a car is built from. Most tests store a selection and levels first, then
 * construct the object and read its records. Those records are shared between objects: a later
 * lookup overwrites what an earlier one returned, so values to be compared across lookups have to
 * be copied. An id passed to the constructor is used as given, while one read from the store is
 * corrected first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <string>

#include "Selected.h"
#include "SelectedCarProp.h"
#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

class SelectedCarPropTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }

    void select(int id) { Selected().setSelectedCarId(id); }
    // Stores the level as given, with no clamping, so the tests can put 11 or INT_MIN in place.
    void setLevel(int id, storekeys::Upgrade upgrade, int level) {
        engine::SettingsStore::getInstance()->setIntegerForKey(storekeys::upgradeLevel(id, upgrade).c_str(), level);
    }
};

TEST_F(SelectedCarPropTest, NoStoredKeysMeansLevelOneJeep) {
    SelectedCarProp prop;
    EXPECT_EQ(prop.getCarId(), 1);
    const CarSpecs* c = prop.getCarSpecs();
    EXPECT_EQ(c->wheelFriction, 5.0f);
    EXPECT_EQ(c->rearMotorTorque, 60.0f);
    EXPECT_EQ(c->frontMotorTorque, 0.0f);
    EXPECT_EQ(c->fourWheelDrive, 0.0f);
    EXPECT_EQ(c->rearSpringHz, 5.0f);
    EXPECT_EQ(c->frontSpringHz, 5.0f);
    EXPECT_EQ(c->rearSpringDamping, 2.0f);
    EXPECT_EQ(c->frontSpringDamping, 2.0f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(c->hullY[k], (k == 1 || k == 2) ? 0.1f : 0.0f);
        EXPECT_EQ(c->hullDensity[k], (k == 1 || k == 2) ? 1.0f : 0.0f);
    }
    EXPECT_EQ(prop.getSelectedCarImg(), "car_body_1.png");
}

TEST_F(SelectedCarPropTest, FourWheelDriveEntryDecidesTheFrontTorque) {
    struct Case {
        int id, engineLevel, fourWdLevel;
        float rear, front, fourWd;
    };
    // Rear torque follows the engine level and front torque the 4WD level, from separate values:
    // vehicle 7 at 10 and 10 gives 136 and 134. With 4WD at 1 the front gets 0.
    const Case cases[] = {
        {1, 3, 3, 66, 66, 1},    // engine and 4WD at 3
        {1, 3, 1, 66, 0, 0},     // an engine level alone never drives the front
        {7, 10, 10, 136, 134, 1},
        {6, 4, 6, 215, 220, 1},  // the strong engine curve
    };
    for (const Case& c : cases) {
        select(c.id);
        setLevel(c.id, storekeys::Upgrade::Engine, c.engineLevel);
        setLevel(c.id, storekeys::Upgrade::FourWd, c.fourWdLevel);
        // The temporary object is gone after this line, but s points to the shared record and
        // stays readable until the next lookup overwrites it.
        const CarSpecs* s = SelectedCarProp().getCarSpecs();
        EXPECT_EQ(s->rearMotorTorque, c.rear) << c.id;
        EXPECT_EQ(s->frontMotorTorque, c.front) << c.id;
        EXPECT_EQ(s->fourWheelDrive, c.fourWd) << c.id;
    }
}

TEST_F(SelectedCarPropTest, LevelsAreReadUnderTheSelectedVehiclesKeys) {
    select(12);
    setLevel(12, storekeys::Upgrade::Engine, 5);
    setLevel(12, storekeys::Upgrade::Tyre, 4);
    setLevel(12, storekeys::Upgrade::Suspension, 10);
    setLevel(11, storekeys::Upgrade::Engine, 9);  // another vehicle's level is not read
    const CarSpecs* s = SelectedCarProp().getCarSpecs();
    EXPECT_EQ(s->rearMotorTorque, 70.0f);
    EXPECT_EQ(s->wheelFriction, 6.0f);
    EXPECT_EQ(s->rearSpringHz, 10.0f);
    EXPECT_EQ(s->frontSpringDamping, 11.0f);
}

TEST_F(SelectedCarPropTest, ImageNameFollowsTheId) {
    for (int id : {7, 51}) {
        select(id);
        EXPECT_EQ(SelectedCarProp().getSelectedCarImg(), "car_body_" + std::to_string(id) + ".png");
    }
}

TEST_F(SelectedCarPropTest, LookupsShareOneBufferPerRecord) {
    select(39);
    SelectedCarProp first;
    BodySpecs* body1 = first.getBodySpecs();
    CarSpecs* specs1 = first.getCarSpecs();
    EXPECT_EQ(body1->frontWheelRadius, 0.8f);

    select(48);
    SelectedCarProp second;
    BodySpecs* body2 = second.getBodySpecs();
    CarSpecs* specs2 = second.getCarSpecs();
    // Same address, new contents: code that needs vehicle 39's values after another lookup has to
    // copy them.
    EXPECT_EQ(body1, body2);
    EXPECT_EQ(specs1, specs2);
    EXPECT_EQ(body1->frontWheelRadius, 0.7f);  // the first caller now sees vehicle 48
    EXPECT_EQ(specs1->hullDensity[0], 10.0f);
}

TEST_F(SelectedCarPropTest, OutOfRangeIdWritesNothing) {
    // Fills the shared records with vehicle 39 first, so a lookup that writes nothing shows by
    // leaving 20 and -0.8 in place.
    SelectedCarProp roller(39);
    roller.getBodySpecs();
    roller.getCarSpecs();
    const int pastTheLast = vehicles::kCount + 1;
    for (int bad : {0, pastTheLast, -1}) {
        SelectedCarProp prop(bad);
        EXPECT_EQ(prop.getBodySpecs()->frontTyreImage, 20.0f) << bad;  // still the roller
        EXPECT_EQ(prop.getCarSpecs()->hullY[0], -0.8f) << bad;
    }
    // A stored selection outside the table is vehicle 1, as in every scene.
    for (int bad : {0, pastTheLast, -1, 99}) {
        select(bad);
        EXPECT_EQ(SelectedCarProp().getCarId(), 1) << bad;
    }
}

// Levels outside 1-10 (a damaged or edited file) count as the nearest of them, so the car is
// never built from records its lookups left empty or stale.
TEST_F(SelectedCarPropTest, StoredLevelsOutsideOneToTenAreReadAsTheNearestLevel) {
    const std::pair<int, int> cases[] = {{11, 10}, {0, 1}, {-3, 1}, {INT_MIN, 1}, {INT_MAX, 10}};
    auto setAll = [&](int level) {
        for (storekeys::Upgrade u : storekeys::kUpgrades) setLevel(7, u, level);
    };
    for (const auto& [stored, readAs] : cases) {
        SCOPED_TRACE(stored);
        select(7);
        setAll(readAs);
        // A copy, not the pointer: the later lookups write to the same record, and the comparison
        // would be of that record with itself.
        const CarSpecs expected = *SelectedCarProp().getCarSpecs();
        // Without this, a lookup that skipped a bad level would leave the right values from the
        // readAs pass in place and go unnoticed.
        SelectedCarProp(39).getCarSpecs();  // another vehicle's values in the shared record
        setAll(stored);
        const CarSpecs got = *SelectedCarProp().getCarSpecs();
        // Compares the whole struct, so a field added to CarSpecs is covered without a change
        // here.
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0);
    }
}
}  // namespace
