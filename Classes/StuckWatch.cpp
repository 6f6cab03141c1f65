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
    } else if (quietFrames < kQuietFrames && !(airborne && stage == Moving)) {
        // Time in the air is no time stuck (a car dropping straight down has not got further
        // but is not stuck); once fast, a tumbling car's bounces do not slow the count.
        ++quietFrames;
    }
    if (waiting || quietFrames < kLikelyFrames || (airborne && stage == Moving)) stage = Moving;
    else stage = quietFrames < kQuietFrames ? Likely : Sure;
    return stage;
}
