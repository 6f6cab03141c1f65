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
    bool airborne = false;
};

// The first frame (from 0) at which the watch reaches `stage`, or -1 within `frames`.
int firstAt(StuckWatch::Stage stage, const std::function<Frame(int)>& trace, int frames) {
    StuckWatch watch;
    for (int i = 0; i < frames; ++i) {
        const Frame f = trace(i);
        if (watch.update(f.x, f.pedals, f.waiting, f.airborne) == stage) return i;
    }
    return -1;
}

}  // namespace

TEST(StuckWatchTest, QuietSecondsWithoutProgressAndWithTheSamePedalsStartTheFastRun) {
    struct Case {
        const char* what;
        std::function<Frame(int)> trace;
        int likely, sure;  // the first frames of each stage; -1: never within 20 s
    };
    // Most cases got furthest at frame 59.
    const int likely = 59 + StuckWatch::kLikelyFrames, sure = 59 + StuckWatch::kQuietFrames;
    const Case cases[] = {
        // Drove to x 5000 in the first second, then lies there.
        {"on its roof, accelerator held", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000, kAccel, false}; },
         likely, sure},
        {"on its roof, no pedal", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000, 0, false}; }, likely, sure},
        // Rocking: the body swings 30 points back and forth, never past where it came to.
        {"rocking on its roof",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - int(15 + 15 * std::cos(i * 0.3)), kAccel, false}; },
         likely, sure},
        // Tumbling down into a pit and rolling about on its floor, behind the pit's edge.
        {"tumbling in a pit",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 4900 - int(80 * std::fabs(std::sin(i * 0.05))), kAccel, false}; },
         likely, sure},
        // Nose-down in a dip, accelerator held: the wheels spin, the body jerks back and forth.
        {"wedged in a dip", [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - (i % 7), kAccel, false}; },
         likely, sure},
        // On its wheels before a climb it cannot make: up and back down again and again.
        {"upright against a hill, accelerator held",
         [](int i) { return Frame{i < 60 ? 5000 - 59 + i : 5000 - int(40 * std::fabs(std::sin(i * 0.02))), kAccel, false}; },
         likely, sure},
        {"level on its wheels (on a bridge), no pedal", [](int i) { return Frame{5000, 0, true}; }, -1, -1},
        // A long jump: four seconds in the air with the accelerator held, always further on.
        {"a long jump", [](int i) { return Frame{5000 + 7 * i, kAccel, false, true}; }, -1, -1},
        // Dropped straight down (as at the start of a race) for two seconds, then level on its
        // wheels with no pedal.
        {"falling, then standing", [](int i) { return Frame{5000, 0, i >= 120, i < 120}; }, -1, -1},
        // Dropped onto its roof: the count starts on landing.
        {"falling onto its roof", [](int i) { return Frame{5000, 0, false, i < 150}; },
         149 + StuckWatch::kLikelyFrames, 149 + StuckWatch::kQuietFrames},
        {"a slow climb, a point every 20 frames", [](int i) { return Frame{5000 + i / 20, kAccel, false}; }, -1, -1},
        // A player who lets go and presses again now and then is not waiting for the end.
        {"pedal changed every half second", [](int i) { return Frame{5000, (i / 30) % 2 ? kAccel : kReverse, false}; },
         -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Likely after one quiet second, sure after three.
        EXPECT_EQ(firstAt(StuckWatch::Likely, c.trace, 1200), c.likely);
        EXPECT_EQ(firstAt(StuckWatch::Sure, c.trace, 1200), c.sure);
    }
}

TEST(StuckWatchTest, APedalChangeOrAnyGainEndsItAtOnceAndTheQuietTimeStartsAgain) {
    StuckWatch watch;
    watch.update(100, kAccel, false, false);  // the first frame sets the marks
    for (int i = 0; i < StuckWatch::kQuietFrames; ++i) watch.update(100, kAccel, false, false);
    ASSERT_EQ(watch.getStage(), StuckWatch::Sure);
    EXPECT_EQ(watch.update(100, 0, false, false), StuckWatch::Moving);  // foot off
    EXPECT_EQ(watch.getQuietFrames(), 0);
    for (int i = 1; i < StuckWatch::kLikelyFrames; ++i) EXPECT_EQ(watch.update(100, 0, false, false), StuckWatch::Moving);
    EXPECT_EQ(watch.update(100, 0, false, false), StuckWatch::Likely);
    EXPECT_EQ(watch.update(101, 0, false, false), StuckWatch::Moving);  // one point further than ever
    EXPECT_EQ(watch.getFarthest(), 101);
    EXPECT_EQ(watch.update(90, 0, false, false), StuckWatch::Moving);   // rolling back is no progress...
    EXPECT_EQ(watch.getQuietFrames(), 1);                        // ...and no reason to start again
    // Stuck, then the car comes to stand level on its wheels with no pedal: the player waits.
    for (int i = 0; i < StuckWatch::kQuietFrames; ++i) watch.update(90, 0, false, false);
    ASSERT_EQ(watch.getStage(), StuckWatch::Sure);
    EXPECT_EQ(watch.update(90, 0, true, false), StuckWatch::Moving);
}
