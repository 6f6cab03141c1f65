#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

#include "RaceFixture.h"
#include "Random.h"
#include "ProgressNotice.h"
#include "StoreKeys.h"

namespace {

using racefixture::placeCar;
using racefixture::storedInt;
using racefixture::storeInt;

class HelloWorldTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_F(HelloWorldTest, TerrainIdChoosesBackgroundStyleAndSeed) {
    struct Case {
        int storedId;
        int style;
        bool gradient;
        engine::Color4B first, second;  // colour layer: fill; gradient: top, bottom
        long seed;
    };
    const Case cases[] = {
        {1, 0, false, {178, 255, 255, 255}, {}, 5},
        {2, 1, false, {102, 194, 255, 255}, {}, 5},
        {3, 2, true, {106, 164, 208, 255}, {159, 202, 243, 255}, 5},
        {4, 3, true, {178, 255, 255, 255}, {0, 153, 255, 255}, 100},
        // Only 1-4 are ever stored; anything else plays terrain 1.
        {0, 0, false, {178, 255, 255, 255}, {}, 5},
        {9, 0, false, {178, 255, 255, 255}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedId);
        testsupport::startHeadless();
        TestRace* race = racefixture::startRace(c.storedId);
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(race->getTerrainIndex(), c.style);
        EXPECT_EQ(race->getGround()->getGroundStyle(), c.style);

        engine::Node* background = race->getGameLayer()->getChildren().front();
        if (c.gradient) {
            auto* layer = dynamic_cast<engine::LayerGradient*>(background);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->getTopColor(), c.first);
            EXPECT_EQ(layer->getBottomColor(), c.second);
        } else {
            auto* layer = dynamic_cast<engine::LayerColor*>(background);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->getFillColor(), c.first);
        }

        // The same track as a terrain drawn alone from the seed.
        std::vector<engine::Vec2> racePoints(race->getGround()->getPoints().begin(), race->getGround()->getPoints().end());
        Random generator;
        Random::setSeed(c.seed);
        Ground* alone = Ground::create();
        alone->retain();
        alone->setRandomSource([&generator](int a, int b) { return generator.rand(a, b); });
        alone->setGround(c.style);
        b2World world(b2Vec2(0, -10));
        alone->initWorld(&world);
        std::vector<engine::Vec2> alonePoints(alone->getPoints().begin(), alone->getPoints().end());
        EXPECT_EQ(racePoints, alonePoints);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(race->getGround()->getCoeffs()[k], alone->getCoeffs()[k]) << k;
        alone->release();
    }
}

TEST_F(HelloWorldTest, BuildsItsTreeInOrder) {
    storeInt(storekeys::balance(), 321);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->getControl()->getParent(), race);
    EXPECT_EQ(race->getControl()->getLocalZOrder(), 1000);
    EXPECT_EQ(race->getHud()->getLocalZOrder(), 1001);
    EXPECT_EQ(race->getGround()->getParent(), race->getGameLayer());
    EXPECT_EQ(race->getCar()->getBodySprite()->getParent(), race->getGround());
    EXPECT_EQ(race->getMoney(), 321);
    EXPECT_EQ(race->getHud()->getMoneyLabel()->getString(), "321");
    EXPECT_FALSE(race->isGameOver());
    // In drawing order: gameLayer, pedals, HUD, then the two panels, the game-over panel on top,
    // and above all the (hidden) notice that progress is not being saved.
    const auto& children = race->getChildren();
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[0], race->getGameLayer());
    EXPECT_EQ(children[1], race->getControl());
    EXPECT_EQ(children[2], race->getHud());
    EXPECT_EQ(children[3], race->getHud()->getStageMenu()->getPanel());
    EXPECT_EQ(children[4], race->getGameOverPanel()->getPanel());
    EXPECT_NE(dynamic_cast<ProgressNotice*>(children[5]), nullptr);
    EXPECT_FALSE(children[3]->isVisible());
    EXPECT_FALSE(children[4]->isVisible());
    EXPECT_FALSE(children[5]->isVisible());
}

