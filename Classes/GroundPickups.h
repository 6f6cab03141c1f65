#pragma once
// The coins and the fuel can on the track: a pool of 20 coin images (five each of 5, 25, 100
// and 500) laid in groups of 2 to 5 above new surface points, one fuel can laid again and
// again further on, and the overlap tests that pick them up.
//
// The images are children of the terrain node for the whole race; positions are in that
// node's points.
#include <functional>
#include <vector>

#include "GroundObserver.h"
#include "engine/engine.h"

class GroundPickups {
public:
    static constexpr int kCoinCount = 20;
    using RandomSource = std::function<int(int, int)>;

    explicit GroundPickups(RandomSource random);
    ~GroundPickups();
    GroundPickups(const GroundPickups&) = delete;
    GroundPickups& operator=(const GroundPickups&) = delete;

    // The can, then coins 0 to 19, as children of `parent` (earlier images are taken off first).
    void loadImages(engine::Node* parent);
    // Takes every image off `parent`.
    void removeImages(engine::Node* parent);
    // Replaces the images with the given ones, already children of the node (tests use this).
    void setImages(engine::Sprite* fuelCan, engine::Sprite* const* coins);

    // One generated point at x metres with the undisturbed drawn surface at surfaceY points:
    // maybe a new group, maybe the can, maybe the group's next coin.
    void generateCoins(float x, float surfaceY);
    // Lays the can at x metres, 50 points above surfaceY.
    void generateTank(float x, float surfaceY);
    // True once when `body` first overlaps the laid can.
    bool isTankCollision(engine::Sprite* body);
    // The value of one coin of the current group that `body` overlaps, or 0.
    int getCollidingCoinsValue(engine::Sprite* body);
    // The value of coin image idx (0-4: 5, 5-9: 25, 10-14: 100, 15-19: 500), 0 outside.
    static int coinValue(int idx);

    void setObserver(GroundObserver* o) { observer = o; }

    int getLastGenCoinPos() const { return lastGenCoinPos; }
    engine::Sprite* getFuelCanSprite() const { return fuelCanSprite; }
    engine::Sprite* getCoinSprite(int i) const { return coinSprites[i]; }
    int getCoinSlot(int s) const { return coinSlots[s]; }
    int getCoinGroupCountdown() const { return coinGroupCountdown; }
    int getCoinsLeft() const { return coinsLeft; }
    int getCoinsInGroup() const { return coinsInGroup; }
    bool isTankActive() const { return tankActive; }
    int getPointsSinceTank() const { return pointsSinceTank; }
    const std::vector<int>& getCollectedCoins() const { return collectedCoins; }

private:
    // A pool index not in the group yet.
    int drawFreeCoin();
    // The fly-away and the fade-in of image `i` (the coins, then the fuel can): each is made
    // once and run again whenever it is not still running on its image, so taking and laying
    // pickups all race long makes no new actions. One still running gets a fresh one beside it.
    engine::Action* flyAwayAction(int i);
    engine::Action* fadeInAction(int i);
    static engine::Action* reuse(engine::Action*& kept, engine::Action* (*make)());
    // Makes those actions, and the images' entries in the action manager, before the race.
    void prepareActions();

    RandomSource random;
    engine::Sprite* fuelCanSprite = nullptr;         // child of the terrain node
    engine::Sprite* coinSprites[kCoinCount] = {};    // children; the index fixes the value
    int coinGroupCountdown = 50;
    int coinsLeft = 2;
    int coinsInGroup = 2;
    int lastCoinX = 0;
    bool tankAllowed = true;
    int tankSpacing = 70;
    int coinSlots[5] = {-1, -1, -1, -1, -1};         // pool indexes not yet picked up
    int lastGenCoinPos = 0;
    int pointsSinceTank = 0;
    bool tankActive = false;
    std::vector<int> collectedCoins;                 // picked up during the current group
    GroundObserver* observer = nullptr;              // not owned
    engine::Action* flyAways[kCoinCount + 1] = {};   // retained, see flyAwayAction
    engine::Action* fadeIns[kCoinCount + 1] = {};    // retained, see fadeInAction
};
