#pragma once
// Tells when a race is only waiting for its fuel to run out: the car lies on its roof or its
// side and has been nearly at rest for two seconds. The race then shows the rest of the run
// fast (several frames per picture) until the car moves again; nothing per frame changes, so
// the end of the run is exactly the one the player would have waited for.
//
// Fed once per race frame with the chassis' state and the slope of the ground under it; holds
// no pointers.
#include "TrackPoints.h"
#include "engine/base/Types.h"

class FlipWatch {
public:
    static constexpr int kRestFrames = 120;        // two seconds at 60 frames per second
    static constexpr float kTurnedOver = 1.2f;     // radians from the ground's own slope
    static constexpr float kRestSpeed = 0.5f;      // metres per second
    static constexpr float kRestSpin = 0.5f;       // radians per second

    // angle: the chassis' angle (radians, counter-clockwise); slope: the ground's angle under the
    // chassis; speed and spin: its linear and angular speed. Returns isStuck().
    bool update(float angle, float slope, float speed, float spin);
    bool isStuck() const { return restingFrames >= kRestFrames; }
    int getRestingFrames() const { return restingFrames; }

    // The angle of the track's surface at x (points of the terrain node), from the two streamed
    // surface points around it; 0 outside the streamed window.
    static float slopeAt(const TrackPoints& points, float x);
    // The chassis' tilt against that surface, in (-pi, pi].
    static float tiltAgainst(float angle, float slope);

private:
    int restingFrames = 0;
};
