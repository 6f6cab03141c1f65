/*
 * Generates the track's height curve metre by metre and keeps a sliding window of its drawn
 * points. After start() fills that window, plan() picks the next step, addPoint() makes the point,
 * pointDone() counts it and finishPoint() moves x on. These calls share currentX, the cached
 * height at it and two offsets, so addPoint() must come before finishPoint() for the same point.
 * The coefficients of the cosine curve change with distance, and the offsets keep the surface
 * continuous across each change.
 */
#include "TrackProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Vec2;

// Must run before addPoint(), which pops the oldest point without checking that there is one.
// Points are appended from currentX on; nothing already stored is cleared.
void TrackProfile::start(int style, const std::function<void(float, float, float, float)>& onPoint) {
    groundStyle = style;
    auto draw = [this](int a, int b) { return static_cast<float>(random(a, b)); };
    switch (style) {
        case 0:
            coeffs[0] = draw(1, 3);
            coeffs[1] = draw(1, 3);
            coeffs[2] = draw(1, 4);
            coeffs[3] = draw(0, 1);
            break;
        case 1:
            coeffs[0] = draw(1, 2);
            coeffs[4] = draw(1, 2);
            coeffs[5] = draw(0, 2);
            break;
        case 2:
        case 3:
            coeffs[0] = draw(1, 2);
            coeffs[4] = 2.0f;
            break;
        default:
            break;
    }

    for (int i = 0; i < kPointCount; ++i) {
        const float x = currentX;
        const float h = heightAt(x);
        const float drawnY = kPointsPerMetre * h + kDrawnBodyY + initialBaseDrawn;
        points.push_back(Vec2(kPointsPerMetre * x, drawnY));
        if (onPoint) onPoint(x, drawnY, initialBase + h, initialBase + heightAt(x + 1.0f));
        currentX += 1.0f;
    }
    // Heights continue from the points just made.
    currentHeight = heightAt(currentX);
    // Makes streamed heights join the points above: with H = 2 those drew at 24 * 2 + 192 + 1200 =
    // 1440, and an offset of -1200 gives surfaceDrawnY() the same 1440.
    baseOffset = -initialBase;
    baseOffsetDrawn = -initialBaseDrawn;
}

TrackProfile::Step TrackProfile::plan() {
    if (bridgeCountdown != 0) {
        bridgeStep = 0;
        return Step::Ordinary;
    }
    const int L = bridgeLength;
    if (!bridgeDecided) {
        // A bridge only spans a pit whose two ends lie less than a point apart.
        const float here = surfaceDrawnY() + 50.0f;
        const float there =
            kPointsPerMetre * heightAt(currentX + static_cast<float>(L)) + kDrawnBodyY - baseOffsetDrawn + 50.0f;
        // Truncation towards zero accepts differences of either sign: 0.9 and -0.9 pass, 1.0 does
        // not. The result is kept for the whole section, since currentX moves on with its points.
        bridgeAllowed = std::trunc(here - there) == 0.0f;
        bridgeDecided = true;
    }
    // With L = 18, steps 0 to 17 give bridge points and the next call draws a new countdown. A
    // refused bridge gets there at once.
    if (bridgeStep < L && bridgeAllowed) return Step::BridgePoint;
    bridgeStep = 0;
    bridgeCountdown = random(50, 100);
    bridgeLength = random(15, 22);
    bridgeDecided = false;
    return Step::NewCountdown;
}

void TrackProfile::pointDone(Step step) {
    if (step == Step::Ordinary) {
        --bridgeCountdown;
    } else if (step == Step::BridgePoint) {
        ++bridgeStep;
    }
}

TrackProfile::Point TrackProfile::addPoint(bool bridgeMode, int length) {
    const int L = length;
    Point point;
    point.x = currentX;

    // The undisturbed drawn height, lowered into the pit in a bridge section.
    float drawnY = surfaceDrawnY();
    if (bridgeMode) {
        // A section takes 7 points down, L - 14 along the bottom and 7 up, which adds up to L. For
        // L = 18 the depths are 0, 1, 8, 27, 64, 125, 216, then 343 five times, then 216 back down
        // to 1. L must exceed 14 so that at least one bottom point is made.
        if (pitCounter == 0) pitCounter = 14;
        const int d = pitDepthStep;
        const double cube = static_cast<double>(d) * d * d;
        const float t = static_cast<float>(std::trunc(static_cast<double>(drawnY) - cube));
        if (d <= 6 && !pitBottomReached) {
            drawnY = t;
            pitDepthStep = d + 1;
        } else if (pitCounter == L) {
            pitDepthStep = d - 1;
            drawnY = std::min(t, drawnY);
        } else {
            // Without this flag the climb would turn into a descent again as soon as d fell back
            // to 6.
            pitBottomReached = true;
            drawnY = std::min(t, drawnY);
            ++pitCounter;
        }
    }
    points.pop_front();
    points.push_back(Vec2(kPointsPerMetre * point.x, drawnY));
    point.drawnY = drawnY;

    const float heightBefore = currentHeight;
    // Cached as the left end of the next edge, so neighbouring edges share the same height. The
    // pit lowers only the drawn point, not y0 and y1.
    currentHeight = heightAt(point.x + 1.0f);
    point.y0 = heightBefore - baseOffset;
    point.y1 = currentHeight - baseOffset;
    point.pitDepthStep = pitDepthStep;
    point.pitBottomReached = pitBottomReached;
    point.pitCounter = pitCounter;
    return point;
}

