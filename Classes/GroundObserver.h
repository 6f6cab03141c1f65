#pragma once
// Moments of the track's generation, for tools and tests. All calls happen on the main thread
// inside the terrain's own methods; the default of every callback is to do nothing.
class GroundObserver {
public:
    virtual ~GroundObserver() = default;
    // A point put into the surface points: x in whole metres, y the drawn height (after the pit).
    virtual void onPoint(int x, float y) {}
    // The three arguments of Ground::makeBridge.
    virtual void onBridge(float x, float y, int planks) {}
    // The coefficients were re-drawn at currentX = x.
    virtual void onRedraw(float x, const float* k) {}
    virtual void onTank(float x) {}
    virtual void onCoin(float x, int idx, int value) {}
    // The bridge was torn down at currentX = x.
    virtual void onTeardown(float x) {}
};
