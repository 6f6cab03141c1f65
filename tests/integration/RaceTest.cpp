#include <gtest/gtest.h>
#include <sstream>

#include "CarSpecification.h"
#include "GameOver.h"
#include "Hud.h"
#include "StoreKeys.h"
#include "game/RaceFixture.h"

namespace {

// A whole race as a player drives it: the accelerator held from the start until the tank is
// empty, then CONTINUE. What counts is what the store holds afterwards.
TEST(RaceTest, HoldingTheAcceleratorToGameOverStoresTheRun) {
    const struct { int terrain; int stored; } cases[] = {{1, 0}, {3, 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terrain);
        testsupport::startHeadless();
        const std::string key = storekeys::bestDistance(c.terrain - 1);
        racefixture::storeInt(storekeys::balance(), 250);
        if (c.stored) racefixture::storeInt(key.c_str(), c.stored);
        racefixture::storeInt(storekeys::selectedCar(), 1);

        TestRace* race = racefixture::startRace(c.terrain);
        ASSERT_NE(race, nullptr);
        testsupport::view()->touchBegan(1, engine::Vec2(400, 40));
        engine::Director* director = engine::Director::getInstance();
        const uint64_t start = director->getGameFrames();
        while (!race->isGameOver() && director->getGameFrames() - start < 5000) testsupport::runFrames(1);
        ASSERT_TRUE(race->isGameOver());
        // A full tank lasts about 1000 frames, whatever is driven (a car left lying on its roof
        // runs them faster than one per picture).
        EXPECT_GT(director->getGameFrames() - start, 1000u);

        int distance = (race->getCar()->getPosition() - 200) / 100;
        EXPECT_GT(distance, 3) << "the car drove forward";
        EXPECT_GE(race->getHud()->getMaxMeters(), distance);
        EXPECT_EQ(racefixture::storedInt(key.c_str(), -1), c.stored ? c.stored : distance);
        EXPECT_EQ(racefixture::storedInt(storekeys::balance(), -1), 250 + race->getNewCoins());
        EXPECT_EQ(race->getMoney(), 250 + race->getNewCoins());
        EXPECT_EQ(race->getGameOverPanel()->getDistanceLabel()->getString(),
                  "DISTANCE: " + std::to_string(distance) + " m");
        EXPECT_EQ(race->getGameOverPanel()->getCoinsLabel()->getString(),
                  "COINS: +" + std::to_string(race->getNewCoins()));
        int balance = racefixture::storedInt(storekeys::balance(), -1);

        testsupport::view()->touchEnded(1, engine::Vec2(400, 40));
        testsupport::tap(race->getGameOverPanel()->getPanel()->convertToWorldSpace(engine::Vec2(75, 28.5f)));
        testsupport::runFrames(1);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_NE(dynamic_cast<CarSpecification*>(scene->getChildren().front()), nullptr);
        EXPECT_EQ(racefixture::storedInt(storekeys::balance(), -1), balance);
        testsupport::stopHeadless();
    }
}

}  // namespace
