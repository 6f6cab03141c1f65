#pragma once
// A terrain on a world of its own, outside any race: random numbers come from a Random seeded
// as the race seeds it, every generation event is logged, and the pickups and planks can be
// given small synthetic images so that no art is needed.
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "Ground.h"
#include "Random.h"
#include "support/Headless.h"

struct GroundEvent {
    std::string type;  // point, bridge, redraw, tank, coin, teardown
    float x = 0;
    float y = 0;       // point: drawn y; bridge: y
    int n = 0;         // bridge: planks; coin: idx
    int value = 0;     // coin: value
};

class GroundEventLog : public GroundObserver {
public:
    std::vector<GroundEvent> events;
    size_t pointCount = 0;
    void onPoint(int x, float y) override {
        events.push_back({"point", float(x), y, 0, 0});
        ++pointCount;
    }
    void onBridge(float x, float y, int planks) override { events.push_back({"bridge", x, y, planks, 0}); }
    void onRedraw(float x, const float*) override { events.push_back({"redraw", x, 0, 0, 0}); }
    void onTank(float x) override { events.push_back({"tank", x, 0, 0, 0}); }
    void onCoin(float x, int idx, int value) override { events.push_back({"coin", x, 0, idx, value}); }
    void onTeardown(float x) override { events.push_back({"teardown", x, 0, 0, 0}); }
    std::vector<GroundEvent> ofType(const std::string& type) const {
        std::vector<GroundEvent> out;
        for (const GroundEvent& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
};

// Opens the parts to the tests.
class TestGround : public Ground {
public:
    static TestGround* make() {
        TestGround* ground = new TestGround();
        ground->init();
        return ground;  // one reference, released by the fixture
    }
    using Ground::profile;
    using Ground::physics;
    using Ground::pickups;
    using Ground::mesh;
    using Ground::bridgeExists;

    // 16 x 16 points images standing in for the pickups and planks, added as the style
    // loader adds them.
    void giveSyntheticImages() {
        // Replaces whatever the style loaded.
        pickups.removeImages(this);
        for (int i = 0; i < kPlankCount; ++i)
            if (engine::Sprite* plank = physics.getPlankSprite(i)) removeChild(plank);
        engine::Sprite* fuelCan = makeSprite();
        fuelCan->setScale(0.35f);
        fuelCan->setVisible(false);
        addChild(fuelCan, 11);
        engine::Sprite* coins[kCoinCount];
        for (int i = 0; i < kCoinCount; ++i) {
            coins[i] = makeSprite();
            coins[i]->setScale(0.3f);
            addChild(coins[i], 10);
        }
        pickups.setImages(fuelCan, coins);
        engine::Sprite* planks[kPlankCount];
        for (int i = 0; i < kPlankCount; ++i) {
            planks[i] = makeSprite();
            planks[i]->setScale(0.5f);
            addChild(planks[i], -1);
        }
        physics.setPlankImages(planks, kPlankCount);
    }

    static engine::Sprite* makeSprite() {
        std::vector<uint8_t> pixels(32 * 32 * 4, 255);
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(32, 32, pixels);
        return engine::Sprite::createWithTexture(texture);  // both auto-released
    }
};

class GroundTest : public ::testing::Test {
protected:
    // style 0-3 as in a race; any other value leaves every coefficient 0, a flat track.
    void build(int style, bool images = false, int seed = 5) {
        generator = new Random();
        if (seed != 5) Random::setSeed(seed);
        ground = TestGround::make();
        Random* source = generator;
        ground->setRandomSource([source](int a, int b) { return source->rand(a, b); });
        ground->setObserver(&log);
        ground->setGround(style);
        if (images) ground->giveSyntheticImages();
        ground->initWorld(&world);
        ground->generateMeshes(0);
    }

    // One frame with the node kept far enough left that it may generate.
    void frame() {
        ground->setPosition(-ground->getPoints().back().x, 0.0f);
        ground->update(1.0f / 60.0f);
    }
    // Frames until `count` more points have been generated.
    void generatePoints(int count) {
        size_t target = log.pointCount + count;
        while (log.pointCount < target) frame();
    }

    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override {
        if (ground) {
            ground->setObserver(nullptr);
            ground->release();
        }
        delete generator;
        testsupport::stopHeadless();
    }

    b2World world{b2Vec2(0.0f, -10.0f)};
    TestGround* ground = nullptr;
    Random* generator = nullptr;
    GroundEventLog log;
};
