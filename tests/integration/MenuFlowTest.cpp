// The scene flow played headless by tapping: the first screens of a fresh installation,
// browsing vehicles, every menu exit with its fade or immediate change, and fast repeated taps.
#include <gtest/gtest.h>

#include "Car.h"
#include "CarSpecification.h"
#include "Coins.h"
#include "Control.h"
#include "GameMenu.h"
#include "GameOver.h"
#include "HelloWorld.h"
#include "MenuBox.h"
#include "MenuGame.h"
#include "MenuTestSupport.h"
#include "StoreKeys.h"
#include "TerrainMenu.h"
#include "TerrainRows.h"
#include "VehicleRows.h"

using namespace menutest;

namespace {

// The plates and ends of the two catalogues: "2/51", the last vehicle and the last terrain.
std::string carPlate(int id) { return std::to_string(id) + "/" + std::to_string(vehicles::kCount); }
std::string terrainPlate(int id) { return std::to_string(id) + "/" + std::to_string(terrains::kCount); }
// Ids count from 1, so the last id equals the row count, while its row in the table sits at index
// id - 1.
const int kLastCar = vehicles::kCount;
const int kLastTerrain = terrains::kCount;

// Every test gets its own headless start and stop, also the parameterised ones that derive from
// this fixture. Scenes are not started here: a test first stores the values it needs and then
// calls startOn, so that the scene is built with them in place.
class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(false); }
    void TearDown() override { testsupport::stopHeadless(); }
};

// Nothing is put into the store before the first scene, so the names, plates and levels seen here
// are what the screens fall back to when their keys are absent.
TEST_F(MenuFlowTest, FreshInstallationShowsTheJeepThenCountrysideThenTheGarage) {
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->getCarNameLabel()->getString(), "JEEP");
    EXPECT_EQ(garage->getCarNumberLabel()->getString(), carPlate(1));
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible());
    EXPECT_FALSE(garage->getCostLabel()->isVisible());
    EXPECT_EQ(garage->getCoinsAmountLabel()->getString(), "0");

    tapButton(runningScene(), "NEXT");
    // tapButton has already run one frame, so the change may be either still pending or already
    // fading. Both count as started.
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition() || engine::Director::getInstance()->getNextScene());
    TerrainMenu* terrains = waitFor<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    EXPECT_EQ(terrains->getTerrainNameLabel()->getString(), "COUNTRYSIDE");
    EXPECT_EQ(terrains->getTerrainNumberLabel()->getString(), terrainPlate(1));
    EXPECT_FALSE(terrains->getPadlockSprite()->isVisible());

    tapButton(runningScene(), "NEXT");
    CarSpecification* upgrades = waitFor<CarSpecification>();
    ASSERT_NE(upgrades, nullptr);
    for (engine::Label* level : {upgrades->getEngineLevelLabel(), upgrades->getSuspensionLevelLabel(),
                                 upgrades->getTyreLevelLabel(), upgrades->getFourWdLevelLabel()})
        EXPECT_EQ(level->getString(), "level: 1 / 10");
    // The fallback -1 can't be a vehicle id, so getting it back proves that the key is absent,
    // even after passing through both selection screens with NEXT.
    EXPECT_EQ(storedInt(storekeys::selectedCar(), -1), -1) << "nothing is stored until an arrow is pressed";
}

// Two speeds are checked: name, plate and stored id change in the frame of the tap, whereas
// padlock and cost line appear only once the photo has faded.
TEST_F(MenuFlowTest, ArrowsStoreTheShownVehicleAndALockedOneShowsPadlockAndCostAfterTheFade) {
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);

    tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(garage->getCarNameLabel()->getString(), "MILITARY JEEP");
    EXPECT_EQ(garage->getCarNumberLabel()->getString(), carPlate(2));
    EXPECT_EQ(storedInt(storekeys::selectedCar(), 0), 2);
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible()) << "the padlock waits for the photo";
    // 70 frames are a little over one second at 60 frames a second, enough for the photo to fade
    // out and in. The full opacity below shows that the fade has ended.
    testsupport::runFrames(70);
    EXPECT_TRUE(garage->getPadlockSprite()->isVisible());
    EXPECT_TRUE(garage->getCostLabel()->isVisible());
    EXPECT_EQ(garage->getCostLabel()->getString(), "COST: 200000 COINS + VIDEO");
    EXPECT_EQ(garage->getCarSprite()->getOpacity(), 255);

    // NEXT on a locked vehicle opens the dialog and stays.
    tapButton(runningScene(), "NEXT");
    testsupport::runFrames(3);
    // sceneLayer returns null while a change is pending or fading, so getting the same pointer
    // back proves both that the scene stayed and that no change has begun.
    EXPECT_EQ(sceneLayer<GameMenu>(), garage);
    EXPECT_TRUE(garage->getMenuBox()->isShown());
    EXPECT_EQ(garage->getMenuBox()->getTextBarLabel()->getString(), "UNLOCK MILITARY JEEP?");
}

