#include <gtest/gtest.h>
#include <cmath>
#include <box2d/box2d.h>

#include "StoreKeys.h"
#include "game/RaceFixture.h"

namespace {

struct FlippedRun {
    int distance = 0;
    int coins = 0;
    float fuel = -1;
    b2Vec2 chassis{0, 0};
    uint64_t displayFrames = 0;
    uint64_t raceSteps = 0;
    bool markSeen = false;
    bool markAtEnd = true;
    int factorAfterEnd = 0;
};

struct StepCounter : RaceStepProbe {
    void stepEnded() override { ++steps; }
    uint64_t steps = 0;
};

// A race whose car is turned onto its roof on the flat start, accelerator held all along: it
// can only wait for the fuel to run out. Called inside ASSERT_NO_FATAL_FAILURE.
void playFlipped(bool fastForward, FlippedRun& run) {
    testsupport::startHeadless();
    HelloWorld::setFastForwardAllowed(fastForward);
    StepCounter counter;
    HelloWorld::setStepProbe(&counter);
    // However the function is left, the race's hooks go before the counter does.
    struct Restore {
        ~Restore() {
            HelloWorld::setStepProbe(nullptr);
            HelloWorld::setFastForwardAllowed(true);
            testsupport::stopHeadless();
        }
    } restore;
    racefixture::storeInt(storekeys::selectedCar(), 1);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    race->setRunCoins(7);

    // Half a turn about the chassis, a little above where it stood.
    const b2Vec2 centre = race->getCar()->getBody()->GetPosition();
    const b2Rot half(b2_pi);
    for (b2Body* b : racefixture::carBodies(race)) {
        const b2Vec2 p = centre + b2Mul(half, b->GetPosition() - centre) + b2Vec2(0, 1.5f);
        b->SetTransform(p, b->GetAngle() + b2_pi);
    }
    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));

    engine::Director* director = engine::Director::getInstance();
    const uint64_t startDisplays = director->getTotalFrames();
    while (!race->isGameOver() && director->getTotalFrames() - startDisplays < 3000) {
        testsupport::runFrames(1);
        run.markSeen = run.markSeen || race->getHud()->getFastForwardMark()->isVisible();
    }
    EXPECT_TRUE(race->isGameOver());
    run.distance = (race->getCar()->getPosition() - 200) / 100;
    run.coins = race->getNewCoins();
    run.fuel = race->getCar()->getFuelLiters();
    run.chassis = race->getCar()->getBody()->GetPosition();
    run.displayFrames = director->getTotalFrames() - startDisplays;
    run.raceSteps = counter.steps;
    run.markAtEnd = race->getHud()->getFastForwardMark()->isVisible();
    // What follows the run (the panel, the next race) runs at normal speed again.
    testsupport::runFrames(1);
    run.factorAfterEnd = director->getFastForward();
    // Really on its roof at the end.
    EXPECT_GT(std::fabs(std::remainder(race->getCar()->getBody()->GetAngle(), 2 * b2_pi)), 2.0f);
}

TEST(FastForwardTest, AFlippedCarsRunEndsAsWithoutFastForwardInAFractionOfThePictures) {
    FlippedRun waited, fast;
    ASSERT_NO_FATAL_FAILURE(playFlipped(false, waited));
    ASSERT_NO_FATAL_FAILURE(playFlipped(true, fast));
    EXPECT_EQ(fast.distance, waited.distance);
    EXPECT_EQ(fast.coins, waited.coins);
    EXPECT_EQ(fast.fuel, 0.0f);
    EXPECT_EQ(fast.chassis.x, waited.chassis.x);
    EXPECT_EQ(fast.chassis.y, waited.chassis.y);
    EXPECT_EQ(fast.raceSteps, waited.raceSteps);
    EXPECT_FALSE(waited.markSeen);
    EXPECT_TRUE(fast.markSeen);
    EXPECT_FALSE(fast.markAtEnd);  // the run is over: nothing is fast any more
    EXPECT_EQ(fast.factorAfterEnd, 1);
    // About two seconds of waiting to notice, then eight race frames per picture.
    EXPECT_LT(fast.displayFrames * 3, waited.displayFrames);
    std::printf("flipped run: %llu pictures (%.1f s at 60 Hz) without fast-forward, %llu (%.1f s) with it; "
                "%llu race frames, distance %d m\n",
                (unsigned long long)waited.displayFrames, waited.displayFrames / 60.0,
                (unsigned long long)fast.displayFrames, fast.displayFrames / 60.0,
                (unsigned long long)fast.raceSteps, fast.distance);
}

}  // namespace
