/*
 * Feeds a FlipWatch frame by frame with a car's angle, the slope under it, its speed and its spin,
 * and checks on which frame it reports the car stuck. The second test checks slopeAt, which works
 * out such a slope from surface points.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "FlipWatch.h"

TEST(FlipWatchTest, OnlyACarTurnedOverAndStillForTwoSecondsIsStuck) {
    struct Case {
        const char* what;
        float angle, slope, speed, spin;
        bool stuck;
    };
    const float pi = float(M_PI);
    // The angle counts relative to the slope and modulo a full turn: -pi/2 + 4 pi is still a car
    // on its side, while 1.3 on a slope of 0.5 leans by 0.8 and is not stuck.
    const Case cases[] = {
        {"on its roof, still", pi, 0, 0, 0, true},
        {"on its side, still", pi / 2, 0, 0.1f, 0.1f, true},
        {"on its side, measured the other way round", -pi / 2 + 4 * pi, 0, 0, 0, true},
        {"upright on a steep hill, still", 0.6f, 0.6f, 0, 0, false},
        {"tilted back on a slope but on its wheels", 1.3f, 0.5f, 0, 0, false},
        {"on its roof, sliding", pi, 0, 2.0f, 0, false},
        {"on its roof, rocking", pi, 0, 0, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlipWatch watch;
        // Even a stuck case answers false until call number kRestFrames, then keeps its answer.
        for (int i = 0; i < FlipWatch::kRestFrames - 1; ++i) EXPECT_FALSE(watch.update(c.angle, c.slope, c.speed, c.spin));
        EXPECT_EQ(watch.update(c.angle, c.slope, c.speed, c.spin), c.stuck);
        EXPECT_EQ(watch.update(c.angle, c.slope, c.speed, c.spin), c.stuck);
    }
    // Stuck, then moved: fast no longer, and two more seconds of stillness before it is again.
    FlipWatch watch;
    for (int i = 0; i < FlipWatch::kRestFrames; ++i) watch.update(pi, 0, 0, 0);
    ASSERT_TRUE(watch.isStuck());
    EXPECT_FALSE(watch.update(pi, 0, 3.0f, 0));
    EXPECT_FALSE(watch.update(pi, 0, 0, 0));
    EXPECT_EQ(watch.getRestingFrames(), 1);
}

TEST(FlipWatchTest, TheSlopeComesFromTheSurfacePointsAroundX) {
    // A flat metre, then a 45-degree one (24 points across, 24 up), in terrain-node points.
    const TrackPoints points = {{0, 100}, {24, 100}, {48, 124}, {72, 124}};
    EXPECT_FLOAT_EQ(FlipWatch::slopeAt(points, 12), 0);
    // Between x = 24 and 48 the rise is 24 over a run of 24, and atan(1) is pi / 4.
    EXPECT_NEAR(FlipWatch::slopeAt(points, 30), float(M_PI) / 4, 1e-6);
    EXPECT_FLOAT_EQ(FlipWatch::slopeAt(points, 60), 0);
    EXPECT_FLOAT_EQ(FlipWatch::slopeAt(points, -5), 0);   // behind the streamed window
    EXPECT_FLOAT_EQ(FlipWatch::slopeAt(points, 500), 0);  // ahead of it
    EXPECT_FLOAT_EQ(FlipWatch::slopeAt({}, 10), 0);
}
