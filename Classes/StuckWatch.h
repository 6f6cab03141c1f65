#pragma once
// Tells when a run can no longer gain distance, by what the car does rather than how it lies:
// its farthest point has not advanced for three seconds of race frames while the pedals stayed
// as they were. That covers a car on its roof or its side, rocking there, tumbling in a pit,
// wedged nose-down in a dip with the accelerator held, or standing before a climb it cannot make.
// The race then shows the rest of the run fast (several race frames per picture); every frame
// still runs in full, so the end of the run is exactly the one the player would have waited for.
//
// Never while the car stands level on its wheels with no pedal held: the player is waiting, and
// the next press must not find the run gone. Any pedal change and any gain of distance ends it
// at once, and three more quiet seconds are needed before it starts again.
//
// Fed once per race frame; holds no pointers.
class StuckWatch {
public:
    static constexpr int kQuietFrames = 180;  // three seconds at 60 race frames per second

    // x: the car's position (points, as the distance counts it); pedals: a bit per pedal held;
    // waiting: the car stands level on its wheels with no pedal held. Returns isStuck().
    bool update(int x, int pedals, bool waiting);
    bool isStuck() const { return stuck; }
    // Race frames since the farthest point last advanced or a pedal last changed.
    int getQuietFrames() const { return quietFrames; }
    int getFarthest() const { return farthest; }

private:
    bool started = false;
    int farthest = 0;
    int lastPedals = 0;
    int quietFrames = 0;
    bool stuck = false;
};
