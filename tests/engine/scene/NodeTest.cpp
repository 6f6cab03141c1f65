/*
 * Checks the scene tree's basic behaviour: transforms, drawing order, visibility, opacity,
 * ownership, and what removal does to scheduled work. Geometry tests compare computed boxes and
 * points with values worked out by hand. Order and lifetime tests use probe nodes that write their
 * names to a shared log, which is then compared as a whole. The removal tests put nodes in a
 * running scene and step the scheduler or action manager directly, so time passes only where a
 * test says so.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "support/EngineTestUtil.h"
#include "engine/scene/Action.h"
#include "engine/scene/NodeActions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FrameServices.h"
#include "support/SceneFrame.h"
#include "engine/scene/Scheduler.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

using namespace engine;
using enginetest::ProbeNode;
using enginetest::RunningScene;

namespace {

class NodeTest : public ::testing::Test {
protected:
    // The tests do not use this member by name; those that need the scheduler or action manager
    // reach them through FrameServices::current().
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
};

// Compares with a small tolerance because rotation and scaling leave float rounding errors.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

}  // namespace

TEST_F(NodeTest, BoundingBoxFollowsPositionAnchorScaleAndClockwiseRotation) {
    struct Case {
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // Every case uses a 40 x 20 node. In the third, scaling gives 80 x 10, and the middle anchor
    // puts the origin at 100 - 40 = 60 and 50 - 5 = 45. In the fourth, the anchor is the right
    // edge, so mirroring sends the body to the right of x = 100, while y starts at 50 - 20 = 30.
    // In the fifth, the turned box is 20 x 40 around the same centre, so it starts at (90, 30).
    const Case cases[] = {
        {{100, 50}, {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}},
        {{100, 50}, {1, 1}, -1, 1, 0, {100, 30, 40, 20}},          // mirrored about the anchor
        {{100, 50}, {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},     // quarter turn: box stands up
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        SCOPED_TRACE(c.rotation);
        expectRect(node->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
    // Positive degrees turn clockwise: the right-hand end of a bar ends up below its anchor.
    Node* bar = Node::create();
    // Zero height reduces the bar to a line, so only its far end needs checking; y grows upwards,
    // so -10 means below.
    bar->setContentSize(Size(10, 0));
    bar->setRotation(90);
    const Vec2 end = bar->getNodeToParentTransform().transformPoint(Vec2(10, 0));
    EXPECT_NEAR(end.x, 0, 1e-4f);
    EXPECT_NEAR(end.y, -10, 1e-4f);
}

TEST_F(NodeTest, LayerPositionIsItsOriginAndCameraZoomPivotsOnScreenCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 320));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // Although the anchor is the middle, the box starts at the position itself. An ordinary node
    // of this size and anchor placed at (0, 0) would start at (-240, -160).
    expectRect(layer->getBoundingBox(), 0, 0, 480, 320);
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), 10, 20, 480, 320);

    layer->setPosition(0, 0);
    // The anchor still serves as the pivot for scaling: the centre (240, 160) stays put, and a
    // point 100 to its right moves to 100 * 1.4 = 140 from it.
    layer->setScale(1.4f);
    const Mat4 t = layer->getNodeToParentTransform();
    const Vec2 centre = t.transformPoint(Vec2(240, 160));
    EXPECT_NEAR(centre.x, 240, 1e-3f);
    EXPECT_NEAR(centre.y, 160, 1e-3f);
    const Vec2 corner = t.transformPoint(Vec2(340, 160));  // 100 points right of the centre
    EXPECT_NEAR(corner.x, 240 + 140, 1e-3f);
    EXPECT_NEAR(corner.y, 160, 1e-3f);
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsAreInverse) {
    Node* parent = Node::create();
    parent->setPosition(50, 60);
    parent->setRotation(30);
    parent->setScale(1.5f);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(5, -7);
    // The parent's offset, rotation and scale all enter the child's conversions, so the round trip
    // covers the whole chain and not just one transform.
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace(Vec2(3, 4));
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, 1e-3f);
    EXPECT_NEAR(back.y, 4, 1e-3f);
    // The anchor lies at the child's position in the parent.
    const Vec2 anchorWorld = child->convertToWorldSpace(Vec2(10, 5));
    // The middle of the 20 x 10 child is (10, 5) in its own space. The parent has no parent
    // itself, so its transform alone leads to world space.
    const Vec2 expected = parent->getNodeToParentTransform().transformPoint(Vec2(5, -7));
    EXPECT_NEAR(anchorWorld.x, expected.x, 1e-3f);
    EXPECT_NEAR(anchorWorld.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, DrawOrderIsNegativeZThenSelfThenRestByZAndOrderOfAdding) {
    std::vector<std::string> log;
    ProbeNode* root = ProbeNode::create("root", &log);
    root->addChild(ProbeNode::create("a+1", &log), 1);
    root->addChild(ProbeNode::create("b-1", &log), -1);
    root->addChild(ProbeNode::create("c0", &log), 0);
    root->addChild(ProbeNode::create("d+1", &log), 1);
    root->addChild(ProbeNode::create("e-5", &log), -5);
    ProbeNode* nested = ProbeNode::create("f0", &log);
    nested->addChild(ProbeNode::create("f0/under", &log), -1);
    root->addChild(nested, 0);
    // Visiting the root directly needs no scene. The nested node keeps its place among its
    // siblings, and its own negative child is drawn just before it, not before the outer root.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"e-5", "b-1", "root", "c0", "f0/under", "f0", "a+1", "d+1"}));

    // Re-ordering takes effect at the next visit; equal z keeps the order of adding.
    log.clear();
    for (Node* child : root->getChildren())
        if (child->getName() == "a+1") child->setLocalZOrder(-5);
    // The moved node now ties with e-5 at z -5 and comes first because it was added earlier. Its
    // logged name still says +1, since only the z changed.
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a+1", "e-5", "b-1", "root", "c0", "f0/under", "f0", "d+1"}));
}

TEST_F(NodeTest, HiddenNodeDrawsNothingOfItsSubtree) {
    std::vector<std::string> log;
    ProbeNode* root = ProbeNode::create("root", &log);
    ProbeNode* hidden = ProbeNode::create("hidden", &log);
    hidden->addChild(ProbeNode::create("under", &log), -1);
    hidden->addChild(ProbeNode::create("over", &log), 1);
    root->addChild(hidden);
    root->addChild(ProbeNode::create("sibling", &log));
    hidden->setVisible(false);
    root->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "sibling"}));
    // The child's own flag stays true; only the check through its ancestors reports it as hidden.
    // A negative z does not let it escape the hidden parent either.
    EXPECT_FALSE(hidden->getChildren()[0]->isVisibleInTree());
    EXPECT_TRUE(hidden->getChildren()[0]->isVisible());
}

TEST_F(NodeTest, OpacityCascadesAsProductDownTheTree) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(255);
    c->setOpacity(128);
    EXPECT_EQ(c->getOpacity(), 128);
    // The product is scaled back to the 0 to 255 range: 128 * 128 / 255 is about 64. The node's
    // own opacity stays 128, and b at 255 passes the 128 of a through unchanged.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    // Changing an ancestor later must reach the grandchild without its own opacity being set
    // again.
    a->setOpacity(0);
    EXPECT_EQ(c->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, ParentRetainsChildrenAndPoolDrainFreesTheRest) {
    std::vector<std::string> log;
    ProbeNode* parent = ProbeNode::create("parent", &log);
    ProbeNode* kept = ProbeNode::create("kept", &log);
    ProbeNode* loose = ProbeNode::create("loose", &log);
    parent->logDestruction = kept->logDestruction = loose->logDestruction = true;
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(parent));
    // Besides the pool's reference, the parent now has one from the test, and kept gets one from
    // its parent. Loose has only the pool's, so draining the pool destroys that node alone.
    parent->retain();
    parent->addChild(kept);
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(log, (std::vector<std::string>{"~loose"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getParent(), parent);

    // Drops the last reference to the parent, whose destruction in turn gives up the last one to
    // kept; hence the order in the log.
    parent->release();
    EXPECT_EQ(log, (std::vector<std::string>{"~loose", "~parent", "~kept"}));
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndCallbacksOfTheSubtree) {
    RunningScene scene;
    Node* parent = Node::create();
    ProbeNode* child = ProbeNode::create("child", nullptr);
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    int ticks = 0;
    // Sets up three separate kinds of work on the child, a per-frame update, a named callback and
    // an action, because cleanup has to stop each of them.
    child->scheduleUpdate();
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    // Keeps the subtree alive after the scene lets go of it, so that it can be added again below.
    parent->retain();
    scene->removeChild(parent);  // cleanup by default
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(FrameServices::current().getScheduler()->isUpdateScheduled(child));

    // Even back in a running scene nothing is left to run.
    scene->addChild(parent);
    // The child is running again here, so work that had merely been paused would resume. Unchanged
    // counters and position show that it was really removed.
    FrameServices::current().getScheduler()->update(1.0f / 60);
    FrameServices::current().getActionManager()->update(1.0f / 60);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->updates, 0);
    EXPECT_EQ(child->getPosition(), Vec2::ZERO);
    parent->release();
}

TEST_F(NodeTest, RemovingWithoutCleanupKeepsCallbacksForLater) {
    RunningScene scene;
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    node->scheduleUpdate();
    node->retain();
    // Passing false skips the cleanup: the update stays scheduled but is held back while the node
    // is outside the scene.
    scene->removeChild(node, false);
    FrameServices::current().getScheduler()->update(1.0f / 60);
    EXPECT_EQ(node->updates, 0);  // not running: no updates
    scene->addChild(node);
    FrameServices::current().getScheduler()->update(1.0f / 60);
    // The update resumes without being scheduled again, and the step missed while away is not made
    // up: the count is 1, not 2.
    EXPECT_EQ(node->updates, 1);
    node->release();
}

TEST_F(NodeTest, AddChildRefusesANodeThatAlreadyHasAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child, 3, 7);
    // The refused call must leave no trace: the child keeps its first parent, its tag 7 and its z
    // of 3, and b stays empty.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildByTag(7), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
}