TEST_F(MenuFlowTest, ArrowsStopAtBothEndsAndQuickPressesSettleOnTheLastVehicle) {
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);

    // The left arrow isn't confused with "r_arrow.png": findButton wants the whole path or a tail
    // starting with a slash, and "/arrow.png" doesn't end a path such as "x/r_arrow.png".
    tapButton(runningScene(), "arrow.png");
    EXPECT_EQ(garage->getCarId(), 1);
    EXPECT_EQ(garage->getCarNumberLabel()->getString(), carPlate(1));
    EXPECT_EQ(garage->getCarSprite()->getNumberOfRunningActions(), 0u) << "no fade on the first vehicle";
    // A press at the first vehicle changes nothing on screen but still stores the id. The fallback
    // 0 tells a stored 1 from an absent key.
    EXPECT_EQ(storedInt(storekeys::selectedCar(), 0), 1);

    // Each tap runs only a frame, so the second and third arrive while the photo is still fading.
    // The plate follows at once, 1 + 3 = 4, and the photo must end on vehicle 4, not on one passed
    // on the way.
    for (int i = 0; i < 3; ++i) tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(garage->getCarNumberLabel()->getString(), carPlate(4));
    EXPECT_EQ(garage->getCarNameLabel()->getString(), "MINI CAR");
    testsupport::runFrames(70);
    EXPECT_TRUE(endsWith(garage->getCarSprite()->getTexture()->getPath(), "car_4.png"));
    EXPECT_EQ(garage->getCostLabel()->getString(), "COST: 300000 COINS + VIDEO");
    EXPECT_EQ(garage->getCarSprite()->getOpacity(), 255);
    EXPECT_EQ(storedInt(storekeys::selectedCar(), 0), 4);

    // Back to the free vehicle: its padlock and cost line go and stay gone.
    for (int i = 0; i < 3; ++i) tapButton(runningScene(), "arrow.png");
    testsupport::runFrames(70);
    EXPECT_EQ(garage->getCarId(), 1);
    EXPECT_FALSE(garage->getPadlockSprite()->isVisible());
    EXPECT_FALSE(garage->getCostLabel()->isVisible());

    testsupport::stopHeadless();
    testsupport::startHeadless(false);
    // The selection has to be in the store before the scene is built. The garage pointer from
    // before the stop is dead, so it is looked up again below.
    storeInt(storekeys::selectedCar(), kLastCar);
    startOn(&GameMenu::createScene);
    garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    // The two ends differ: the left arrow on the first vehicle starts no action, but the right
    // arrow on the last one runs the photo fade again while the id stays. Making both ends alike
    // breaks one of the two expectations.
    tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(garage->getCarId(), kLastCar);
    EXPECT_GT(garage->getCarSprite()->getNumberOfRunningActions(), 0u) << "the last photo fades out and in again";
    EXPECT_EQ(storedInt(storekeys::selectedCar(), 0), kLastCar);
}

// A stored selection outside the catalogue (a damaged or edited file) is vehicle 1 and
// terrain 1 in every scene: the selection screens, the garage and the race agree.
TEST_F(MenuFlowTest, OutOfRangeStoredIdsAreVehicleOneAndTerrainOneEverywhere) {
    // One past the end is the smallest id above the catalogue, so a range check that is off by one
    // is caught too.
    storeInt(storekeys::selectedCar(), kLastCar + 1);
    storeInt(storekeys::selectedTerrain(), kLastTerrain + 1);
    storeInt(storekeys::balance(), 5000);
    startOn(&GameMenu::createScene);
    GameMenu* cars = sceneLayer<GameMenu>();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(cars->getCarNumberLabel()->getString(), carPlate(1));
    EXPECT_EQ(cars->getCarNameLabel()->getString(), "JEEP");
    EXPECT_FALSE(cars->getPadlockSprite()->isVisible());

    startOn(&TerrainMenu::createScene);
    TerrainMenu* terrains = sceneLayer<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    EXPECT_EQ(terrains->getTerrainNumberLabel()->getString(), terrainPlate(1));

    startOn(&CarSpecification::createScene);
    ASSERT_NE(sceneLayer<CarSpecification>(), nullptr);
    tapButton(runningScene(), "piston.png");
    // The upgrade must be written under vehicle 1, not under the stored bad id, whose key still
    // gives the fallback 0. The balance of 5000 is exactly the price of this step from level 1 to
    // 2, which leaves 0.
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(1, storekeys::Upgrade::Engine).c_str(), 0), 2);
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(kLastCar + 1, storekeys::Upgrade::Engine).c_str(), 0), 0);
    EXPECT_EQ(balance(), 0);

    startOn(&HelloWorld::createScene);
    HelloWorld* race = sceneLayer<HelloWorld>();
    ASSERT_NE(race, nullptr);
    // The race counts terrains from 0, so terrain 1 of the menus is index 0 here.
    EXPECT_EQ(race->getTerrainIndex(), 0);
}

