#pragma once
// The terrain node: an endless hilly track streamed as the 48 newest surface points, one per
// metre, as the car advances. It runs the per-frame step and hands each job to its own part:
// the height profile and the section cycle (TrackProfile), the edges and bridges on the
// physics world (GroundPhysics), the coins and the fuel can (GroundPickups) and the two
// textured strips it draws with a custom drawing command (GroundMesh).
//
// Units: x and heights in metres of the physics world; drawn positions in points of this
// node, 24 points per metre (a world point (X, Y) draws at (24 X, 24 Y)).
//
// Ownership: the ground body, the planks and their joints belong to the physics world (the
// race scene owns it); the terrain never destroys the ground body. Coins, the fuel can and
// the plank images are children of this node; the plank images and the two texture sprites
// are also held with a counted reference for the node's whole life.
#include "TrackPoints.h"
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "GroundMesh.h"
#include "GroundObserver.h"
#include "GroundPhysics.h"
#include "GroundPickups.h"
#include "TrackProfile.h"
#include "engine/engine.h"

class RaceLayer;

class Ground : public engine::Node {
public:
    static constexpr int kPointCount = TrackProfile::kPointCount;  // surface points, edge slots, mesh vertices
    static constexpr int kWindowPoints = GroundMesh::kWindowPoints;  // points of the drawn window
    static constexpr int kCoinCount = GroundPickups::kCoinCount;     // coin pool: five of each value
    // Plank images: a section of 22 points hangs 21 planks, each gets an image of its own.
    static constexpr int kPlankCount = GroundPhysics::kPlankCount;
    // How far behind the farthest point reached the car can still get to by reversing, beyond
    // the barrier itself: the tail behind the rear wheel and a frame's overshoot (metres).
    static constexpr float kReverseReachSlack = 2.0f;

    static Ground* create();

    // Overridden and added virtual operations, in slot order.
    ~Ground() override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    // The per-frame step: plank images, at most one new point, the drawn window. dt is unused.
    void update(float dt) override;
    bool init() override;
    // Draws the ground strip and the surface band with the node's transform.
    virtual void onDraw(const engine::Mat4& transform);

    // --- set-up by the race scene, in this order ---
    // Stores the style (the terrain id - 1) and loads that terrain's look; a style with no
    // terrain is stored and loads nothing.
    void setGround(int style);
    void setStage(RaceLayer* layer) { stage = layer; }
    // Stores the world, creates the ground body, the first 48 points and their edges.
    void initWorld(b2World* world);
    // Nothing to do: the points are made by initWorld and generate.
    void generateXYPoints() {}
    // Rebuilds both meshes from points[start ... start + 23].
    void generateMeshes(int start);

    // The car can never get back behind x metres (its reverse barrier); the race updates it
    // every frame. A bridge is kept until it lies behind that as well as out of view, so that
    // reversing never meets an open pit. Unset (no car on the track), only the view counts.
    void setReverseLimit(float x) { reverseLimit = x; }
    float getReverseLimit() const { return reverseLimit; }

    // --- pickups, asked by the race scene every frame ---
    int getLastGenCoinPos() const { return pickups.getLastGenCoinPos(); }
    // True once when `body` first overlaps the laid fuel can.
    bool isTankCollision(engine::Sprite* body) { return pickups.isTankCollision(body); }
    // The value of one coin of the current group that `body` overlaps, or 0.
    int getCollidingCoinsValue(engine::Sprite* body) { return pickups.getCollidingCoinsValue(body); }

    // --- internal operations (public for tools and tests) ---
    // A whole number from a to b, both included, from the race's generator (stage->random).
    int random(int a, int b);
    // One point and its edge; `length` is the bridge-section length, used in bridge mode only.
    void generate(bool bridgeMode, int length);
    // Re-draws the coefficients by style and distance.
    void generateRandoms() { profile.generateRandoms(); }
    // Half away from zero to `digits` decimals.
    static float round(float value, int digits) { return TrackProfile::round(value, digits); }
    // The height function H(x) with the current coefficients (single precision).
    float heightAt(float x) const { return profile.heightAt(x); }
    void makeBridge(float x, float y, int n) { physics.makeBridge(x, y, n); }
    void bridgeUpdate() { physics.bridgeUpdate(); }
    void generateCoins();
    void generateTank();
    // The look of terrain `terrainId` (its two textures, the can, the coins and the planks);
    // nothing for an id with no terrain. initGround_1 ... initGround_4 load terrains 1 ... 4.
    void initGround(int terrainId);
    void initGround_1();
    void initGround_2();
    void initGround_3();
    void initGround_4();

