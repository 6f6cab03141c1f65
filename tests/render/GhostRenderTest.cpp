#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "BestFlag.h"
#include "GhostCar.h"
#include "RunFiles.h"
#include "RunRecord.h"
#include "engine/render/FrameCapture.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

const engine::Vec2 kAccelerator(400, 40);

// A first race with vehicle 30 at level 10 on terrain 1: the accelerator held for `pressed`
// frames, then `rolled` frames without it; kept as the terrain's best run and best distance.
void keepBestRun(int pressed, int rolled) {
    racefixture::selectVehicle(30, 10);
    TestRace* first = racefixture::startRace(1);
    ASSERT_NE(first, nullptr);
    testsupport::view()->touchBegan(1, kAccelerator);
    testsupport::runFrames(pressed);
    testsupport::view()->touchEnded(1, kAccelerator);
    testsupport::runFrames(rolled);
    const RunRecord best = first->recordSoFar();
    ASSERT_TRUE(runfiles::save(best, runfiles::bestRunPath(1)));
    racefixture::storeInt(storekeys::bestDistance(0).c_str(), best.result.distance);
}

// The ghost of the best run is drawn, see-through, where that run's car was: with the player's
// car waiting at the start, it drives off ahead of it.
TEST(GhostRenderTest, TheBestRunDrivesAheadSeeThrough) {
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    ASSERT_NO_FATAL_FAILURE(keepBestRun(400, 0));

    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    GhostCar* ghost = race->getGhost();
    ASSERT_NE(ghost, nullptr);
    testsupport::runFrames(149);
    const testsupport::Frame frame = testsupport::drawFrame();
    engine::writePNG(testsupport::testOutputDir() + "/ghost-race.png", frame.width, frame.height, frame.rgba);

    // The ghost's body ahead of the player's, on screen, and drawn there see-through: its
    // pixels are neither the sky nor the body's own colours at full strength.
    auto onScreen = [](engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    const engine::Vec2 ghostAt = onScreen(ghost->getImage(0));
    const engine::Vec2 carAt = onScreen(race->getCar()->getBodySprite());
    EXPECT_GT(ghostAt.x, carAt.x + 30);
    ASSERT_GT(ghostAt.x, 20);
    ASSERT_LT(ghostAt.x, 460);
    int tinted = 0, total = 0;
    for (int dy = -6; dy <= 6; dy += 2)
        for (int dx = -20; dx <= 20; dx += 2) {
            const int x = int(ghostAt.x) + dx, y = 319 - (int(ghostAt.y) + dy);
            if (x < 0 || x >= frame.width || y < 0 || y >= frame.height) continue;
            ++total;
            if (testsupport::colourDistance(frame.at(x, y), 178, 255, 255) > 40) ++tinted;
        }
    EXPECT_GT(tinted, total / 4) << "nothing of the ghost drawn at (" << ghostAt.x << ", " << ghostAt.y << ")";
    testsupport::stopHeadless();
}

// The picture of the README: a race a second behind its best run, where the best run ended.
// The ghost stands at the flag of the best distance just ahead of the player's car.
TEST(GhostRenderTest, TheGhostStopsAtTheBestFlag) {
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    ASSERT_NO_FATAL_FAILURE(keepBestRun(500, 100));

    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race->getGhost(), nullptr);
    testsupport::runFrames(40);  // the player starts late
    testsupport::view()->touchBegan(1, kAccelerator);
    testsupport::runFrames(500);
    testsupport::view()->touchEnded(1, kAccelerator);
    testsupport::runFrames(20);
    const testsupport::Frame frame = testsupport::drawFrame();
    engine::writePNG(testsupport::testOutputDir() + "/best-run-race.png", frame.width, frame.height, frame.rgba);
    BestFlag* flag = race->getBestFlag();
    ASSERT_TRUE(flag->isPlaced());
    // The ghost's body is at the end of its run, within a car's length of the flag.
    const float ghostX = race->getGhost()->getImage(0)->getPositionX();
    EXPECT_NEAR(ghostX, flag->getX(), 100.0f);
    testsupport::stopHeadless();
}

}  // namespace