TEST_F(MenuFlowTest, TerrainArrowsStopAtTheLastAndALockedTerrainShowsItsCost) {
    startOn(&TerrainMenu::createScene);
    TerrainMenu* terrains = sceneLayer<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    // Starting at terrain 1, kLastTerrain - 1 presses reach the end and the loop makes two more.
    // With 5 terrains it presses 6 times: four lead to terrain 5 and two must leave it there.
    for (int i = 0; i <= kLastTerrain; ++i) tapButton(runningScene(), "r_arrow.png");
    EXPECT_EQ(terrains->getTerrainId(), kLastTerrain);
    const ::terrains::Row& last = ::terrains::kRows[kLastTerrain - 1];
    EXPECT_EQ(terrains->getTerrainNameLabel()->getString(), last.name);
    EXPECT_EQ(storedInt(storekeys::selectedTerrain(), 0), kLastTerrain);
    testsupport::runFrames(70);
    EXPECT_EQ(terrains->getCostLabel()->getString(), "COST: " + std::to_string(last.price) + " COINS + VIDEO");
    EXPECT_TRUE(terrains->getPadlockSprite()->isVisible());

    tapButton(runningScene(), "NEXT");
    testsupport::runFrames(3);
    EXPECT_EQ(sceneLayer<TerrainMenu>(), terrains);
    EXPECT_EQ(terrains->getMenuBox()->getTextBarLabel()->getString(), "UNLOCK " + std::string(last.name) + "?");
    EXPECT_TRUE(terrains->getMenuBox()->getCoinsMenuItem()->isVisible());
}

// Every exit of the menus: where it leads and whether it fades.
struct Exit {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A function and not a built scene, because the table is filled before SetUp has started the
    // engine.
    engine::Scene* (*from)();
    const char* button;
    bool (*arrived)();
};

// Turns a scene type into a plain function pointer that fits in the table. It is false throughout
// a fade, since sceneLayer gives null until the change is over.
template <class T>
bool arrivedAt() {
    return sceneLayer<T>() != nullptr;
}

class MenuExitTest : public MenuFlowTest, public ::testing::WithParamInterface<Exit> {};

// The frame counts bracket a fade of 120 frames: the first check comes about 62 frames after the
// tap, when a one-second fade would be over, and the second about 132 frames after it, when two
// seconds have passed. Changing the fade length means changing these counts.
TEST_P(MenuExitTest, LeadsToItsSceneThroughATwoSecondFade) {
    const Exit& exit = GetParam();
    startOn(exit.from);
    engine::Node* before = runningScene();
    tapButton(before, exit.button);
    testsupport::runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isInTransition()) << "a fade is under way";
    testsupport::runFrames(60);
    EXPECT_FALSE(exit.arrived()) << "still fading after one second";
    testsupport::runFrames(70);
    EXPECT_TRUE(exit.arrived());
    EXPECT_NE(runningScene(), before);
}

