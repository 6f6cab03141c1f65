// The coin shop: video rewards, the hidden one-time share bonus, and BACK.
#include <gtest/gtest.h>

#include "Coins.h"
#include "GameMenu.h"
#include "MenuTestSupport.h"
#include "StoreKeys.h"

using namespace menutest;

namespace {

class CoinShopTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(false); }
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_F(CoinShopTest, WatchingAVideoPaysTheServicesAmount) {
    startOn(&Coins::createScene);
    Coins* shop = sceneLayer<Coins>();
    ASSERT_NE(shop, nullptr);
    tapButton(runningScene(), "watch_button.png");
    ASSERT_TRUE(services::RewardedVideo::isShowing());
    // Six seconds of play at 60 frames a second, after which the video has to offer its CLOSE
    // button.
    testsupport::runFrames(6 * 60);
    tapButton(runningScene(), "CLOSE");
    testsupport::runFrames(2);
    EXPECT_EQ(balance(), 500);  // the stand-in's default for the "v4vc" zone
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "500");
}

TEST_F(CoinShopTest, EverySuccessfulRewardPaysItsAmountWhateverTheCurrency) {
    storeInt(storekeys::balance(), 20);
    startOn(&Coins::createScene);
    Coins* shop = sceneLayer<Coins>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "20");
    // The two successful rewards count although their names differ: 20 + 500 + 500 = 1020. The
    // 9999 was reported as failed and adds nothing.
    reward("Coins", 500, true);
    reward("Vehicle", 500, true);
    reward("Coins", 9999, false);
    EXPECT_EQ(balance(), 1020);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "1020");
}

TEST_F(CoinShopTest, HiddenLikeButtonAndShareBonusPaidOnce) {
    startOn(&Coins::createScene);
    Coins* shop = sceneLayer<Coins>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->getLikeMenuItem()->isVisible());
    EXPECT_EQ(findButton(runningScene(), "like_button.png"), nullptr);
    // Reported twice, but the balance ends at 80000 and not at 160000.
    shop->onSharedSuccess("");
    shop->onSharedSuccess("");
    EXPECT_EQ(balance(), 80000);
    EXPECT_EQ(shop->getBalanceLabel()->getString(), "80000");
    // The default is true, so false can only come from a value that was really stored.
    EXPECT_FALSE(storedBool(storekeys::shareActive(), true));
}

TEST_F(CoinShopTest, BackShowsTheStoredVehicleEvenWhenLocked) {
    // Only the selection is stored and the vehicle is not unlocked. The garage still has to open
    // on it, with its padlock and its price, instead of going back to a vehicle the player owns.
    storeInt(storekeys::selectedCar(), 5);
    startOn(&Coins::createScene);
    tapButton(runningScene(), "BACK");
    GameMenu* garage = waitFor<GameMenu>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getCarNameLabel()->getString(), "GREEN CAR");
    EXPECT_TRUE(garage->getPadlockSprite()->isVisible());
    EXPECT_EQ(garage->getCostLabel()->getString(), "COST: 200000 COINS + VIDEO");
}

}  // namespace