bool TrackProfile::finishPoint() {
    currentX += 1.0f;
    if (pointsSinceRedraw != 40) {
        ++pointsSinceRedraw;
        return false;
    }
    // New coefficients with the height kept where it is: the offsets absorb the jump.
    const float heightOld = heightAt(currentX);
    const float yc = heightOld - baseOffset;
    const float drawnYc = kPointsPerMetre * heightOld + kDrawnBodyY - baseOffsetDrawn;
    generateRandoms();
    currentHeight = heightAt(currentX);
    // If H goes from 2 to -1 with an offset of -50, yc is 52 and the new offset is -53, so the
    // height stays 52.
    baseOffset = currentHeight - yc;
    baseOffsetDrawn = kPointsPerMetre * currentHeight + kDrawnBodyY - drawnYc;
    pointsSinceRedraw = 0;
    return true;
}

// Needed between sections: a leftover bottom flag would keep the next pit from descending.
void TrackProfile::clearPit() {
    pitBottomReached = false;
    pitCounter = 0;
    pitDepthStep = 0;
}

// Only k[0] scales the height, which stays within plus or minus k[0]; the others bend the phase.
// All zeros give flat ground.
float TrackProfile::heightAt(float x) const {
    const float* k = coeffs;
    float phase = x / 1000.0f + k[1] * std::cos(x / 100.0f) + k[2] * std::cos(x / 15.0f) +
                  k[3] * std::cos(x / 10.0f) + k[4] * std::cos(x / 5.0f) + k[5] * std::cos(x) +
                  k[6] * std::cos(5.0f * x);
    return k[0] * std::cos(phase);
}

float TrackProfile::round(float value, int digits) {
    if (value == 0.0f) return 0.0f;
    double scale = std::pow(10.0, digits);
    double scaled = static_cast<double>(value) * scale;
    // For -1.25 to one decimal, -12.5 becomes -13 and the result is -1.3.
    double rounded = value > 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return static_cast<float>(rounded / scale);
}

// Coefficients a style does not draw keep their earlier values, such as k[0] from start() in style
// 1.
void TrackProfile::generateRandoms() {
    const float x = currentX;
    float* k = coeffs;
    auto draw = [this](int a, int b) { return static_cast<float>(random(a, b)); };
    switch (groundStyle) {
        case 0:
            k[0] = draw(1, 3);
            k[1] = draw(1, 3);
            k[2] = draw(1, 4);
            k[3] = draw(0, 1);
            if (x > 2000 && x <= 3000) {
                k[3] = draw(1, 4);
            } else if (x > 3000 && x <= 4000) {
                k[3] = draw(2, 4);
            } else if (x > 4000) {
                // From here to 5000, k[3] keeps the 0 or 1 drawn above.
                k[2] = draw(1, 5);
                if (x > 5000 && x <= 10000) {
                    k[3] = draw(2, 4);
                } else if (x > 10000 && x <= 15000) {
                    k[3] = draw(3, 4);
                    k[4] = draw(1, 5) / 10.0f;
                } else if (x > 15000 && x <= 20000) {
                    k[3] = draw(2, 4);
                    k[4] = draw(1, 5) / 10.0f;
                    k[5] = draw(1, 5) / 100.0f;
                } else if (x > 20000) {
                    k[3] = draw(2, 4);
                    k[4] = draw(1, 5) / 10.0f;
                    k[5] = draw(1, 5) / 100.0f;
                    k[6] = draw(1, 10) / 100.0f;
                }
            }
            break;
        case 1:
            k[1] = draw(1, 10);
            k[2] = draw(4, 10);
            if (x > 4000 && x < 10000) {
                k[3] = draw(1, 3);
            } else if (x >= 10000 && x < 20000) {
                k[3] = draw(1, 3);
                k[4] = draw(1, 4);
            } else if (x >= 20000) {
                k[3] = draw(1, 4);
                k[4] = draw(1, 4);
            }
            break;
        case 2:
        case 3:
            k[0] = draw(1, 4);
            k[4] = draw(1, 2);
            if (x > 4000) {
                k[4] = draw(1, 3);
                k[2] = draw(1, 2);
            }
            break;
        default:
            break;
    }
}