// The NEXT rows rely on a store without a selection: vehicle 1 and terrain 1 are free, so NEXT
// leaves the screen, whereas on a locked one it would open the dialog and the row would fail.
INSTANTIATE_TEST_SUITE_P(
    Exits, MenuExitTest,
    ::testing::Values(Exit{"VehicleNext", &GameMenu::createScene, "NEXT", &arrivedAt<TerrainMenu>},
                      Exit{"VehicleMenu", &GameMenu::createScene, "MENU", &arrivedAt<MenuGame>},
                      Exit{"VehicleCoins", &GameMenu::createScene, "COINS", &arrivedAt<Coins>},
                      Exit{"TerrainNext", &TerrainMenu::createScene, "NEXT", &arrivedAt<CarSpecification>},
                      Exit{"TerrainBack", &TerrainMenu::createScene, "BACK", &arrivedAt<GameMenu>},
                      Exit{"TerrainCoins", &TerrainMenu::createScene, "COINS", &arrivedAt<Coins>},
                      Exit{"GarageBack", &CarSpecification::createScene, "BACK", &arrivedAt<TerrainMenu>},
                      Exit{"GarageCoins", &CarSpecification::createScene, "COINS", &arrivedAt<Coins>},
                      Exit{"ShopBack", &Coins::createScene, "BACK", &arrivedAt<GameMenu>},
                      Exit{"SecondaryBack", &MenuGame::createScene, "BACK", &arrivedAt<GameMenu>}),
    [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.name); });

TEST_F(MenuFlowTest, DialogCoinsChangesToTheShopAtOnce) {
    // Vehicle 2 is locked, so the tap on NEXT opens the unlock dialog instead of leaving.
    storeInt(storekeys::selectedCar(), 2);
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    tapButton(runningScene(), "NEXT");
    // The search starts at the dialog because the vehicle screen has a COINS button of its own,
    // which fades. From the scene root, findButton could return that one.
    tapButton(garage->getMenuBox(), "COINS");
    testsupport::runFrames(1);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_NE(sceneLayer<Coins>(), nullptr);
}

TEST_F(MenuFlowTest, RepeatedTapsAndCallsNeverQueueASecondSceneChange) {
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    engine::MenuItem* next = findButton(runningScene(), "NEXT");
    ASSERT_NE(next, nullptr);

    // Two taps queued for the same frames, then a direct second call before the change starts.
    auto* view = testsupport::view();
    // Raw touches are sent here because tapButton runs a frame after each tap, which would let the
    // first change start before the second tap arrives.
    view->touchBegan(1, centreOf(next));
    view->touchEnded(1, centreOf(next));
    view->touchBegan(2, centreOf(next));
    view->touchEnded(2, centreOf(next));
    testsupport::runFrames(1);
    engine::Scene* pending = engine::Director::getInstance()->getNextScene();
    // After one frame the change is either pending or already made, so the scene to compare with
    // is taken from whichever place holds it.
    engine::Scene* first = pending ? pending : engine::Director::getInstance()->getRunningScene();
    // Direct calls go past the buttons, so the methods themselves must refuse. coins() leads to
    // another scene than next(), so a wrongly accepted call would replace the pending scene or
    // queue a new one.
    garage->next(nullptr);
    garage->coins(nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->getNextScene() == nullptr ||
                engine::Director::getInstance()->getNextScene() == pending);
    testsupport::runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);

    TerrainMenu* terrains = waitFor<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    engine::Scene* settled = engine::Director::getInstance()->getRunningScene();
    // 200 frames outlast a whole two-second fade, so a second change left in the queue would show
    // by now as a different running scene.
    testsupport::runFrames(200);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), settled);
    EXPECT_EQ(sceneLayer<TerrainMenu>(), terrains);

    // The garage has no listeners to clear; its own guard keeps START to one race.
    terrains->next(nullptr);
    CarSpecification* upgrades = waitFor<CarSpecification>();
    ASSERT_NE(upgrades, nullptr);
    upgrades->back(nullptr);
    engine::Scene* change = engine::Director::getInstance()->getNextScene();
    // No frame runs between these calls, so they meet the change that back() has just requested.
    // Arriving at the terrain screen at the end shows that the first call won.
    upgrades->coins(nullptr);
    upgrades->back(nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), change);
    EXPECT_NE(waitFor<TerrainMenu>(), nullptr);
}

