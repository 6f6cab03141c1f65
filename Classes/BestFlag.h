#pragma once
// The flag post at the player's best distance on this terrain. It stands on the track where a
// run of that distance ended, touches nothing and scrolls with the terrain like a pickup. It is
// placed once, when the track has been laid as far as the flag: the height is the surface
// there (over a pit, the level of the bridge deck). A run that passes it leaves it where it is.
//
// Ownership: the sprite (and its "BEST" label) are children of the terrain node, which keeps
// them alive; the flag holds its own reference to the sprite as well.
#include "engine/engine.h"

class TrackProfile;

class BestFlag {
public:
    static constexpr int kZOrder = -2;            // behind the car's sprites and the ground strips
    static constexpr float kScale = 0.5f;         // of the 200 x 320 picture
    static constexpr float kPoleAnchorX = 0.22f;  // the pole's foot, as a share of the width

    // The terrain node's x (points) of a shown distance, the body sprite's x at the end of
    // such a run: 200 + 100 per shown metre.
    static float xForShownMetres(int metres) { return 200.0f + 100.0f * static_cast<float>(metres); }

    // `bestMetres` <= 0: no best yet, no flag. The picture is "best_flag_<style + 1>.png".
    BestFlag(engine::Node* terrain, int style, int bestMetres);
    ~BestFlag();
    BestFlag(const BestFlag&) = delete;
    BestFlag& operator=(const BestFlag&) = delete;

    // After each step of the terrain: places the flag once the track reaches it.
    void update(const TrackProfile& profile);

    bool exists() const { return sprite != nullptr; }
    bool isPlaced() const { return placed; }
    float getX() const { return targetX; }
    engine::Sprite* getSprite() const { return sprite; }

private:
    void place(float y);

    engine::Sprite* sprite = nullptr;  // child of the terrain node, retained
    float targetX = 0;                 // terrain-node points
    bool placed = false;
    bool sampled = false;              // lastX/lastY hold an undisturbed surface sample
    float lastX = 0;                   // points
    float lastY = 0;
};
