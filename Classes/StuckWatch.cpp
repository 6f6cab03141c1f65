#include "StuckWatch.h"

StuckWatch::Stage StuckWatch::update(int x, int pedals, bool waiting, bool airborne) {
    if (!started) {
        // The first frame sets the marks; it is not yet a frame without progress.
        started = true;
        farthest = x;
        lastPedals = pedals;
        quietFrames = 0;
    } else if (x > farthest || pedals != lastPedals) {
        if (x > farthest) farthest = x;
        lastPedals = pedals;
        quietFrames = 0;
    } else if (quietFrames < kQuietFrames) {
        ++quietFrames;
    }
    if (waiting || quietFrames < kLikelyFrames || (airborne && stage == Moving)) stage = Moving;
    else stage = quietFrames < kQuietFrames ? Likely : Sure;
    return stage;
}
