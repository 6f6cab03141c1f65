#include <gtest/gtest.h>
#include <cmath>
#include <string>

#include "BestFlag.h"
#include "engine/render/FrameCapture.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

class BestFlagRenderTest : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override { testsupport::stopHeadless(); }
};

// With a best stored for the terrain, the flag stands where a run of that distance ends: the
// car, driven there with the accelerator held, passes the flag's post with its body sprite
// sitting on the same ground the post stands on. Two distances: one on the stretch laid at the
// start, one on track laid while driving.
TEST_P(BestFlagRenderTest, StandsOnTheTrackAtTheStoredBest) {
    const int terrain = std::get<0>(GetParam());
    const int best = std::get<1>(GetParam());
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    racefixture::storeInt(storekeys::bestDistance(terrain - 1).c_str(), best);
    // A vehicle that climbs every terrain's first hills: vehicle 30 at level 10.
    racefixture::selectVehicle(30, 10);
    TestRace* race = racefixture::startRace(terrain);
    ASSERT_NE(race, nullptr);
    BestFlag* flag = race->getBestFlag();
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->exists());
    EXPECT_FLOAT_EQ(flag->getX(), 200.0f + 100.0f * best);

    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));
    bool seenOnScreen = false;
    float carYAtFlag = NAN;
    for (int frame = 0; frame < 4000 && std::isnan(carYAtFlag); ++frame) {
        race->getCar()->refilFuel();
        const float before = race->getCar()->getBodySprite()->getPositionX();
        const engine::Vec2 foot = flag->getSprite()->convertToWorldSpace(engine::Vec2(0, 0));
        const bool inView = flag->isPlaced() && foot.x > 280 && foot.x < 400;
        // Only the frame that shows the flag well is read back; the rest are plain steps.
        testsupport::Frame picture;
        if (inView && !seenOnScreen) picture = testsupport::drawFrame();
        else testsupport::runFrames(1);
        const float after = race->getCar()->getBodySprite()->getPositionX();
        if (!flag->isPlaced()) continue;
        ASSERT_TRUE(flag->getSprite()->isVisible());
        if (!picture.empty()) {
            seenOnScreen = true;
            engine::writePNG(testsupport::testOutputDir() + "/best-flag-terrain" + std::to_string(terrain) + "-" +
                                 std::to_string(best) + ".png",
                             picture.width, picture.height, picture.rgba);
        }
        if (before < flag->getX() && after >= flag->getX()) carYAtFlag = race->getCar()->getBodySprite()->getPositionY();
    }
    testsupport::view()->touchEnded(1, engine::Vec2(400, 40));
    EXPECT_TRUE(seenOnScreen) << "the flag never came into view";
    ASSERT_FALSE(std::isnan(carYAtFlag)) << "the car never reached the flag";
    // The body sprite's centre rides a wheel's height or so above the ground under it.
    const float height = carYAtFlag - flag->getSprite()->getPositionY();
    EXPECT_GT(height, 0.0f);
    EXPECT_LT(height, 60.0f);
    // Passing it leaves it where it was.
    const engine::Vec2 at = flag->getSprite()->getPosition();
    testsupport::runFrames(30);
    EXPECT_EQ(flag->getSprite()->getPosition().x, at.x);
    EXPECT_EQ(flag->getSprite()->getPosition().y, at.y);
}

INSTANTIATE_TEST_SUITE_P(Terrains, BestFlagRenderTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Values(4, 25)));

TEST(BestFlagTest, NoBestNoFlag) {
    testsupport::startHeadless(false);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->getBestFlag(), nullptr);
    EXPECT_FALSE(race->getBestFlag()->exists());
    testsupport::runFrames(10);
    EXPECT_FALSE(race->getBestFlag()->isPlaced());
    testsupport::stopHeadless();
}

}  // namespace
