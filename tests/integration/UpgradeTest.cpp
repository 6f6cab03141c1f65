// The garage: buying upgrade levels by tapping, the level cap, per-vehicle keys, the video
// reward and the one-time share bonus.
#include <gtest/gtest.h>

#include "CarSpecification.h"
#include "MenuTestSupport.h"
#include "StoreKeys.h"

using namespace menutest;

namespace {

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(false); }
    void TearDown() override { testsupport::stopHeadless(); }

    // Store balance, vehicle and levels before calling this, because the labels are checked
    // against them as soon as the garage is built. The result may be null, so callers assert on it
    // first.
    CarSpecification* openGarage() {
        startOn(&CarSpecification::createScene);
        return sceneLayer<CarSpecification>();
    }
};

// One row ties a button to its stored level, its price and the getter of its label. The getter is
// a pointer to member, so a single loop can check all four upgrades without a branch for each.
struct Purchase {
    const char* button;
    storekeys::Upgrade upgrade;
    int price;
    engine::Label* (CarSpecification::*label)() const;
};

const Purchase kPurchases[] = {
    {"piston.png", storekeys::Upgrade::Engine, 5000, &CarSpecification::getEngineLevelLabel},
    {"suspension.png", storekeys::Upgrade::Suspension, 4000, &CarSpecification::getSuspensionLevelLabel},
    {"tyreB.png", storekeys::Upgrade::Tyre, 3000, &CarSpecification::getTyreLevelLabel},
    {"4wd.png", storekeys::Upgrade::FourWd, 5000, &CarSpecification::getFourWdLevelLabel},
};

TEST_F(UpgradeTest, EachUpgradeCostsItsPriceAndRaisesOneLevel) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.button);
        // The balance equals the price exactly, the smallest amount that may buy. One purchase
        // leaves 0, which sets up the refusal below.
        storeInt(storekeys::balance(), p.price);
        CarSpecification* garage = openGarage();
        ASSERT_NE(garage, nullptr);
        tapButton(runningScene(), p.button);
        // With nothing stored a vehicle is at level 1, so one purchase stores 2. The default of 0
        // keeps a level that was never written from passing.
        EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, p.upgrade).c_str(), 0), 2);
        EXPECT_EQ(balance(), 0);
        EXPECT_EQ((garage->*p.label)()->getString(), "level: 2 / 10");
        EXPECT_EQ(garage->getCoinsLabel()->getString(), "0");

        // Nothing left to pay with: refused without a word.
        tapButton(runningScene(), p.button);
        EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, p.upgrade).c_str(), 0), 2);
        EXPECT_EQ(balance(), 0);
        // A new session for each row keeps the level and balance of one upgrade from affecting the
        // next.
        testsupport::stopHeadless();
        testsupport::startHeadless(false);
    }
}

TEST_F(UpgradeTest, BalanceJustBelowTheDearestPriceStillBuysTheCheaperOnes) {
    // 4999 is one coin below the price of the engine and of the four-wheel drive, so both must be
    // refused. The suspension at 4000 still goes through and leaves 999.
    storeInt(storekeys::balance(), 4999);
    CarSpecification* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    tapButton(runningScene(), "piston.png");
    tapButton(runningScene(), "4wd.png");
    EXPECT_EQ(balance(), 4999);
    // The default is 1 here because a refused purchase may leave the key unwritten, and an absent
    // level counts as 1.
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Engine).c_str(), 1), 1);
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::FourWd).c_str(), 1), 1);
    tapButton(runningScene(), "suspension.png");
    EXPECT_EQ(balance(), 999);
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Suspension).c_str(), 1), 2);
}

TEST_F(UpgradeTest, LevelTenIsTheLastAndCostsNothingMore) {
    storeInt(storekeys::balance(), 100000);
    CarSpecification* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    // Twelve taps are more than can count: nine raise the tyres from 1 to 10 and the other three
    // must be ignored. The charge is 9 * 3000 = 27000, so 73000 coins remain.
    for (int i = 0; i < 12; ++i) tapButton(runningScene(), "tyreB.png");
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Tyre).c_str(), 0), 10);
    EXPECT_EQ(balance(), 100000 - 9 * 3000);
    EXPECT_EQ(garage->getTyreLevelLabel()->getString(), "level: 10 / 10");
}

TEST_F(UpgradeTest, LevelsBelongToTheSelectedVehicle) {
    storeInt(storekeys::selectedCar(), 7);
    // Vehicle 7 gets a suspension level and vehicle 1 a high engine level. If the garage read the
    // wrong vehicle, the engine label would show 9 instead of 1.
    storeInt(storekeys::upgradeLevel(7, storekeys::Upgrade::Suspension).c_str(), 4);
    storeInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Engine).c_str(), 9);
    storeInt(storekeys::balance(), 5000);
    CarSpecification* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getSuspensionLevelLabel()->getString(), "level: 4 / 10");
    EXPECT_EQ(garage->getEngineLevelLabel()->getString(), "level: 1 / 10");
    tapButton(runningScene(), "piston.png");
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(7, storekeys::Upgrade::Engine).c_str(), 0), 2);
    // The purchase raised vehicle 7 from 1 to 2; vehicle 1 must keep the 9 it was given.
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Engine).c_str(), 0), 9);
}

TEST_F(UpgradeTest, VideoRewardPaysOnlyOnSuccess) {
    CarSpecification* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    // Same amount twice, first successful and then failed. A total of 150 shows that the first was
    // paid and the second was not; 300 would mean that the result is ignored.
    reward("Coins", 150, true);
    reward("Coins", 150, false);
    EXPECT_EQ(balance(), 150);
    EXPECT_EQ(garage->getCoinsLabel()->getString(), "150");
}

TEST_F(UpgradeTest, ShareBonusIsPaidOncePerInstallation) {
    CarSpecification* garage = openGarage();
    ASSERT_NE(garage, nullptr);
    // The share button must be neither visible nor found in the running scene, so the test calls
    // the success handler directly instead of tapping.
    EXPECT_FALSE(garage->getLikeMenuItem()->isVisible());
    EXPECT_EQ(findButton(runningScene(), "like_button.png"), nullptr);

    garage->onSharedSuccess("");
    // Reading with a default of true means that only a stored false passes. The flag is kept in
    // the store, so the bonus can stay spent beyond this scene.
    EXPECT_FALSE(storedBool(storekeys::shareActive(), true));
    EXPECT_EQ(balance(), 80000);
    EXPECT_EQ(garage->getCoinsLabel()->getString(), "80000");
    // A second success must change nothing: another payment would make it 160000.
    garage->onSharedSuccess("");
    EXPECT_EQ(balance(), 80000);

    services::ShareInfo share = CarSpecification::makeShareInfo();
    EXPECT_EQ(share.kind, 1);
    EXPECT_EQ(share.title, "Velmora");
    EXPECT_EQ(share.text, "Best Game");
    EXPECT_FALSE(share.link.empty());
    EXPECT_FALSE(share.image.empty());
}

}  // namespace
