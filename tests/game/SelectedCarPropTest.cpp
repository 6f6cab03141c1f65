#include <gtest/gtest.h>

#include <string>

#include "SelectedCarProp.h"
#include "Selected.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

class SelectedCarPropTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }

    void select(int id) { Selected().setSelectedCarId(id); }
    void setLevel(int id, const char* upgrade, int level) {
        const std::string key = "CAR_" + std::to_string(id) + "_" + upgrade;
        engine::SettingsStore::getInstance()->setIntegerForKey(key.c_str(), level);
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
    const Case cases[] = {
        {1, 3, 3, 66, 66, 1},    // engine and 4WD at 3
        {1, 3, 1, 66, 0, 0},     // an engine level alone never drives the front
        {7, 10, 10, 136, 134, 1},
        {6, 4, 6, 215, 220, 1},  // the strong engine curve
    };
    for (const Case& c : cases) {
        select(c.id);
        setLevel(c.id, "ENGINE", c.engineLevel);
        setLevel(c.id, "4WD", c.fourWdLevel);
        const CarSpecs* s = SelectedCarProp().getCarSpecs();
        EXPECT_EQ(s->rearMotorTorque, c.rear) << c.id;
        EXPECT_EQ(s->frontMotorTorque, c.front) << c.id;
        EXPECT_EQ(s->fourWheelDrive, c.fourWd) << c.id;
    }
}

TEST_F(SelectedCarPropTest, LevelsAreReadUnderTheSelectedVehiclesKeys) {
    select(12);
    setLevel(12, "ENGINE", 5);
    setLevel(12, "TYRE", 4);
    setLevel(12, "SUSPENSION", 10);
    setLevel(11, "ENGINE", 9);  // another vehicle's level is not read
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
    EXPECT_EQ(body1, body2);
    EXPECT_EQ(specs1, specs2);
    EXPECT_EQ(body1->frontWheelRadius, 0.7f);  // the first caller now sees vehicle 48
    EXPECT_EQ(specs1->hullDensity[0], 10.0f);
}

TEST_F(SelectedCarPropTest, OutOfRangeIdOrLevelWritesNothing) {
    select(39);
    SelectedCarProp roller;
    roller.getBodySpecs();
    roller.getCarSpecs();

    for (int bad : {0, 52, -1}) {
        select(bad);
        SelectedCarProp prop;
        EXPECT_EQ(prop.getBodySpecs()->frontTyreImage, 20.0f) << bad;  // still the roller
        EXPECT_EQ(prop.getCarSpecs()->hullY[0], -0.8f) << bad;
    }

    // A bad level leaves that upgrade's fields; the others are written.
    select(1);
    setLevel(1, "ENGINE", 11);
    setLevel(1, "TYRE", 0);
    setLevel(1, "SUSPENSION", 10);
    const CarSpecs* s = SelectedCarProp().getCarSpecs();
    EXPECT_EQ(s->rearMotorTorque, 60.0f);  // the roller's level-1 torque, left in place
    EXPECT_EQ(s->wheelFriction, 3.0f);     // likewise the roller's friction
    EXPECT_EQ(s->rearSpringHz, 10.0f);
    EXPECT_FLOAT_EQ(s->hullY[0], -0.5f);
}

}  // namespace
