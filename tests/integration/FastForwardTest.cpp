#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <box2d/box2d.h>

#include "StoreKeys.h"
#include "StuckWatch.h"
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

// Half a turn about the chassis, a little above where it stood: the car falls onto its roof.
void turnOver(HelloWorld* race) {
    const b2Vec2 centre = race->getCar()->getBody()->GetPosition();
    const b2Rot half(b2_pi);
    for (b2Body* b : racefixture::carBodies(race)) {
        const b2Vec2 p = centre + b2Mul(half, b->GetPosition() - centre) + b2Vec2(0, 1.5f);
        b->SetTransform(p, b->GetAngle() + b2_pi);
    }
}

const engine::Vec2 kAccelerator(400, 40);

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

    turnOver(race);
    testsupport::view()->touchBegan(1, kAccelerator);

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
    // A second of waiting to notice, two more at four race frames per picture, then 32.
    EXPECT_LT(fast.displayFrames * 3, waited.displayFrames);
    std::printf("flipped run: %llu pictures (%.1f s at 60 Hz) without fast-forward, %llu (%.1f s) with it; "
                "%llu race frames, distance %d m\n",
                (unsigned long long)waited.displayFrames, waited.displayFrames / 60.0,
                (unsigned long long)fast.displayFrames, fast.displayFrames / 60.0,
                (unsigned long long)fast.raceSteps, fast.distance);
}

// How a car in one of the ways a run can end up (or seem to) is judged, played in a real race
// on the flat start of terrain 1.
struct Situation {
    const char* what;
    bool accelerator;                                   // held from the start
    std::function<void(HelloWorld*)> setUp;             // once, after the first frame
    std::function<void(HelloWorld*, int)> everyFrame;   // before each frame (may be empty)
    bool expectFast;
};

struct Judged {
    int firstFast = -1;  // the frame (after the set-up) the race first fast-forwarded, -1: not in 15 s
    int lastGain = -1;   // the last frame before it in which the car got further than ever
    bool onWheels = false;  // at the end
    bool onPlanks = false;  // at the end, a wheel on a bridge's plank
};

Judged judge(const Situation& s) {
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::selectedCar(), 1);
    TestRace* race = racefixture::startRace(1);
    EXPECT_NE(race, nullptr);
    Judged judged;
    if (!race) return judged;
    race->getCar()->setFuelLiters(1e6f);  // the run must not end on its own here
    s.setUp(race);
    if (s.accelerator) testsupport::view()->touchBegan(1, kAccelerator);
    int farthest = race->getCar()->getPosition();
    for (int i = 0; i < 900 && judged.firstFast < 0; ++i) {
        if (s.everyFrame) s.everyFrame(race, i);
        testsupport::runFrames(1);
        if (race->isFastForwarding()) judged.firstFast = i;
        if (race->getCar()->getPosition() > farthest) {
            farthest = race->getCar()->getPosition();
            judged.lastGain = i;
        }
    }
    judged.onWheels = race->getCar()->standsOnWheels();
    for (const b2ContactEdge* e = race->getCar()->getRearWheelBody()->GetContactList(); e; e = e->next)
        for (b2Body* plank : race->getGround()->getBridgeBodies())
            judged.onPlanks = judged.onPlanks || (e->other == plank && e->contact->IsTouching());
    testsupport::stopHeadless();
    return judged;
}

b2Body* wall(HelloWorld* race, float x, float y) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2Body* body = race->getWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 6.0f);
    body->CreateFixture(&box, 0);
    return body;
}

