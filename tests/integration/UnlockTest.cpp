// The unlock dialog: what it offers and says for a given balance, and an unlock carried out
// by a rewarded video — charged once, stored, and still there after a restart.
#include <gtest/gtest.h>

#include "CarData.h"
#include "GameMenu.h"
#include "MenuBox.h"
#include "MenuTestSupport.h"
#include "StoreKeys.h"
#include "TerrainData.h"
#include "TerrainMenu.h"
#include "UnlockOwner.h"
#include "Account.h"

using namespace menutest;

namespace {

// Each test gets its own headless session from SetUp, and TearDown ends it. The data directory is
// kept because the restart test has to reopen the very same store to show that the unlock was
// written there.
class UnlockTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = testsupport::startHeadless(false); }
    void TearDown() override { testsupport::stopHeadless(); }

    // The vehicle scene on `carId` with `coins`, dialog opened through NEXT.
    GameMenu* openVehicleDialog(int carId, int coins) {
        // Both values are stored before the scene is built, so it comes up on this vehicle with
        // this balance.
        storeInt(storekeys::selectedCar(), carId);
        storeInt(storekeys::balance(), coins);
        startOn(&GameMenu::createScene);
        GameMenu* garage = sceneLayer<GameMenu>();
        // ASSERT macros work only in functions returning void, so a missing scene is handed back
        // as null and each caller asserts on it.
        if (!garage) return nullptr;
        tapButton(runningScene(), "NEXT");
        return garage;
    }
    std::string dataDir;
};

TEST_F(UnlockTest, DialogOffersCoinsOrUnlockByBalance) {
    // The cases sit around the price of 200000. With 150000 the text names 200000 - 150000 = 50000
    // missing coins, and with 199999 it names 1. At exactly 200000 the line about missing coins
    // goes and UNLOCK takes the place of the coins button, so a balance equal to the price is
    // enough.
    struct Case {
        int coins;
        bool offersCoins;
        const char* text;
    } cases[] = {
        {150000, true, "Price: 200000 coins \nYou need 50000 more coins. \nWarning: Internet access required."},
        {199999, true, "Price: 200000 coins \nYou need 1 more coins. \nWarning: Internet access required."},
        {200000, false, "Price: 200000 coins \nWarning: Internet access required."},
        {900000, false, "Price: 200000 coins \nWarning: Internet access required."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        GameMenu* garage = openVehicleDialog(2, c.coins);
        ASSERT_NE(garage, nullptr);
        MenuBox* box = garage->getMenuBox();
        ASSERT_TRUE(box->isShown());
        EXPECT_EQ(box->getTextBarLabel()->getString(), "UNLOCK MILITARY JEEP?");
        EXPECT_EQ(box->getPriceLabel()->getString(), c.text);
        // Just one of the two buttons may be on offer, and visibility and enabling are separate
        // states, so both are checked for each button.
        EXPECT_EQ(box->getCoinsMenuItem()->isVisible(), c.offersCoins);
        EXPECT_EQ(box->getCoinsMenuItem()->isEnabled(), c.offersCoins);
        EXPECT_EQ(box->getUnlockMenuItem()->isVisible(), !c.offersCoins);
        EXPECT_EQ(box->getUnlockMenuItem()->isEnabled(), !c.offersCoins);
        // The next case builds its scene in a new session. Starting one again here also leaves a
        // session running for TearDown to stop after the last case.
        testsupport::stopHeadless();
        testsupport::startHeadless(false);
    }
}

TEST_F(UnlockTest, VehicleUnlockThroughAVideoChargesOnceAndSurvivesARestart) {
    GameMenu* garage = openVehicleDialog(2, 250000);
    ASSERT_NE(garage, nullptr);
    tapButton(runningScene(), "UNLOCK");
    EXPECT_TRUE(garage->getMenuBox()->isShown()) << "nothing happens until the video pays";
    EXPECT_EQ(balance(), 250000);
    EXPECT_TRUE(CarData().isCarLocked(2));

    // The stand-in video: its card counts down, then CLOSE pays the "car" zone's reward.
    ASSERT_TRUE(services::RewardedVideo::isShowing());
    // 360 frames, six seconds at 60 frames a second, take the card past its countdown so that
    // CLOSE is there to tap.
    testsupport::runFrames(6 * 60);
    tapButton(runningScene(), "CLOSE");
    testsupport::runFrames(2);
    // The fallback is true, meaning locked, so false can only come from a flag that was really
    // written. The charge is one price: 250000 - 200000 = 50000.
    EXPECT_FALSE(storedBool(storekeys::carLocked(2).c_str(), true));
    EXPECT_EQ(balance(), 50000);
    EXPECT_EQ(garage->getCoinsAmountLabel()->getString(), "50000");
    EXPECT_FALSE(garage->getMenuBox()->isShown());
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible());
    // The padlock is looked at again 70 frames later, so one that came back after the unlock would
    // be noticed.
    testsupport::runFrames(70);
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible());
    EXPECT_FALSE(garage->getCostLabel()->isVisible());

    // A reward reported twice takes nothing more.
    reward("Vehicle", 1, true);
    EXPECT_EQ(balance(), 50000);

    // Restart the game: close the store, open it again, build the first scene anew.
    restartGame(dataDir);
    EXPECT_FALSE(CarData().isCarLocked(2));
    EXPECT_EQ(balance(), 50000);
    startOn(&GameMenu::createScene);
    // The earlier pointer belonged to the scene from before the restart, so the layer has to be
    // fetched anew.
    garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getCarId(), 2);
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible());
    tapButton(runningScene(), "NEXT");
    EXPECT_NE(waitFor<TerrainMenu>(), nullptr) << "an unlocked vehicle goes on to the terrains";
}

