#pragma once
// The terrain: an endless hilly track streamed as the 48 newest surface points, one per metre.
// It keeps a ring of 48 one-metre edge fixtures on one static ground body in step with the
// points, hangs a bridge of dynamic planks over the pit of each bridge section, lays coins and
// the fuel can above the new points and draws the ground body and the surface band itself
// with a custom drawing command.
//
// Units: x and heights in metres of the physics world; drawn positions in points of this
// node, 24 points per metre (a world point (X, Y) draws at (24 X, 24 Y)).
//
// Ownership: the ground body, the planks and their joints belong to the physics world (the
// race scene owns it); the terrain never destroys the ground body. Coins, the fuel can and
// the plank images are children of this node; the plank images and the two texture sprites
// are also held with a counted reference for the node's whole life.
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/engine.h"

class HelloWorld;

// Moments of the track's generation, for tools and tests. All calls happen on the main thread
// inside Ground's own methods; the default of every callback is to do nothing.
class GroundObserver {
public:
    virtual ~GroundObserver() = default;
    // A point put into `points`: x in whole metres, y the drawn height (after the pit).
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

class Ground : public engine::Node {
public:
    static constexpr int kPointCount = 48;     // surface points, edge slots, mesh vertices
    static constexpr int kWindowPoints = 24;   // points of the drawn window
    static constexpr int kCoinCount = 20;      // coin pool: five of each value
    // Plank images: a section of 22 points hangs 21 planks, each gets an image of its own.
    static constexpr int kPlankCount = 21;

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
    // Stores the style (0-3) and loads its look; other values store the style and load nothing.
    void setGround(int style);
    void setStage(HelloWorld* layer) { stage = layer; }
    // Stores the world, creates the ground body, the first 48 points and their edges.
    void initWorld(b2World* world);
    // Nothing to do: the points are made by initWorld and generate.
    void generateXYPoints() {}
    // Rebuilds both meshes from points[start ... start + 23].
    void generateMeshes(int start);

    // --- pickups, asked by the race scene every frame ---
    int getLastGenCoinPos() const { return lastGenCoinPos; }
    // True once when `body` first overlaps the laid fuel can.
    bool isTankCollision(engine::Sprite* body);
    // The value of one coin of the current group that `body` overlaps, or 0.
    int getCollidingCoinsValue(engine::Sprite* body);

    // --- internal operations (public for tools and tests) ---
    // A whole number from a to b, both included, from the race's generator (stage->random).
    int random(int a, int b);
    // One point and its edge; `length` is the bridge-section length, used in bridge mode only.
    void generate(bool bridgeMode, int length);
    // Re-draws the coefficients by style and distance.
    void generateRandoms();
    // Half away from zero to `digits` decimals.
    static float round(float value, int digits);
    // The height function H(x) with the current coefficients (single precision).
    float heightAt(float x) const;
    void makeBridge(float x, float y, int n);
    void bridgeUpdate();
    void generateCoins();
    void generateTank();
    void initGround_1();
    void initGround_2();
    void initGround_3();
    void initGround_4();

    // --- seams for tools and tests; the race leaves both unset ---
    // Random numbers when no stage is set (a tool or a test without a race scene). Without
    // either, random(a, b) returns a.
    void setRandomSource(std::function<int(int, int)> source) { randomSource = std::move(source); }
    // Null by default; not owned.
    void setObserver(GroundObserver* o) { observer = o; }

    // --- read access for the race, tools and tests ---
    int getGroundStyle() const { return groundStyle; }
    const std::deque<engine::Vec2>& getPoints() const { return points; }
    const float* getCoeffs() const { return coeffs; }
    float getCurrentX() const { return currentX; }
    float getCurrentHeight() const { return currentHeight; }
    float getBaseOffset() const { return baseOffset; }
    float getBaseOffsetDrawn() const { return baseOffsetDrawn; }
    int getRingIndex() const { return ringIndex; }
    int getMeshEnd() const { return meshEnd; }
    int getBridgeLength() const { return bridgeLength; }
    int getBridgeCountdown() const { return bridgeCountdown; }
    int getBridgeStep() const { return bridgeStep; }
    bool isBridgeDecided() const { return bridgeDecided; }
    bool isBridgeAllowed() const { return bridgeAllowed; }
    bool hasBridge() const { return bridgeExists; }
    int getPitDepthStep() const { return pitDepthStep; }
    bool isPitBottomReached() const { return pitBottomReached; }
    int getPitCounter() const { return pitCounter; }
    int getPointsSinceRedraw() const { return pointsSinceRedraw; }
    b2Body* getGroundBody() const { return groundBody; }
    b2Fixture* getEdgeFixture(int slot) const { return edgeFixtures[slot]; }
    const std::vector<b2Body*>& getBridgeBodies() const { return bridgeBodies; }
    engine::Sprite* getPlankSprite(int i) const { return plankSprites[i]; }
    engine::Sprite* getFuelCanSprite() const { return fuelCanSprite; }
    engine::Sprite* getCoinSprite(int i) const { return coinSprites[i]; }
    int getCoinSlot(int s) const { return coinSlots[s]; }
    int getCoinGroupCountdown() const { return coinGroupCountdown; }
    int getCoinsLeft() const { return coinsLeft; }
    int getCoinsInGroup() const { return coinsInGroup; }
    bool isTankActive() const { return tankActive; }
    int getPointsSinceTank() const { return pointsSinceTank; }
    const std::vector<int>& getCollectedCoins() const { return collectedCoins; }
    float getTexScroll() const { return texScroll; }
    float getLastPosX() const { return lastPosX; }
    float getGroundTextureHeight() const { return groundTextureHeight; }
    const engine::Vec2* getGroundVertices() const { return groundVertices; }
    const engine::Vec2* getGroundTexCoords() const { return groundTexCoords; }
    const engine::Vec2* getSurfaceVertices() const { return surfaceVertices; }
    const engine::Vec2* getSurfaceTexCoords() const { return surfaceTexCoords; }
    engine::Texture2D* getGroundTexture() const { return groundTexture; }
    engine::Texture2D* getSurfaceTexture() const { return surfaceTexture; }
    // The value of coin image idx (0-4: 5, 5-9: 25, 10-14: 100, 15-19: 500).
    static int coinValue(int idx);

protected:
    Ground();

