/*
 * Checks after each update what the camera does to two nodes: the scale of the layer and the
 * position of the terrain node inside it. The body is placed or given a velocity by hand and the
 * world is never stepped, so the camera sees exactly the values a test sets. With a target, the
 * zoom moves by 0.002 per update towards a wanted value that falls as speed rises, and is held
 * between 1.1 and 1.4.
 */
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include "CarCamera.h"
#include "support/Headless.h"

namespace {

class CarCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        layer = engine::Layer::create();
        layer->retain();
        node = engine::Node::create();
        layer->addChild(node);
        world = new b2World(b2Vec2(0, 0));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(10.0f, 5.0f);
        body = world->CreateBody(&def);
        camera = new CarCamera(layer, node);
    }
    void TearDown() override {
        // The camera goes first, while the layer and node it was given still exist. Deleting the
        // world also frees the body, so the body needs no call of its own.
        delete camera;
        delete world;
        layer->release();
        testsupport::stopHeadless();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) camera->update(1.0f / 60);
    }

    engine::Layer* layer = nullptr;
    engine::Node* node = nullptr;
    b2World* world = nullptr;
    b2Body* body = nullptr;
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, FirstFrameClampsUpToTheLowerBoundThenClimbsToRestZoom) {
    camera->setTarget(body);
    camera->update(1.0f / 60);
    // 1.0 + 0.002 is below the lower bound
    EXPECT_NEAR(camera->getZoom(), 1.1f, 1e-6);
    EXPECT_NEAR(layer->getScale(), 1.1f, 1e-6);
    camera->update(1.0f / 60);
    EXPECT_NEAR(layer->getScale(), 1.102f, 1e-5);
    // 148 steps of 0.002 lead from 1.102 to 1.398. One more reaches 1.4, and the rest of the next
    // five show that it stays there.
    frames(148);
    EXPECT_NEAR(layer->getScale(), 1.398f, 1e-4);
    frames(5);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.4f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.4f);
}

TEST_F(CarCameraTest, FastTargetZoomsOutByOneStepPerFrameDownToTheLowerBound) {
    camera->setTarget(body);
    // The step starts from the scale found on the layer, not from the camera's own zoom, which is
    // still 1.0 here: 1.4 - 0.002 = 1.398.
    layer->setScale(1.4f);
    body->SetLinearVelocity(b2Vec2(-1.8f, 1.8f));  // 2.55 m/s: the wanted zoom is below 1.1
    camera->update(1.0f / 60);
    EXPECT_NEAR(layer->getScale(), 1.398f, 1e-5);
    frames(200);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.1f);

    // A speed whose wanted zoom lies inside the range is approached, not jumped to.
    body->SetLinearVelocity(b2Vec2(1.6f, 0));  // wanted 1.2
    frames(10);
    EXPECT_NEAR(layer->getScale(), 1.12f, 1e-4);
    frames(100);
    // The tolerance is just over one step, so the zoom may hover around 1.2 by 0.002.
    EXPECT_NEAR(layer->getScale(), 1.2f, 0.0021f);
}

TEST_F(CarCameraTest, KeepsTheTargetAtTheSameSpotOfTheZoomedLayer) {
    camera->setTarget(body);
    for (const b2Vec2& p : {b2Vec2(10, 5), b2Vec2(-3, 200), b2Vec2(812.5f, -40)}) {
        body->SetTransform(p, 0.7f);
        camera->update(1.0f / 60);
        engine::Vec2 offset = camera->getOffset();
        EXPECT_FLOAT_EQ(offset.x, 140 - 24 * p.x);
        EXPECT_FLOAT_EQ(offset.y, 160 - 24 * p.y);
        // The body's origin, drawn in the terrain node at 24 points per metre, lands at (140, 160).
        engine::Vec2 inLayer = node->getNodeToParentTransform().transformPoint(engine::Vec2(24 * p.x, 24 * p.y));
        EXPECT_NEAR(inLayer.x, 140, 0.01);
        EXPECT_NEAR(inLayer.y, 160, 0.01);
    }
    // At rest, fully zoomed in, the layer scales about the screen centre: the chassis is drawn at (100, 160).
    layer->setScale(1.4f);
    // In x this is 240 + (140 - 240) * 1.4 = 100; y = 160 is already on the centre line and stays
    // put.
    engine::Vec2 onScreen = layer->getNodeToParentTransform().transformPoint(engine::Vec2(140, 160));
    EXPECT_NEAR(onScreen.x, 100, 0.01);
    EXPECT_NEAR(onScreen.y, 160, 0.01);
}

TEST_F(CarCameraTest, WithoutTargetPutsTheNodeAtTheOriginAndLeavesTheZoom) {
    node->setPosition(55, -70);
    layer->setScale(1.25f);
    EXPECT_EQ(camera->getOffset(), engine::Vec2(0, 0));
    camera->update(1.0f / 60);
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(layer->getScale(), 1.25f);
    EXPECT_FLOAT_EQ(camera->getZoom(), 1.0f);
}

}  // namespace