TEST_F(MenuFlowTest, RaceToGameOverAndContinueBackToTheGarageCreditsTheRunOnce) {
    // A balance other than 0 shows that the run's coins are added to it and don't replace it.
    storeInt(storekeys::balance(), 1000);
    startOn(&CarSpecification::createScene);
    tapButton(runningScene(), "START");
    HelloWorld* race = waitFor<HelloWorld>();
    ASSERT_NE(race, nullptr);

    // Drive a few seconds over the seeded track to pick up coins, then let the tank run dry.
    engine::Sprite* pedal = race->getControl()->getAccelPedal();
    ASSERT_NE(pedal, nullptr);
    // The touch stays down for all 400 frames, nearly seven seconds, which keeps the pedal
    // pressed. It must end with the same id 7.
    testsupport::view()->touchBegan(7, centreOf(pedal));
    testsupport::runFrames(400);
    testsupport::view()->touchEnded(7, centreOf(pedal));
    race->getCar()->setFuelLiters(0.5f);
    // Stepping one frame at a time stops at the first frame in which the race is over. The limit
    // of 60 keeps a race that never ends from hanging the test.
    for (int i = 0; i < 60 && !race->isGameOver(); ++i) testsupport::runFrames(1);
    ASSERT_TRUE(race->isGameOver());
    // Copied now because the race object must not be used after CONTINUE has left the scene. The
    // balance already includes these coins before the panel is touched.
    int runCoins = race->getNewCoins();
    EXPECT_GT(runCoins, 0) << "the seeded track has coins within reach of a short drive";
    EXPECT_EQ(balance(), 1000 + runCoins);
    // The best distance is kept by terrain index, so 0 is the first terrain. The fallback -1 makes
    // the check below fail if the race stored nothing.
    int best = storedInt(storekeys::bestDistance(0).c_str(), -1);
    EXPECT_GE(best, 0);

    ASSERT_NE(race->getGameOverPanel(), nullptr);
    engine::Menu* panelMenu = race->getGameOverPanel()->getMenu();
    ASSERT_NE(panelMenu, nullptr);
    ASSERT_FALSE(panelMenu->getChildren().empty());
    // The button is taken by position, not by caption: CONTINUE has to stay the first child of the
    // panel's menu or this tap does something else.
    testsupport::tap(centreOf(panelMenu->getChildren().front()));
    testsupport::runFrames(2);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "leaving a race does not fade";
    CarSpecification* garage = sceneLayer<CarSpecification>();
    ASSERT_NE(garage, nullptr);
    // Gives a late second credit time to show. With 40 coins from the run the balance must stay
    // 1040; paying again would make it 1080.
    testsupport::runFrames(30);
    EXPECT_EQ(balance(), 1000 + runCoins) << "CONTINUE stores nothing more";
    EXPECT_EQ(garage->getCoinsLabel()->getString(), std::to_string(1000 + runCoins));
    EXPECT_EQ(storedInt(storekeys::bestDistance(0).c_str(), -1), best);
}

TEST_F(MenuFlowTest, SecondaryMenuPaysAnyCurrencyAndOtherGamesDoesNothing) {
    storeInt(storekeys::balance(), 1000);
    startOn(&MenuGame::createScene);
    MenuGame* menu = sceneLayer<MenuGame>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCoinsAmountLabel()->getString(), "1000");

    engine::Node* before = runningScene();
    tapButton(before, "OTHER GAMES");
    testsupport::runFrames(5);
    EXPECT_EQ(runningScene(), before);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_EQ(balance(), 1000);

    // This scene ignores the currency name and looks only at success: "Terrain" pays 1000 + 300 =
    // 1300, and the failed "Coins" reward after it adds nothing.
    reward("Terrain", 300, true);
    EXPECT_EQ(balance(), 1300);
    EXPECT_EQ(menu->getCoinsAmountLabel()->getString(), "1300");
    reward("Coins", 300, false);
    EXPECT_EQ(balance(), 1300);
}

TEST_F(MenuFlowTest, VehicleAndTerrainScenesPayOnlyCoinsRewards) {
    startOn(&GameMenu::createScene);
    GameMenu* garage = sceneLayer<GameMenu>();
    ASSERT_NE(garage, nullptr);
    reward("Coins", 500, true);
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(garage->getCoinsAmountLabel()->getString(), "500");
    reward("Coins", 500, false);
    // Refused for its currency although it succeeded, while the reward before it had the right
    // currency but failed. Both conditions must hold on this screen.
    reward("Terrain", 500, true);
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(garage->getCoinsAmountLabel()->getString(), "500");

    garage->next(nullptr);
    TerrainMenu* terrains = waitFor<TerrainMenu>();
    ASSERT_NE(terrains, nullptr);
    EXPECT_EQ(terrains->getCoinsAmountLabel()->getString(), "500");
    // The reward goes to whichever listener is current, by now the terrain screen. It pays 500 +
    // 250 = 750 and refuses "Vehicle", so the label and the store must agree on 750.
    reward("Coins", 250, true);
    reward("Vehicle", 250, true);
    EXPECT_EQ(balance(), 750);
    EXPECT_EQ(terrains->getCoinsAmountLabel()->getString(), "750");
}

}  // namespace