TEST_F(HelloWorldTest, CoinsAreTestedOnlyWhileTheNewestCoinIsOneTo299PointsAhead) {
    struct Case { int ahead; bool collected; };
    const Case cases[] = {{0, false}, {1, true}, {150, true}, {299, true}, {300, false}, {-10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        testsupport::startHeadless();
        TestRace* race = racefixture::startRace(1);
        ASSERT_NE(race, nullptr);
        Ground* ground = race->getGround();
        // Carried to the first coin group, high above the track, the terrain lays the group.
        placeCar(race, 52 * 24, 200 * 24);
        testsupport::runFrames(10);
        int newest = ground->getLastGenCoinPos();
        ASSERT_GT(newest, 0);
        int idx = ground->getCoinSlot(0);
        ASSERT_GE(idx, 0);

        placeCar(race, newest - c.ahead + 0.25f, 200 * 24);
        testsupport::runFrames(1);
        ASSERT_EQ(race->getCar()->getPosition(), newest - c.ahead);
        ASSERT_EQ(race->getNewCoins(), 0);
        // Put the coin right on the car: only the window decides.
        engine::Sprite* coin = ground->getCoinSprite(idx);
        coin->setPosition(race->getCar()->getBodySprite()->getPosition());
        ASSERT_TRUE(coin->getBoundingBox().intersectsRect(race->getCar()->getBodySprite()->getBoundingBox()));
        testsupport::runFrames(1);
        ASSERT_EQ(ground->getLastGenCoinPos(), newest);
        int value = c.collected ? Ground::coinValue(idx) : 0;
        EXPECT_EQ(race->getNewCoins(), value);
        EXPECT_EQ(race->getMoney(), value);
        EXPECT_EQ(race->getHud()->getMoneyLabel()->getString(), std::to_string(value));
    }
}

TEST_F(HelloWorldTest, RunEndsTheFrameAfterTheFuelWentEmptyAndCreditsTheRun) {
    storeInt(storekeys::balance(), 1000);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    race->setRunCoins(45);
    Car* car = race->getCar();
    int frames = 0;
    while (car->getFuelLiters() > 0 && frames < 1100) {
        testsupport::runFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 1100);
    // The tank went to or below 0 in this frame; the car sets it to exactly 0 in the next one.
    if (car->getFuelLiters() != 0.0f) {
        EXPECT_FALSE(race->isGameOver());
        EXPECT_FALSE(race->getGameOverPanel()->getPanel()->isVisible());
        EXPECT_EQ(storedInt(storekeys::balance(), -1), 1000);
        testsupport::runFrames(1);
    }
    EXPECT_EQ(car->getFuelLiters(), 0.0f);
    EXPECT_TRUE(race->isGameOver());
    EXPECT_TRUE(race->getGameOverPanel()->getPanel()->isVisible());
    EXPECT_EQ(storedInt(storekeys::balance(), -1), 1045);
    int distance = (car->getPosition() - 200) / 100;
    EXPECT_EQ(race->getGameOverPanel()->getDistanceLabel()->getString(), "DISTANCE: " + std::to_string(distance) + " m");
    EXPECT_EQ(race->getGameOverPanel()->getCoinsLabel()->getString(), "COINS: +45");

    // The step is off: nothing moves any more, and the run is not credited again.
    b2Vec2 at = car->getBody()->GetPosition();
    std::string meters = race->getHud()->getMetersLabel()->getString();
    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));
    testsupport::runFrames(30);
    EXPECT_EQ(car->getBody()->GetPosition().x, at.x);
    EXPECT_EQ(car->getBody()->GetPosition().y, at.y);
    EXPECT_EQ(race->getHud()->getMetersLabel()->getString(), meters);
    EXPECT_EQ(storedInt(storekeys::balance(), -1), 1045);
}