TEST(FastForwardTest, ARunThatCannotGainDistanceIsShownFastAndOnlyThen) {
    const float startX = 200 / 24.0f;
    const Situation situations[] = {
        {"on its roof, accelerator held", true, turnOver, nullptr, true},
        {"rocking on its roof", true, turnOver,
         [](HelloWorld* race, int i) {
             if (i % 40 == 0) race->getCar()->getBody()->ApplyAngularImpulse((i / 40) % 2 ? 6.0f : -6.0f, true);
         },
         true},
        {"upright against a wall it cannot climb, accelerator held", true,
         [startX](HelloWorld* race) { wall(race, startX + 6, 60); }, nullptr, true},
        {"standing level on a bridge, no pedal", false,
         [](HelloWorld* race) {
             const b2Vec2 at = race->getCar()->getBody()->GetPosition();
             race->getGround()->makeBridge(at.x - 3, at.y + 1, 14);
             racefixture::placeCar(race, 24 * (at.x + 4), 24 * (at.y + 2.5f));
             race->getWorld()->SetGravity(b2Vec2(0, -10));
         },
         nullptr, false},
        {"standing level on the ground, no pedal", false, [](HelloWorld*) {}, nullptr, false},
        {"a long jump", true,
         [](HelloWorld* race) {
             for (b2Body* b : racefixture::carBodies(race)) b->SetLinearVelocity(b2Vec2(12, 16));
         },
         nullptr, false},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        const Judged judged = judge(s);
        if (s.expectFast) {
            // A quiet second after the last gain (the touch of the first frame is the last pedal
            // change), or on landing when the car was still in the air then.
            EXPECT_GE(judged.firstFast, 0);
            EXPECT_GE(judged.firstFast - std::max(judged.lastGain, 0), StuckWatch::kLikelyFrames);
            EXPECT_LT(judged.firstFast - std::max(judged.lastGain, 0), StuckWatch::kQuietFrames);
        } else {
            EXPECT_EQ(judged.firstFast, -1);
        }
        if (!s.accelerator) {
            EXPECT_TRUE(judged.onWheels);
        }
        if (std::string(s.what).find("bridge") != std::string::npos) {
            EXPECT_TRUE(judged.onPlanks);
        }
    }
}

// Pushes the whole car a metre further on: a gain of distance.
void push(HelloWorld* race) {
    for (b2Body* b : racefixture::carBodies(race)) b->SetTransform(b->GetPosition() + b2Vec2(1, 0), b->GetAngle());
}

// Runs pictures until the race fast-forwards; returns how many it took (600 at most).
int picturesUntilFast(HelloWorld* race) {
    int pictures = 0;
    while (!race->isFastForwarding() && pictures < 600) {
        testsupport::runFrames(1);
        ++pictures;
    }
    return pictures;
}

TEST(FastForwardTest, AGainOrAPedalChangeEndsItAtOnceAndTheMarkStaysHalfASecond) {
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::selectedCar(), 1);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    race->getCar()->setFuelLiters(1e6f);
    turnOver(race);
    testsupport::view()->touchBegan(1, kAccelerator);
    engine::Director* director = engine::Director::getInstance();
    Hud* hud = race->getHud();

    // One quiet second (counted from the touch, the car falling onto its roof meanwhile): a
    // little faster; three: full speed.
    const int untilFast = picturesUntilFast(race);
    EXPECT_GE(untilFast, StuckWatch::kLikelyFrames);
    EXPECT_LT(untilFast, StuckWatch::kQuietFrames);
    EXPECT_TRUE(hud->getFastForwardMark()->isVisible());
    int pictures = 0;
    while (director->getFastForward() != HelloWorld::kFastForwardFactor && pictures++ < 100) {
        testsupport::runFrames(1);
        if (director->getFastForward() != HelloWorld::kFastForwardFactor) {
            EXPECT_EQ(director->getFastForward(), HelloWorld::kLikelyStuckFactor);
        }
    }
    const int likelyFrames = StuckWatch::kQuietFrames - StuckWatch::kLikelyFrames;
    EXPECT_NEAR(pictures, likelyFrames / HelloWorld::kLikelyStuckFactor, 2);

    // A gain of distance ends the batch in its first frame; the mark, up for more than half a
    // second by now, goes with it.
    uint64_t before = director->getGameFrames();
    push(race);
    testsupport::runFrames(1);
    EXPECT_FALSE(race->isFastForwarding());
    EXPECT_EQ(director->getGameFrames() - before, 1u);
    EXPECT_FALSE(hud->getFastForwardMark()->isVisible());

    // Fast again a quiet second later; pushed after two pictures: the mark stays until half a
    // second has been shown.
    EXPECT_NEAR(picturesUntilFast(race), StuckWatch::kLikelyFrames, 1);
    testsupport::runFrames(1);
    push(race);
    int shown = 2;
    while (hud->getFastForwardMark()->isVisible() && shown < 100) {
        testsupport::runFrames(1);
        ++shown;
    }
    EXPECT_FALSE(race->isFastForwarding());
    EXPECT_GE(shown, 30);
    EXPECT_LE(shown, 32);

    // Lifting the foot ends it in that picture's first frame.
    picturesUntilFast(race);
    testsupport::runFrames(1);
    ASSERT_EQ(director->getFastForward(), HelloWorld::kLikelyStuckFactor);
    before = director->getGameFrames();
    testsupport::view()->touchEnded(1, kAccelerator);
    testsupport::runFrames(1);
    EXPECT_FALSE(race->isFastForwarding());
    EXPECT_EQ(director->getGameFrames() - before, 1u);
    testsupport::stopHeadless();
}

}  // namespace
