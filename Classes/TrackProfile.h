#pragma once
// The track's height profile: the height function and its seven coefficients, their re-draws
// with the distance driven, the stream of the 48 newest drawn surface points, the pits of the
// bridge sections and the countdown that decides where a section starts.
//
// Plain arithmetic and a random source: no physics, no nodes, no GL, so the whole profile can
// be generated and checked on its own. Ground turns each new point into an edge, a bridge and
// pickups.
//
// Units: x and heights in metres; drawn coordinates in points, 24 per metre. A height H(x)
// lies at y = H(x) - baseOffset metres above the ground body and draws at
// 24 H(x) + 192 - baseOffsetDrawn points.
#include "TrackPoints.h"
#include <functional>

#include "engine/base/Types.h"

class TrackProfile {
public:
    static constexpr int kPointCount = 48;  // surface points kept
    static constexpr float kPointsPerMetre = 24.0f;
    // The ground body lies 8 m up; its local (x, y) draws at (24 x, 24 y + 192).
    static constexpr float kGroundBodyY = 8.0f;
    static constexpr float kDrawnBodyY = 192.0f;

    // A whole number from a to b, both included.
    using RandomSource = std::function<int(int, int)>;
    explicit TrackProfile(RandomSource random) : random(std::move(random)) {}

    // One generated point, as the edge and the bridge of that point need it.
    struct Point {
        float x = 0;         // metres: the point's x (currentX before the step)
        float drawnY = 0;    // the drawn height, lowered into the pit in a bridge section
        float y0 = 0;        // heights above the ground body at x and x + 1, before any re-draw
        float y1 = 0;
        int pitDepthStep = 0;        // the pit state after this point's step
        bool pitBottomReached = false;
        int pitCounter = 0;
    };

    // What the per-frame step does next (see plan()).
    enum class Step { Ordinary, BridgePoint, NewCountdown };

    // The starting coefficients of `style` (the terrain id - 1, TerrainRows.h; a style with no
    // terrain keeps all of them 0) and the first 48
    // points, x = 0 ... 47. `onPoint` sees each of them with its heights above the ground body.
    void start(int style, const std::function<void(float x, float drawnY, float y0, float y1)>& onPoint);

    // Decides the next step of the section cycle. Ordinary: a point of the countdown.
    // BridgePoint: the next point of a bridge section of getBridgeLength() points.
    // NewCountdown: the section is complete or no bridge fits; a new countdown and length were
    // drawn and no point is generated this frame.
    Step plan();
    // After plan()'s point was generated: the countdown or the section moves on.
    void pointDone(Step step);

    // Steps 2-5 of one point: the drawn point (in the pit in bridge mode) replaces the oldest
    // and currentHeight moves on to H(x + 1). `length` is the section length L.
    Point addPoint(bool bridgeMode, int length);
    // The rest of the point: currentX moves on and, every 41 points, the coefficients are
    // re-drawn with the height kept where it is. True when they were re-drawn.
    bool finishPoint();

    // New coefficients by the style's profile and the distance (no offsets touched).
    void generateRandoms();
    // The pit of the last section is done with: the next section starts a fresh one.
    void clearPit();

    // H(x) with the current coefficients, in single precision.
    float heightAt(float x) const;
    // The undisturbed drawn height at currentX.
    float surfaceDrawnY() const { return kPointsPerMetre * currentHeight + kDrawnBodyY - baseOffsetDrawn; }
    // Half away from zero to `digits` decimals.
    static float round(float value, int digits);

    int getGroundStyle() const { return groundStyle; }
    void setGroundStyle(int style) { groundStyle = style; }
    const TrackPoints& getPoints() const { return points; }
    const float* getCoeffs() const { return coeffs; }
    float* getCoeffs() { return coeffs; }
    float getCurrentX() const { return currentX; }
    void setCurrentX(float x) { currentX = x; }
    float getCurrentHeight() const { return currentHeight; }
    float getBaseOffset() const { return baseOffset; }
    float getBaseOffsetDrawn() const { return baseOffsetDrawn; }
    int getBridgeLength() const { return bridgeLength; }
    int getBridgeCountdown() const { return bridgeCountdown; }
    void setBridgeCountdown(int points) { bridgeCountdown = points; }
    int getBridgeStep() const { return bridgeStep; }
    bool isBridgeDecided() const { return bridgeDecided; }
    bool isBridgeAllowed() const { return bridgeAllowed; }
    int getPitDepthStep() const { return pitDepthStep; }
    bool isPitBottomReached() const { return pitBottomReached; }
    int getPitCounter() const { return pitCounter; }
    int getPointsSinceRedraw() const { return pointsSinceRedraw; }

private:
    RandomSource random;

    int groundStyle = 0;
    int bridgeLength = 18;               // length L of the next bridge section, in points
    bool bridgeDecided = false;          // the bridge test of this countdown expiry was made
    bool bridgeAllowed = false;          // and its result
    int bridgeCountdown = 50;            // points before the next bridge section may start
    int bridgeStep = 0;                  // bridge-section points generated so far
    int pitDepthStep = 0;                // d: the drawn pit depth is d^3 points
    bool pitBottomReached = false;
    int pitCounter = 0;                  // bottom-length counter, 14 at a section's first point
    int pointsSinceRedraw = 0;
    float initialBase = 50.0f;           // height base of the first 48 points (metres)
    float initialBaseDrawn = 1200.0f;    // the same in points
    float coeffs[7] = {0, 0, 0, 0, 0, 0, 0};
    float currentX = 0;                  // x of the next point (whole metres)
    float currentHeight = 0;             // H(currentX)
    float baseOffset = 0;                // height = H - baseOffset
    float baseOffsetDrawn = 0;           // drawn height = 24 H + 192 - baseOffsetDrawn
    TrackPoints points;                  // the 48 newest drawn surface points, oldest first
};
