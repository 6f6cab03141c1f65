#pragma once
// The Box2D side of the terrain: one static ground body 8 m up carrying a ring of 48 one-metre
// edge fixtures, re-used slot by slot as the track advances, and at most one bridge of dynamic
// planks hung on revolute joints over a pit, with the plank images that follow the planks.
//
// Ownership: the ground body, the planks and their joints belong to the world (the race owns
// it); the ground body is never destroyed here. The plank images are children of the terrain
// node; this object holds a counted reference to each for as long as it has them.
#include <vector>

#include <box2d/box2d.h>

#include "TrackProfile.h"
#include "engine/engine.h"

class GroundPhysics {
public:
    static constexpr int kEdgeCount = TrackProfile::kPointCount;
    // A section of 22 points hangs 21 planks, and each gets an image of its own.
    static constexpr int kPlankCount = 21;

    GroundPhysics() = default;
    ~GroundPhysics();
    GroundPhysics(const GroundPhysics&) = delete;
    GroundPhysics& operator=(const GroundPhysics&) = delete;

    // Creates the static ground body at (0, 8) in `world`.
    void createGroundBody(b2World* world);
    // Creation edge `slot` (group 0) from (x, y0) to (x + 1, y1), in the body's local space.
    void addCreationEdge(int slot, float x, float y0, float y1);
    // The edge of a generated point (group -1) in the next ring slot, replacing the oldest;
    // in a bridge section it follows the pit's walls.
    void replaceEdge(const TrackProfile::Point& point, bool bridgeMode, int length);
    // The segment replaceEdge lays for `point`.
    static void edgeOf(const TrackProfile::Point& point, bool bridgeMode, int length, b2Vec2* v1, b2Vec2* v2);

    // n planks, the first centred at x, their tops 0.125 m below y, pinned to the ground body
    // at both ends.
    void makeBridge(float x, float y, int n);
    // Moves plank image i onto plank body i.
    void bridgeUpdate();
    // Gives the planks back to the world (their joints go with them).
    void tearDownBridge();
    // The right end of the last plank in metres (0 without a bridge).
    float bridgeRightEnd() const;

    // Takes over the plank images (retained here; null entries are skipped), giving up any
    // earlier ones; their removal from the node is the caller's.
    void setPlankImages(engine::Sprite* const* images, int count);
    void releasePlankImages();

    int advanceRing() { return ringIndex = (ringIndex + 1) % kEdgeCount; }
    int getRingIndex() const { return ringIndex; }
    b2World* getWorld() const { return world; }
    b2Body* getGroundBody() const { return groundBody; }
    b2Fixture* getEdgeFixture(int slot) const { return edgeFixtures[slot]; }
    const std::vector<b2Body*>& getBridgeBodies() const { return bridgeBodies; }
    engine::Sprite* getPlankSprite(int i) const { return plankSprites[i]; }

private:
    engine::Sprite* plankSprites[kPlankCount] = {};  // children of the terrain node, retained
    bool newBridge = false;                          // made since the last bridgeUpdate
    std::vector<b2Body*> bridgeBodies;               // owned by the world, left to right
    b2BodyDef groundBodyDef;
    b2Body* groundBody = nullptr;                    // owned by the world
    b2EdgeShape edgeShape;                           // work shape, copied into each fixture
    b2Fixture* edgeFixtures[kEdgeCount] = {};        // owned by groundBody, by ring slot
    int ringIndex = kEdgeCount - 1;                  // the slot the next point replaces
    b2World* world = nullptr;                        // not owned
};
