#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include "StoreKeys.h"
#include "game/RaceFixture.h"

namespace {

// A whole race played by a script of touches at fixed game frames, with the display frames
// coming at `hz` from a fake clock. Game frames run at 60 per second of wall time whatever the
// display does, so every rate must give the same race, to the last bit of the car's position.
struct StepCounter : RaceStepProbe {
    void stepEnded() override { ++steps; }
    uint64_t steps = 0;
};

struct RaceResult {
    int distance = 0;
    int coins = 0;
    b2Vec2 chassis{0, 0};
    float angle = 0;
    uint64_t gameFrames = 0;
    uint64_t raceSteps = 0;
    uint64_t displayFrames = 0;  // as the director counted them
    uint64_t scriptDisplays = 0; // as the script gave them
    double wallSeconds = 0;
};

RaceResult playScripted(double hz) {
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::selectedCar(), 1);
    racefixture::storeInt(storekeys::selectedTerrain(), 1);
    engine::Director* director = engine::Director::getInstance();
    double now = 50.0;
    director->setTimeSource([&] { return now; });
    director->setFixedDeltaTime(false);

    StepCounter counter;
    HelloWorld::setStepProbe(&counter);
    // A stuck car's fast run would bunch the game frames, and the script needs every count.
    HelloWorld::setFastForwardAllowed(false);
    engine::Scene* scene = engine::Scene::create();
    TestRace* race = engine::createAutoreleased<TestRace>();
    scene->addChild(race);
    director->runWithScene(scene);

    // Odd game frames: a 30 Hz display runs two game frames per display frame after the first,
    // so these are the counts every rate passes through.
    const engine::Vec2 accel(400, 40), reverse(80, 40);
    struct Step {
        uint64_t frame;
        int phase;  // 0 began, 1 moved, 2 ended
        engine::Vec2 at;
    };
    const Step script[] = {
        {1, 0, accel},   {241, 2, accel},   {301, 0, reverse}, {331, 1, accel},  // slides across
        {601, 2, accel}, {611, 0, accel},   {2001, 2, accel},
    };
    size_t next = 0;
    uint64_t displays = 0;
    const uint64_t displaysBefore = director->getTotalFrames();
    while (!race->isGameOver() && director->getGameFrames() < 4000) {
        while (next < std::size(script) && director->getGameFrames() >= script[next].frame) {
            EXPECT_EQ(director->getGameFrames(), script[next].frame) << hz << " Hz";
            const Step& s = script[next++];
            if (s.phase == 0) testsupport::view()->touchBegan(1, s.at);
            else if (s.phase == 1) testsupport::view()->touchMoved(1, s.at);
            else testsupport::view()->touchEnded(1, s.at);
        }
        now = 50.0 + double(displays) / hz;
        director->mainLoop();
        ++displays;
    }
    RaceResult r;
    EXPECT_TRUE(race->isGameOver()) << hz << " Hz";
    r.distance = (race->getCar()->getPosition() - 200) / 100;
    r.coins = race->getNewCoins();
    r.chassis = race->getCar()->getBody()->GetPosition();
    r.angle = race->getCar()->getBody()->GetAngle();
    r.gameFrames = director->getGameFrames();
    r.raceSteps = counter.steps;
    r.displayFrames = director->getTotalFrames() - displaysBefore;
    r.scriptDisplays = displays;
    HelloWorld::setStepProbe(nullptr);
    HelloWorld::setFastForwardAllowed(true);
    r.wallSeconds = now - 50.0;
    testsupport::stopHeadless();
    return r;
}

TEST(DisplayRateTest, TheSameTouchesGiveTheSameRaceAtEveryDisplayRate) {
    const RaceResult reference = playScripted(60);
    EXPECT_GT(reference.distance, 3);
    EXPECT_GE(reference.raceSteps, 1002u);
    for (double hz : {60.0, 30.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        const RaceResult r = hz == 60.0 ? reference : playScripted(hz);
        // Every race step takes 1/60 s of wall time at any rate (a tank, 1002 steps, lasts
        // 16.7 s), so the race needs as many display frames as its steps last at this rate.
        // The steps are counted by the race, the display frames by the director, the time by
        // the clock the script drives: three counts that agree only when the rate is kept.
        EXPECT_NEAR(r.wallSeconds, r.raceSteps / 60.0, 0.05);
        EXPECT_EQ(r.displayFrames, r.scriptDisplays);
        EXPECT_NEAR(double(r.displayFrames), r.raceSteps * hz / 60.0, 3 * hz / 60.0);
        std::printf("display %5.1f Hz: %llu display frames, %llu race steps, %.3f s, distance %d m, coins %d, "
                    "chassis (%.6f, %.6f)\n",
                    hz, (unsigned long long)r.displayFrames, (unsigned long long)r.raceSteps, r.wallSeconds,
                    r.distance, r.coins, r.chassis.x, r.chassis.y);
        if (hz == 60.0) continue;
        EXPECT_EQ(r.distance, reference.distance);
        EXPECT_EQ(r.coins, reference.coins);
        EXPECT_EQ(r.chassis.x, reference.chassis.x);
        EXPECT_EQ(r.chassis.y, reference.chassis.y);
        EXPECT_EQ(r.angle, reference.angle);
        EXPECT_EQ(r.raceSteps, reference.raceSteps);
    }
}

}  // namespace
