/*
 * Generates the track surface point by point from nested cosines whose coefficients come from the
 * injected random source. start must run first, since addPoint drops the oldest point for each new
 * one. After that plan chooses the step, addPoint and finishPoint make the point, and pointDone
 * moves the section cycle on. Pits lower only the drawn points; the returned heights y0 and y1
 * stay on the undisturbed surface.
 */
#include "TrackProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "TerrainRows.h"

using engine::Vec2;

namespace {

// The coefficients that `draws` names, in order, from `random`.
void apply(const terrains::Draws& draws, float* k, const TrackProfile::RandomSource& random) {
    for (int i = 0; i < draws.count; ++i) {
        const terrains::Draw& d = draws.draws[i];
        // A drawn entry takes one random call and a fixed one none, so with a seeded source the
        // list order decides the later values. tenths(4, 1, 5) with a draw of 3 sets k[4] to 0.3.
        k[d.coeff] = d.drawn ? static_cast<float>(random(d.lo, d.hi)) / d.divisor : static_cast<float>(d.lo);
    }
}

bool inBand(const terrains::Band& band, float x) {
    const bool afterLow = band.low.included ? x >= band.low.x : x > band.low.x;
    const bool beforeHigh = band.high.included ? x <= band.high.x : x < band.high.x;
    return afterLow && beforeHigh;
}

}  // namespace

void TrackProfile::start(int style, const std::function<void(float, float, float, float)>& onPoint) {
    groundStyle = style;
    if (const terrains::Row* terrain = terrains::byStyle(style)) apply(terrain->profile.start, coeffs, random);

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
    // Negative because heights subtract the offset: H + 50 m, so later points join the first 48
    // without a jump.
    baseOffset = -initialBase;
    baseOffsetDrawn = -initialBaseDrawn;
}

TrackProfile::Step TrackProfile::plan() {
    if (bridgeCountdown != 0) {
        bridgeStep = 0;
        return Step::Ordinary;
    }
    const int L = bridgeLength;
    // Tested once per section, because currentX moves on while the section is built and a later
    // test would compare other ends.
    if (!bridgeDecided) {
        // A bridge only spans a pit whose two ends lie less than a point apart.
        const float here = surfaceDrawnY() + 50.0f;
        const float there =
            kPointsPerMetre * heightAt(currentX + static_cast<float>(L)) + kDrawnBodyY - baseOffsetDrawn + 50.0f;
        // trunc cuts toward zero, so a difference of 0.9 or -0.9 points passes and 1.0 does not.
        bridgeAllowed = std::trunc(here - there) == 0.0f;
        bridgeDecided = true;
    }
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
        // Counting from 14 makes the pit exactly L points long: 7 going down (d = 0 to 6), L - 14
        // at d = 7, then 7 with d falling from 7 to 1. For L = 18 the depths are 0, 1, 8, 27, 64,
        // 125, 216, five times 343, then 216 back to 1.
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
            pitBottomReached = true;
            drawnY = std::min(t, drawnY);
            ++pitCounter;
        }
    }
    points.pop_front();
    points.push_back(Vec2(kPointsPerMetre * point.x, drawnY));
    point.drawnY = drawnY;

    const float heightBefore = currentHeight;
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
    // With H = 2 and offset -50 the surface is at 52; if the new H is 3, the offset becomes 3 - 52
    // = -49 and the height stays 52.
    const float yc = heightOld - baseOffset;
    const float drawnYc = kPointsPerMetre * heightOld + kDrawnBodyY - baseOffsetDrawn;
    generateRandoms();
    currentHeight = heightAt(currentX);
    baseOffset = currentHeight - yc;
    baseOffsetDrawn = kPointsPerMetre * currentHeight + kDrawnBodyY - drawnYc;
    pointsSinceRedraw = 0;
    return true;
}

// Without this reset pitBottomReached stays true and the next section skips its descent.
void TrackProfile::clearPit() {
    pitBottomReached = false;
    pitCounter = 0;
    pitDepthStep = 0;
}

float TrackProfile::heightAt(float x) const {
    const float* k = coeffs;
    float phase = x / 1000.0f + k[1] * std::cos(x / 100.0f) + k[2] * std::cos(x / 15.0f) +
                  k[3] * std::cos(x / 10.0f) + k[4] * std::cos(x / 5.0f) + k[5] * std::cos(x) +
                  k[6] * std::cos(5.0f * x);
    return k[0] * std::cos(phase);
}

float TrackProfile::round(float value, int digits) {
    if (value == 0.0f) return 0.0f;
    // The powers of ten up to 10^22 are exact doubles, so the table gives the very values pow
    // does, without its cost (the drawn strips round three heights a point, every frame).
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double scale = digits >= 0 && digits <= 22 ? kPowers[digits] : std::pow(10.0, digits);
    double scaled = static_cast<double>(value) * scale;
    // The two branches mirror each other: to 0 digits, 2.5 gives 3 and -2.5 gives -3.
    double rounded = value > 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return static_cast<float>(rounded / scale);
}

void TrackProfile::generateRandoms() {
    const terrains::Row* terrain = terrains::byStyle(groundStyle);
    if (!terrain) return;
    const terrains::Profile& profile = terrain->profile;
    apply(profile.always, coeffs, random);
    const float x = currentX;
    for (int i = 0; i < profile.byDistance.count; ++i) {
        const terrains::Band& band = profile.byDistance.bands[i];
        // The first band holding x wins, and its draws overwrite those just made: at 3000 m
        // COUNTRYSIDE draws k3 from 0..1, then again from 1..4.
        if (!inBand(band, x)) continue;
        apply(band.draws, coeffs, random);
        break;
    }
}