TEST_F(HelloWorldTest, SaveGameStoresTheTruncatedDistanceOnlyWhenItBeatsTheBest) {
    struct Case { int stored; bool hasStored; float x; int expected; };
    const int absent = -999;
    const Case cases[] = {
        {0, false, 300.5f, 1},      // x = 300 is the first shown metre
        {0, false, 299.5f, absent}, // 0 does not beat the default 0
        {0, false, 100.5f, absent}, // -1 never beats it either
        {-100, true, 0.5f, -2},     // x = 0: (0 - 200) / 100
        {-100, true, 100.5f, -1},
        {-100, true, 101.5f, 0},    // -99 / 100 truncates toward zero
        {5, true, 700.5f, 5},       // equal: left as it is
        {5, true, 800.5f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        testsupport::startHeadless();
        if (c.hasStored) storeInt(storekeys::bestDistance(0).c_str(), c.stored);
        storeInt(storekeys::balance(), 10);
        TestRace* race = racefixture::startRace(1);
        ASSERT_NE(race, nullptr);
        race->setRunCoins(30);
        placeCar(race, c.x, 100 * 24);
        testsupport::runFrames(1);
        race->saveGame();
        EXPECT_EQ(storedInt(storekeys::bestDistance(0).c_str(), absent), c.expected);
        EXPECT_EQ(storedInt(storekeys::balance(), -1), 40);
        // saving neither ends the run nor stops the step
        EXPECT_FALSE(race->isGameOver());
        EXPECT_FALSE(race->getGameOverPanel()->getPanel()->isVisible());
    }
}

TEST_F(HelloWorldTest, BestDistanceKeyFollowsTheTerrain) {
    storeInt(storekeys::bestDistance(3).c_str(), -50);
    TestRace* race = racefixture::startRace(4);
    ASSERT_NE(race, nullptr);
    placeCar(race, 450.5f, 100 * 24);
    testsupport::runFrames(1);
    race->saveGame();
    EXPECT_EQ(storedInt(storekeys::bestDistance(3).c_str(), 0), 2);
    EXPECT_EQ(storedInt(storekeys::bestDistance(0).c_str(), -7), -7);
}

TEST_F(HelloWorldTest, TheCarsPedalFlagsMirrorThePedalsEveryFrame) {
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    Car* car = race->getCar();
    engine::GLViewHeadless* view = testsupport::view();
    const engine::Vec2 accel(400, 40), reverse(80, 40);
    struct Step {
        const char* what;
        std::function<void()> touch;
        bool accelerating, reversing;
    };
    const Step steps[] = {
        {"finger on the reverse pedal", [&] { view->touchBegan(1, reverse); }, false, true},
        {"slid straight onto the accelerator", [&] { view->touchMoved(1, accel); }, true, false},
        {"a second finger put down on reverse", [&] { view->touchBegan(2, reverse); }, false, true},
        {"both fingers move: both held", [&] { view->touchesPhase(1, {{1, accel}, {2, reverse}}); }, true, true},
        {"back to the accelerator alone", [&] { view->touchesPhase(1, {{1, accel}, {2, engine::Vec2(240, 200)}}); },
         true, false},
        {"lifted", [&] { view->touchEnded(1, accel); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.touch();
        testsupport::runFrames(1);
        EXPECT_EQ(car->isAccelerating(), step.accelerating);
        EXPECT_EQ(car->isReversing(), step.reversing);
    }

    // Sliding from reverse to the accelerator without a frame in between drives forward.
    view->touchBegan(3, reverse);
    testsupport::runFrames(1);
    view->touchMoved(3, accel);
    testsupport::runFrames(60);
    EXPECT_LT(car->getMotorSpeed(), -20.0f);  // the forward ramp, about -22 after 60 frames
    EXPECT_LT(car->getRearWheelJoint()->GetMotorSpeed(), -20.0f);
}

TEST_F(HelloWorldTest, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
    const int most = 2147483647;
    storeInt(storekeys::balance(), most - 1);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->getMoney(), most - 1);
    // A coin picked up puts the HUD figure past the largest int: it stops there.
    Ground* ground = race->getGround();
    placeCar(race, 52 * 24, 200 * 24);
    testsupport::runFrames(10);
    const int newest = ground->getLastGenCoinPos();
    const int idx = ground->getCoinSlot(0);
    ASSERT_GE(idx, 0);
    placeCar(race, newest - 150 + 0.25f, 200 * 24);
    testsupport::runFrames(1);
    ground->getCoinSprite(idx)->setPosition(race->getCar()->getBodySprite()->getPosition());
    testsupport::runFrames(1);
    ASSERT_EQ(race->getNewCoins(), Ground::coinValue(idx));
    EXPECT_EQ(race->getMoney(), most);
    race->getHud()->applyLabels();
    EXPECT_EQ(race->getHud()->getMoneyLabel()->getString(), "2147483647");
    // Credited to the balance, the run's coins stop there too, and again on a second credit.
    race->saveGame();
    EXPECT_EQ(storedInt(storekeys::balance(), 0), most);
    race->setRunCoins(most);
    race->saveGame();
    EXPECT_EQ(storedInt(storekeys::balance(), 0), most);
}

// Terrain 2 hangs a bridge of 14 planks over x = 4602.5 ... 4616.5 m whose countdown runs out
// 21 points after it. The car is carried along the track (gravity off, fuel kept up) to 10 m
// past the bridge, where the bridge has left the view but the car may still reverse 20 m back:
// set down there, over the pit, it must land on the planks. Carried on until the bridge lies
// behind the reverse limit, the bridge goes.
TEST_F(HelloWorldTest, ABridgeStaysUntilTheCarCanNoLongerReverseOntoIt) {
    TestRace* race = racefixture::startRace(2);
    ASSERT_NE(race, nullptr);
    Ground* ground = race->getGround();
    Car* car = race->getCar();
    auto surfaceAt = [ground](float metres) {  // drawn height of the point at x, in node points
        const auto& points = ground->getPoints();
        const int i = int(metres) - int(points.front().x / 24.0f);
        return points[std::max(0, std::min(i, int(points.size()) - 1))].y;
    };
    auto carryTo = [&](float from, float to) {
        for (float x = from; x < to; x += 0.8f) {
            placeCar(race, 24.0f * x, surfaceAt(x) + 72.0f);
            car->refilFuel();
            testsupport::runFrames(1);
        }
    };

    carryTo(9.0f, 4600.0f);
    ASSERT_TRUE(ground->hasBridge());
    const float bridgeStart = ground->getBridgeBodies().front()->GetPosition().x - 0.5f;
    const float bridgeEnd = ground->getBridgeBodies().back()->GetPosition().x + 0.5f;
    ASSERT_NEAR(bridgeStart, 4602.5f, 0.1f);
    carryTo(4600.0f, bridgeEnd + 10.0f);
    ASSERT_GT(-ground->getPositionX(), 24.0f * bridgeEnd) << "the bridge is still in view";
    ASSERT_LT(car->getReverseLimit(), bridgeEnd);
    EXPECT_TRUE(ground->hasBridge()) << "torn down while the car can still reverse onto it";

    // Where reversing may take the car: over the middle of the pit, with gravity back on.
    const float over = (bridgeStart + bridgeEnd) / 2.0f;
    const float deckY = (surfaceAt(bridgeEnd + 1.0f) - 192.0f) / 24.0f + 8.0f;  // world metres
    placeCar(race, 24.0f * over, 24.0f * (deckY + 1.5f));
    race->getWorld()->SetGravity(b2Vec2(0, -10));
    float lowest = car->getBody()->GetPosition().y;
    for (int frame = 0; frame < 180; ++frame) {
        car->refilFuel();
        testsupport::runFrames(1);
        lowest = std::min(lowest, car->getBody()->GetPosition().y);
    }
    // The pit's bottom lies 14 m under the deck: the car stays up on the planks.
    EXPECT_GT(lowest, deckY - 3.0f);
    EXPECT_TRUE(ground->hasBridge());

    // Once the bridge lies behind the reverse limit (and out of view) it goes.
    carryTo(bridgeEnd + 10.0f, bridgeEnd + 40.0f);
    EXPECT_GT(car->getReverseLimit(), bridgeEnd + Ground::kReverseReachSlack);
    EXPECT_FALSE(ground->hasBridge());
}

}  // namespace
