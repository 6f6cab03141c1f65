#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/app/FrameClock.h"

using engine::FrameClock;

namespace {

// Game frames handed out over `seconds` of display frames at `hz`, the largest count given to
// one display frame, and how many display frames got none.
struct Played {
    unsigned long long frames = 0;
    int most = 0;
    int empty = 0;
};

Played play(FrameClock& clock, double hz, double seconds, double start = 1000.0) {
    Played p;
    const long displays = std::lround(seconds * hz);
    for (long i = 0; i <= displays; ++i) {
        int n = clock.advance(start + i / hz);
        p.frames += n;
        p.most = std::max(p.most, n);
        if (n == 0) ++p.empty;
    }
    return p;
}

}  // namespace

TEST(FrameClockTest, SixtyGameFramesPerSecondAtEveryDisplayRate) {
    struct Case {
        double hz;
        int most;       // game frames a single display frame may get
        bool someEmpty; // display frames that share a game frame with the one before
    };
    const Case cases[] = {{30, 2, false}, {50, 2, false}, {60, 1, false}, {75, 1, true},
                          {90, 1, true},  {120, 1, true}, {144, 1, true}, {240, 1, true}};
    for (const Case& c : cases) {
        FrameClock clock;
        Played p = play(clock, c.hz, 100.0);
        // The first display frame runs a frame at once; then 60 per second exactly.
        EXPECT_NEAR(double(p.frames), 6001.0, 1.0) << c.hz << " Hz";
        EXPECT_EQ(p.most, c.most) << c.hz << " Hz";
        EXPECT_EQ(p.empty > 0, c.someEmpty) << c.hz << " Hz";
    }
}

TEST(FrameClockTest, ADisplayAtTheGameRateWithJitterGetsOneFramePerDisplayFrame) {
    FrameClock clock;
    double t = 5.0;
    unsigned long long total = 0;
    for (int i = 0; i < 6000; ++i) {
        // +-15 % around 1/60 s, alternating, so the average stays 60 Hz.
        t += (1.0 / 60) * (i % 2 ? 1.15 : 0.85);
        int n = clock.advance(t);
        EXPECT_EQ(n, 1) << "display frame " << i;
        total += n;
    }
    EXPECT_EQ(total, 6000u);
}

TEST(FrameClockTest, ALateFrameCatchesUpAFewFramesThenTimeSlips) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(10.0), 1);
    EXPECT_EQ(clock.advance(10.0 + 3.0 / 60), 3);   // three frames late: all caught up
    EXPECT_EQ(clock.advance(10.0 + 3.0 / 60 + 2.0), FrameClock::kDefaultMaxCatchUp);  // a stall
    EXPECT_NEAR(clock.getDroppedSeconds(), 2.0 - FrameClock::kDefaultMaxCatchUp / 60.0, 1e-9);
    // No backlog is left over: the next display frame on time gets one frame, not a burst.
    EXPECT_EQ(clock.advance(10.0 + 3.0 / 60 + 2.0 + 1.0 / 60), 1);
}

TEST(FrameClockTest, TimeThatStandsStillOrGoesBackIsNoTimeAndRestartRunsAFrameAtOnce) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(1.0), 1);
    EXPECT_EQ(clock.advance(1.0), 0);
    EXPECT_EQ(clock.advance(0.5), 0);                                    // backwards
    EXPECT_EQ(clock.advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clock.advance(0.5 + 1.0 / 60), 1);                         // counts from 0.5
    clock.restart();
    EXPECT_EQ(clock.advance(500.0), 1);                                  // a pause is not frame time
    EXPECT_EQ(clock.advance(500.0 + 1.0 / 60), 1);
}

TEST(FrameClockTest, ARestHandsOutItsFramesAsSkippedAndTheFrameAfterItRunsOne) {
    // At 60 Hz with a rest from 1/60 s to 10 s: the same frames in all as without it.
    for (double wake : {10.0, 10.0 + 0.3 / 60, 1.0 / 60 + 1.0 / 60, 1.0 / 60 + 0.5 / 60}) {
        SCOPED_TRACE(wake);
        FrameClock clock, plain;
        EXPECT_EQ(clock.advance(0.0), 1);
        EXPECT_EQ(clock.advance(1.0 / 60), 1);
        unsigned long long total = 2 + clock.skipTo(wake);
        total += unsigned(clock.advance(wake));
        unsigned long long expected = 0;
        for (double t = 0; t <= wake + 1e-9; t += 1.0 / 60) expected += unsigned(plain.advance(t));
        expected += unsigned(plain.advance(wake));
        EXPECT_EQ(total, expected);
        EXPECT_EQ(clock.getFramesDue(), expected);
        EXPECT_EQ(clock.advance(wake + 1.0 / 60), 1);  // and on at one a frame
    }
    FrameClock fresh;
    EXPECT_EQ(fresh.skipTo(5.0), 0u);  // nothing before the first frame
    EXPECT_EQ(fresh.advance(5.0), 1);
}
