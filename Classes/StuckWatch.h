#pragma once
// Tells when a run can no longer gain distance, by what the car does rather than how it lies:
// its farthest point has not advanced for a while with the pedals left as they were. That covers
// a car on its roof or its side, rocking there, tumbling in a pit, wedged nose-down in a dip
// with the accelerator held, or standing before a climb it cannot make. The race then shows the
// rest of the run fast (several race frames per picture): a little faster after one quiet
// second (a car that has not got further for a second rarely does again), at full speed after
// three. Every frame still runs in full, so the end of the run is exactly the one the player
// would have waited for.
//
// Never while the car stands level on its wheels with no pedal held: the player is waiting, and
// the next press must not find the run gone. Never begun in the air either, and time in the
// air does not count (a car dropping straight down onto the track has not got further for a
// while, but it is not stuck). Any pedal change and any gain of distance ends it
// at once, and the quiet time starts again from nothing.
//
// Fed once per race frame; holds no pointers.
class StuckWatch {
public:
    enum Stage { Moving, Likely, Sure };
    static constexpr int kLikelyFrames = 60;  // one second at 60 race frames per second
    static constexpr int kQuietFrames = 180;  // three seconds

    // x: the car's position (points, as the distance counts it); pedals: a bit per pedal held;
    // waiting: the car stands level on its wheels with no pedal held; airborne: nothing of the
    // car touches anything. Returns getStage().
    Stage update(int x, int pedals, bool waiting, bool airborne);
    Stage getStage() const { return stage; }
    bool isStuck() const { return stage != Moving; }
    // Race frames since the farthest point last advanced or a pedal last changed.
    int getQuietFrames() const { return quietFrames; }
    int getFarthest() const { return farthest; }

private:
    bool started = false;
    int farthest = 0;
    int lastPedals = 0;
    int quietFrames = 0;
    Stage stage = Moving;
};
