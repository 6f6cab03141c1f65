#include <gtest/gtest.h>
#include <cmath>
#include <vector>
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
    for (double hz : {60.0, 30.0, 90.0, 120.0, 144.0}) {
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

// The car flying at a steady 12 m/s with gravity off, shown at `hz`: how far the camera (the
// terrain node, as drawn) moves from one picture to the next, as mean and spread (standard
// deviation over mean) over two seconds once the zoom has settled.
struct Motion {
    double mean = 0;
    double spread = 0;
};

Motion cameraMotion(double hz, bool interpolation) {
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::selectedCar(), 1);
    engine::Director* director = engine::Director::getInstance();
    TestRace* race = racefixture::startRace(1);
    Motion m;
    if (!race) return m;
    const b2Vec2 at = race->getCar()->getBody()->GetPosition();
    racefixture::placeCar(race, 24 * at.x, 24 * (at.y + 100));
    for (b2Body* b : racefixture::carBodies(race)) b->SetLinearVelocity(b2Vec2(12, 0));
    double now = 20.0;
    director->setTimeSource([&] { return now; });
    director->setFixedDeltaTime(false);
    director->setInterpolation(interpolation);
    engine::Node* ground = race->getGround();
    std::vector<double> steps;
    double last = 0;
    const int warmUp = int(hz * 3), shown = int(hz * 2);
    for (int i = 0; i < warmUp + shown; ++i) {
        now = 20.0 + i / hz;
        director->mainLoop();
        const double x = ground->getDrawnPosition().x * race->getGameLayer()->getScale();
        if (i > warmUp) steps.push_back(last - x);
        last = x;
    }
    double sum = 0, squares = 0;
    for (double d : steps) sum += d;
    m.mean = sum / steps.size();
    for (double d : steps) squares += (d - m.mean) * (d - m.mean);
    m.spread = std::sqrt(squares / steps.size()) / m.mean;
    testsupport::stopHeadless();
    return m;
}

TEST(DisplayRateTest, AFastDisplayShowsEvenMotionBetweenTheGameFrames) {
    for (double hz : {90.0, 144.0}) {
        SCOPED_TRACE(hz);
        const Motion framesOnly = cameraMotion(hz, false);
        const Motion blended = cameraMotion(hz, true);
        std::printf("display %5.1f Hz: camera moves %.3f points a picture, spread %.1f %% drawn at the game frames, "
                    "%.3f points, spread %.1f %% blended\n",
                    hz, framesOnly.mean, 100 * framesOnly.spread, blended.mean, 100 * blended.spread);
        // The same speed on screen either way: 12 m/s is 12 * 24 * 1.1 points a second.
        EXPECT_NEAR(blended.mean * hz, 12 * 24 * 1.1, 3);
        EXPECT_NEAR(framesOnly.mean * hz, 12 * 24 * 1.1, 3);
        EXPECT_LT(blended.spread, 0.10);
        EXPECT_GT(framesOnly.spread, 0.30);  // the judder a display faster than the game shows
    }
}

}  // namespace
