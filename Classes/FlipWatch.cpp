/*
 * Counts consecutive frames in which the car is tilted too far from the ground and nearly still; a
 * single frame failing either test restarts the count.
 */
#include "FlipWatch.h"

#include <cmath>

bool FlipWatch::update(float angle, float slope, float speed, float spin) {
    const bool turnedOver = std::fabs(tiltAgainst(angle, slope)) > kTurnedOver;
    const bool resting = std::fabs(speed) < kRestSpeed && std::fabs(spin) < kRestSpin;
    if (turnedOver && resting) {
        if (restingFrames < kRestFrames) ++restingFrames;
    } else {
        restingFrames = 0;
    }
    return isStuck();
}

float FlipWatch::slopeAt(const TrackPoints& points, float x) {
    // The points are in order of x; the window holds 48 of them, so a walk is cheap.
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2& a = points[i - 1];
        const engine::Vec2& b = points[i];
        if (x < a.x) break;
        if (x <= b.x && b.x > a.x) return std::atan2(b.y - a.y, b.x - a.x);
    }
    return 0;
}

float FlipWatch::tiltAgainst(float angle, float slope) {
    // remainder() drops whole turns, so a car that has rolled over still compares correctly: 6.5
    // against slope 0 gives about 0.22.
    return std::remainder(angle - slope, 2.0f * static_cast<float>(M_PI));
}
