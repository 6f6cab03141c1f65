#include "StuckWatch.h"

bool StuckWatch::update(int x, int pedals, bool waiting) {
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
    stuck = quietFrames >= kQuietFrames && !waiting;
    return stuck;
}