    // Loads one style: the two textures, then the can, the coins and the planks.
    void loadStyle(const char* groundImage, const char* surfaceImage);
    // Gives the bridge's planks back to the world.
    void tearDownBridge();
    bool bridgeLeftOfView(float nodeX) const;
    void finishBridge();  // tear down and clear the pit state

    // --- the profile ---
    HelloWorld* stage = nullptr;         // the race scene: the source of random numbers
    int groundStyle = 0;
    int bridgeLength = 18;               // length L of the next bridge section, in points
    bool bridgeDecided = false;          // the bridge test of this countdown expiry was made
    bool bridgeAllowed = false;          // and its result
    int bridgeCountdown = 50;            // points before the next bridge section may start
    int bridgeStep = 0;                  // bridge-section points generated so far
    int pitDepthStep = 0;                // d: the drawn pit depth is d^3 points
    bool pitBottomReached = false;
    int pitCounter = 0;                  // bottom-length counter, 14 at a section's first point
    bool bridgeExists = false;           // a bridge is built and not yet torn down
    int pointsSinceRedraw = 0;
    float initialBase = 50.0f;           // height base of the first 48 points (metres)
    float initialBaseDrawn = 1200.0f;    // the same in points
    int ringIndex = 47;                  // edge slot that the next point replaces
    float coeffs[7] = {0, 0, 0, 0, 0, 0, 0};
    float currentX = 0;                  // x of the next point (whole metres)
    float currentHeight = 0;             // H(currentX)
    float baseOffset = 0;                // height = H - baseOffset
    float baseOffsetDrawn = 0;           // drawn height = 24 H + 192 - baseOffsetDrawn
    std::deque<engine::Vec2> points;     // the 48 newest drawn surface points, oldest first
    int meshEnd = 23;                    // index in points of the drawn window's last point
    b2World* world = nullptr;            // the race's world (not owned)

    // --- physics and bridges ---
    engine::Sprite* plankSprites[kPlankCount] = {};  // children, retained
    std::vector<b2Body*> bridgeBodies;               // owned by the world, left to right
    b2BodyDef groundBodyDef;
    b2Body* groundBody = nullptr;                    // owned by the world
    b2EdgeShape edgeShape;                           // work shape, copied into each fixture
    b2Fixture* edgeFixtures[kPointCount] = {};       // owned by groundBody, by ring slot

    // --- coins and the fuel can ---
    engine::Sprite* fuelCanSprite = nullptr;         // child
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

    // --- styles and drawing ---
    float surfaceBandDepth = 18.0f;      // how far the band reaches below the surface line
    float lastPosX = 0;                  // node x at the last mesh build
    float texScroll = 0;                 // horizontal texture offset (points)
    engine::Sprite* groundSprite = nullptr;   // retained, never shown: keeps the texture alive
    engine::Sprite* surfaceSprite = nullptr;  // retained, never shown
    // The ground texture's height in points (its content size: images are drawn at twice
    // their point size), so the texture repeats every that many points upwards.
    float groundTextureHeight = 0;
    int vertexCount = 0;
    engine::Vec2 groundVertices[kPointCount];
    engine::Vec2 groundTexCoords[kPointCount];
    engine::Vec2 surfaceVertices[kPointCount];
    engine::Vec2 surfaceTexCoords[kPointCount];
    engine::Texture2D* surfaceTexture = nullptr;
    engine::Texture2D* groundTexture = nullptr;
    engine::CustomCommand drawCommand;

    // --- seams (not part of the race's state) ---
    std::function<int(int, int)> randomSource;
    GroundObserver* observer = nullptr;
    engine::Renderer* drawRenderer = nullptr;  // the renderer of the current frame's command
};
