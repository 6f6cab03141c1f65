#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "StuckWatch.h"

namespace {

const int kAccel = 1, kReverse = 2;

struct Frame {
    int x;
    int pedals;
    bool waiting;
};

// The first frame (from 0) at which the watch says stuck, or -1 within `frames`.
int firstStuck(const std::function<Frame(int)>& trace, int frames) {
    StuckWatch watch;
    for (int i = 0; i < frames; ++i) {
        const Frame f = trace(i);
        if (watch.update(f.x, f.pedals, f.waiting)) return i;
    }
    return -1;
}

}  // namespace

TEST(StuckWatchTest, ThreeSecondsWithoutProgressAndWithTheSamePedalsStartTheFastRun) {
    const int quiet = StuckWatch::kQuietFrames;
    struct Case {
        const char* what;
        std::function<Frame(int)> trace;
        int stuckAt;  // -1: never within 20 s
    };
    const Case cases[] = {
        // Drove to x 5000 in the first second, then lies there.
        {"on its roof, accelerator held", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000, kAccel, false}; },
         59 + quiet},
        {"on its roof, no pedal", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000, 0, false}; }, 59 + quiet},
        // Rocking: the body swings 30 points back and forth, never past where it came to.
        {"rocking on its roof",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - int(15 + 15 * std::cos(i * 0.3)), kAccel, false}; },
         59 + quiet},
        // Tumbling down into a pit and rolling about on its floor, behind the pit's edge.
        {"tumbling in a pit",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 4900 - int(80 * std::fabs(std::sin(i * 0.05))), kAccel, false}; },
         59 + quiet},
        // Nose-down in a dip, accelerator held: the wheels spin, the body jerks back and forth.
        {"wedged in a dip", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - (i % 7), kAccel, false}; },
         59 + quiet},
        // On its wheels before a climb it cannot make: up and back down again and again.
        {"upright against a hill, accelerator held",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - int(40 * std::fabs(std::sin(i * 0.02))), kAccel, false}; },
         59 + quiet},
        {"level on its wheels (on a bridge), no pedal", [](int i) { return Frame{5000, 0, true}; }, -1},
        // A long jump: four seconds in the air with the accelerator held, always further on.
        {"a long jump", [](int i) { return Frame{5000 + 7 * i, kAccel, false}; }, -1},
        {"a slow climb, a point every 20 frames", [](int i) { return Frame{5000 + i / 20, kAccel, false}; }, -1},
        // A player who lets go and presses again now and then is not waiting for the end.
        {"pedal changed every 2 s", [](int i) { return Frame{5000, (i / 120) % 2 ? kAccel : kReverse, false}; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstStuck(c.trace, 1200), c.stuckAt);
    }
}

TEST(StuckWatchTest, APedalChangeOrAnyGainEndsItAtOnceAndThreeQuietSecondsStartItAgain) {
    StuckWatch watch;
    watch.update(100, kAccel, false);  // the first frame sets the marks
    for (int i = 0; i < StuckWatch::kQuietFrames; ++i) watch.update(100, kAccel, false);
    ASSERT_TRUE(watch.isStuck());
    EXPECT_FALSE(watch.update(100, 0, false));  // foot off
    EXPECT_EQ(watch.getQuietFrames(), 0);
    for (int i = 0; i < StuckWatch::kQuietFrames - 1; ++i) EXPECT_FALSE(watch.update(100, 0, false));
    EXPECT_TRUE(watch.update(100, 0, false));
    EXPECT_FALSE(watch.update(101, 0, false));  // one point further than ever
    EXPECT_EQ(watch.getFarthest(), 101);
    EXPECT_FALSE(watch.update(90, 0, false));   // rolling back is no progress...
    EXPECT_EQ(watch.getQuietFrames(), 1);       // ...but no reason to start again either
    // Stuck, then the car comes to stand level on its wheels with no pedal: the player waits.
    for (int i = 0; i < StuckWatch::kQuietFrames; ++i) watch.update(90, 0, false);
    ASSERT_TRUE(watch.isStuck());
    EXPECT_FALSE(watch.update(90, 0, true));
}