    // --- seams for tools and tests; the race leaves both unset ---
    // Random numbers when no stage is set (a tool or a test without a race scene). Without
    // either, random(a, b) returns a.
    void setRandomSource(std::function<int(int, int)> source) { randomSource = std::move(source); }
    // Null by default; not owned.
    void setObserver(GroundObserver* o) {
        observer = o;
        pickups.setObserver(o);
    }

    // --- read access for the race, tools and tests ---
    const TrackProfile& getProfile() const { return profile; }
    int getGroundStyle() const { return profile.getGroundStyle(); }
    const TrackPoints& getPoints() const { return profile.getPoints(); }
    const float* getCoeffs() const { return profile.getCoeffs(); }
    float getCurrentX() const { return profile.getCurrentX(); }
    float getCurrentHeight() const { return profile.getCurrentHeight(); }
    float getBaseOffset() const { return profile.getBaseOffset(); }
    float getBaseOffsetDrawn() const { return profile.getBaseOffsetDrawn(); }
    int getRingIndex() const { return physics.getRingIndex(); }
    int getMeshEnd() const { return mesh.getMeshEnd(); }
    int getBridgeLength() const { return profile.getBridgeLength(); }
    int getBridgeCountdown() const { return profile.getBridgeCountdown(); }
    int getBridgeStep() const { return profile.getBridgeStep(); }
    bool isBridgeDecided() const { return profile.isBridgeDecided(); }
    bool isBridgeAllowed() const { return profile.isBridgeAllowed(); }
    bool hasBridge() const { return bridgeExists; }
    int getPitDepthStep() const { return profile.getPitDepthStep(); }
    bool isPitBottomReached() const { return profile.isPitBottomReached(); }
    int getPitCounter() const { return profile.getPitCounter(); }
    int getPointsSinceRedraw() const { return profile.getPointsSinceRedraw(); }
    b2Body* getGroundBody() const { return physics.getGroundBody(); }
    b2Fixture* getEdgeFixture(int slot) const { return physics.getEdgeFixture(slot); }
    const std::vector<b2Body*>& getBridgeBodies() const { return physics.getBridgeBodies(); }
    engine::Sprite* getPlankSprite(int i) const { return physics.getPlankSprite(i); }
    engine::Sprite* getFuelCanSprite() const { return pickups.getFuelCanSprite(); }
    engine::Sprite* getCoinSprite(int i) const { return pickups.getCoinSprite(i); }
    int getCoinSlot(int s) const { return pickups.getCoinSlot(s); }
    int getCoinGroupCountdown() const { return pickups.getCoinGroupCountdown(); }
    int getCoinsLeft() const { return pickups.getCoinsLeft(); }
    int getCoinsInGroup() const { return pickups.getCoinsInGroup(); }
    bool isTankActive() const { return pickups.isTankActive(); }
    int getPointsSinceTank() const { return pickups.getPointsSinceTank(); }
    const std::vector<int>& getCollectedCoins() const { return pickups.getCollectedCoins(); }
    float getTexScroll() const { return mesh.getTexScroll(); }
    float getLastPosX() const { return mesh.getLastPosX(); }
    float getGroundTextureHeight() const { return mesh.getGroundTextureHeight(); }
    const engine::Vec2* getGroundVertices() const { return mesh.getGroundVertices(); }
    const engine::Vec2* getGroundTexCoords() const { return mesh.getGroundTexCoords(); }
    const engine::Vec2* getSurfaceVertices() const { return mesh.getSurfaceVertices(); }
    const engine::Vec2* getSurfaceTexCoords() const { return mesh.getSurfaceTexCoords(); }
    engine::Texture2D* getGroundTexture() const { return mesh.getGroundTexture(); }
    engine::Texture2D* getSurfaceTexture() const { return mesh.getSurfaceTexture(); }
    // The value of coin image idx (0-4: 5, 5-9: 25, 10-14: 100, 15-19: 500).
    static int coinValue(int idx) { return GroundPickups::coinValue(idx); }

protected:
    friend class engine::Creation;
    Ground();

    // Loads one style: the two textures, then the can, the coins and the planks.
    void loadStyle(const char* groundImage, const char* surfaceImage);
    // The bridge has gone out of view on the left and lies behind the reverse limit.
    bool bridgeOutOfReach(float nodeX) const;
    void finishBridge();  // tear down and clear the pit state

    RaceLayer* stage = nullptr;          // the race scene: the source of random numbers
    TrackProfile profile;
    bool bridgeExists = false;           // a bridge is built and not yet torn down
    float reverseLimit = std::numeric_limits<float>::infinity();
    GroundPhysics physics;
    GroundPickups pickups;
    GroundMesh mesh;
    engine::CustomCommand drawCommand;

    // --- seams (not part of the race's state) ---
    std::function<int(int, int)> randomSource;
    GroundObserver* observer = nullptr;
    engine::Renderer* drawRenderer = nullptr;  // the renderer of the current frame's command
};