TEST_F(UnlockTest, RewardThatTheBalanceNoLongerCoversUnlocksNothing) {
    // 120000 is exactly the price of vehicle 12, so the dialog opens with UNLOCK on offer.
    GameMenu* garage = openVehicleDialog(12, 120000);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->getMenuBox()->getUnlockMenuItem()->isVisible());
    // The coins went elsewhere while the video played.
    storeInt(storekeys::balance(), 119999);
    // The balance is compared with the price when the reward arrives, not when the dialog opened:
    // one coin short is refused, and the dialog stays open for another try.
    reward("Vehicle", 1, true);
    EXPECT_TRUE(CarData().isCarLocked(12));
    EXPECT_EQ(balance(), 119999);
    EXPECT_TRUE(garage->getMenuBox()->isShown());

    storeInt(storekeys::balance(), 120000);
    // The second argument is 7 here instead of 1, yet just one price is taken and the balance ends
    // at 0.
    reward("Vehicle", 7, true);
    EXPECT_FALSE(CarData().isCarLocked(12));
    EXPECT_EQ(balance(), 0);
}

TEST_F(UnlockTest, FailedOrForeignRewardsLeaveTheVehicleLocked) {
    GameMenu* garage = openVehicleDialog(2, 300000);
    ASSERT_NE(garage, nullptr);
    // 300000 covers the price of 200000, so only the failed result and then the wrong currency can
    // be what keeps the vehicle locked.
    reward("Vehicle", 1, false);
    reward("Terrain", 1, true);
    EXPECT_TRUE(CarData().isCarLocked(2));
    EXPECT_EQ(balance(), 300000);
    EXPECT_TRUE(garage->getMenuBox()->isShown());

    // After CANCEL the player is no longer buying: a late reward takes nothing.
    tapButton(runningScene(), "CANCEL");
    // The arrow moves the scene on to vehicle 3, so the late reward could hit either the vehicle
    // the dialog was for or the one now displayed. Both must stay locked.
    tapButton(runningScene(), "r_arrow.png");
    reward("Vehicle", 1, true);
    EXPECT_TRUE(CarData().isCarLocked(2));
    EXPECT_TRUE(CarData().isCarLocked(3));
    EXPECT_EQ(balance(), 300000);
}

TEST_F(UnlockTest, CancelGivesTheSceneItsButtonsBack) {
    GameMenu* garage = openVehicleDialog(2, 0);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->getMenuBox()->isShown());
    tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(garage->getCarId(), 2) << "the scene's menu is disabled under the dialog";

    tapButton(runningScene(), "CANCEL");
    EXPECT_FALSE(garage->getMenuBox()->isShown());
    // The same tap now changes the vehicle, which shows that the earlier one was blocked by the
    // dialog and did not simply miss the arrow.
    tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(garage->getCarId(), 3);
}

TEST_F(UnlockTest, PhotoTapOpensTheDialogOnlyForALockedVehicle) {
    // With no selection stored the scene starts on the default vehicle 1, which is unlocked, so
    // tapping its photo must not open the dialog.
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    testsupport::tap(centreOf(garage->getCarSprite()));
    testsupport::runFrames(1);
    EXPECT_FALSE(garage->getMenuBox()->isShown());

    tapButton(runningScene(), "r_arrow.png");
    testsupport::runFrames(70);
    testsupport::tap(engine::Vec2(240, 10));  // beside the photo: claimed, nothing happens
    testsupport::runFrames(1);
    EXPECT_FALSE(garage->getMenuBox()->isShown());
    testsupport::tap(centreOf(garage->getCarSprite()));
    testsupport::runFrames(1);
    EXPECT_TRUE(garage->getMenuBox()->isShown());
    EXPECT_EQ(garage->getMenuBox()->getItemId(), 2);
}

TEST_F(UnlockTest, TerrainDialogTextsAndUnlock) {
    storeInt(storekeys::selectedTerrain(), 3);
    storeInt(storekeys::balance(), 250000);
    startOn(&TerrainMenu::createScene);
    TerrainMenu* terrains = sceneLayer<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    tapButton(runningScene(), "NEXT");
    MenuBox* box = terrains->getMenuBox();
    ASSERT_TRUE(box->isShown());
    EXPECT_EQ(box->getTextBarLabel()->getString(), "UNLOCK DESERT?");
    EXPECT_EQ(box->getPriceLabel()->getString(),
              "Price: 300000 coins \nYou need 50000 more coins. \nWarning: Internet access required.");
    EXPECT_TRUE(box->getCoinsMenuItem()->isVisible());

    // Enough coins now, but the vehicle currency unlocks nothing here.
    storeInt(storekeys::balance(), 300000);
    reward("Vehicle", 1, true);
    EXPECT_TRUE(TerrainData().isTerrainLocked(3));
    reward("Terrain", 1, true);
    EXPECT_FALSE(TerrainData().isTerrainLocked(3));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(terrains->getCoinsAmountLabel()->getString(), "0");
    EXPECT_FALSE(box->isShown());
    EXPECT_TRUE(CarData().isCarLocked(3)) << "a terrain unlock touches no vehicle flag";
}

// The dialog reaches its owner only through UnlockOwner: any owner will do, and the kind
// alone decides which reward unlocks and which flag is written.
TEST_F(UnlockTest, DialogUnlocksThroughItsOwnerInterface) {
    // A minimal owner that is no scene: prices are 1000 times the id, and refreshes counts how
    // often the dialog asks for the photo to be redrawn.
    struct Owner : UnlockOwner {
        engine::Label* label = engine::Label::createWithSystemFont("", "Helvetica", 20);
        engine::Sprite* photo = engine::createAutoreleased<engine::Sprite>();
        int refreshes = 0;
        int getItemPrice(int id) override { return 1000 * id; }
        bool isItemLocked(int id) override { return storedBool(storekeys::terrainLocked(id).c_str(), true); }
        engine::Label* getCoinsAmountLabel() override { return label; }
        void refreshPhoto() override { ++refreshes; }
        engine::Sprite* getPhotoSprite() override { return photo; }
    } owner;
    storeInt(storekeys::balance(), 5000);
    engine::Menu* menu = engine::Menu::create();
    // The 2 makes this a terrain dialog, not an item id; the item is chosen by show(3).
    MenuBox* box = MenuBox::create(2, menu, &owner);
    ASSERT_NE(box, nullptr);
    box->show(3);
    EXPECT_FALSE(menu->isEnabled());

    box->unclockVehicle(0);  // a vehicle reward on a terrain dialog
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(balance(), 5000);

    // The item unlocked is the one given to show, whatever the 0 passed here: terrain 3 costs
    // 3000, so 5000 becomes 2000.
    box->unclockTerrain(0);
    EXPECT_FALSE(box->isShown());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(storedBool(storekeys::terrainLocked(3).c_str(), true));
    EXPECT_EQ(balance(), 2000);
    EXPECT_EQ(owner.label->getString(), "2000");
    // A count of one also shows that the refused vehicle reward caused no refresh.
    EXPECT_EQ(owner.refreshes, 1);
}

}  // namespace
