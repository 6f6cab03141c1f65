/*
 * Steps the scheduler and the action manager by hand in fixed steps of 1/60 s, then checks which
 * updates, keyed callbacks and actions ran. Each test puts nodes into a running scene, schedules
 * work on them and calls frame(), which advances both services by the same time. Counters,
 * positions and a destruction log then show what was called and how often. The later tests change
 * the schedule, or destroy nodes, from inside a callback.
 */
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/scene/Action.h"
#include "engine/scene/NodeActions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FrameServices.h"
#include "support/SceneFrame.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using enginetest::ProbeNode;
using enginetest::RunningScene;

namespace {

constexpr float kFrame = 1.0f / 60;

// GoogleTest builds a new fixture for each test, so the services start empty. The RunningScene is
// a local of the test body and is gone before `frames` is destroyed.
class SchedulerTest : public ::testing::Test {
protected:
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
    Scheduler* scheduler() { return FrameServices::current().getScheduler(); }
    // The scheduler goes first, the actions second. Nothing here clears the autorelease pool, so
    // tests about destruction clear it themselves.
    void frame() {
        scheduler()->update(kFrame);
        FrameServices::current().getActionManager()->update(kFrame);
    }
};

}  // namespace

TEST_F(SchedulerTest, UpdateRunsEveryFrameWhileTheNodeIsRunning) {
    RunningScene scene;
    ProbeNode* node = ProbeNode::create("node", nullptr);
    float lastDt = 0;
    node->onUpdate = [&](float dt) { lastDt = dt; };
    node->scheduleUpdate();  // scheduled before it is in the scene
    frame();
    // Outside a running scene the update is held back, not lost: adding the node starts it without
    // a second scheduleUpdate().
    EXPECT_EQ(node->updates, 0);
    scene->addChild(node);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(node->updates, 3);
    EXPECT_FLOAT_EQ(lastDt, kFrame);
    node->unscheduleUpdate();
    frame();
    EXPECT_EQ(node->updates, 3);
}

TEST_F(SchedulerTest, KeyedCallbacksFireAtTheirIntervalAndUnscheduleOneOrAll) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<float> everyFrame, everyHalf;
    // An interval of 0 means every frame.
    node->schedule([&](float dt) { everyFrame.push_back(dt); }, 0, "frame");
    node->schedule([&](float dt) { everyHalf.push_back(dt); }, 0.5f, "half");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(everyFrame.size(), 60u);
    ASSERT_EQ(everyHalf.size(), 2u);  // on frames 30 and 60
    // A timed callback receives the time since it last fired, 30 x 1/60 = 0.5, not the length of
    // one frame. The tolerance covers the rounding of the sum.
    EXPECT_NEAR(everyHalf[0], 0.5f, 1e-4f);
    node->unschedule("frame");
    frame();
    EXPECT_EQ(everyFrame.size(), 60u);
    node->unscheduleAllCallbacks();
    // With the frame above this reaches frame 91, past frame 90 where the third half-second call
    // would have come.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(everyHalf.size(), 2u);
}

TEST_F(SchedulerTest, PauseStopsUpdatesCallbacksAndActionsOfThatNodeOnly) {
    RunningScene scene;
    ProbeNode* parent = ProbeNode::create("parent", nullptr);
    ProbeNode* child = ProbeNode::create("child", nullptr);
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    for (ProbeNode* n : {parent, child}) {
        n->scheduleUpdate();
        // 60 points in one second is one point a frame, so ten frames move a node by 10.
        n->runAction(MoveBy::create(1, Vec2(60, 0)));
    }
    parent->schedule([&](float) { ++ticks; }, 0, "tick");
    // Pausing does not pass down to children: the child keeps its update and its action.
    parent->pause();
    EXPECT_TRUE(parent->isPaused());
    EXPECT_FALSE(child->isPaused());
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(parent->getPosition(), Vec2::ZERO);
    EXPECT_EQ(child->updates, 10);
    EXPECT_NEAR(child->getPositionX(), 10, 1e-3f);

    // An action started while paused waits too.
    parent->runAction(MoveBy::create(1, Vec2(0, 60)));
    frame();
    EXPECT_EQ(parent->getPosition(), Vec2::ZERO);

    parent->resume();
    EXPECT_FALSE(parent->isPaused());
    // Paused time is not made up. The 11 frames spent paused add nothing, and both moves advance
    // together from here, one point a frame each.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(parent->updates, 10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(parent->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(parent->getPositionY(), 10, 1e-3f);
}

TEST_F(SchedulerTest, ChangesMadeDuringAnUpdateTakeEffectSafely) {
    RunningScene scene;
    std::vector<std::string> log;
    ProbeNode* a = ProbeNode::create("a", &log);
    ProbeNode* b = ProbeNode::create("b", &log);
    ProbeNode* c = ProbeNode::create("c", &log);
    ProbeNode* late = ProbeNode::create("late", &log);
    for (ProbeNode* n : {a, b, c, late}) scene->addChild(n);
    b->logDestruction = true;
    // Drops the references held by the pool, so the scene's is the last one on `b` and
    // removeFromParent() destroys it in the middle of the update.
    AutoreleasePool::getInstance().clear();
    // a unschedules c and destroys b, then schedules `late`; a also unschedules itself.
    a->onUpdate = [&](float) {
        c->unscheduleUpdate();
        b->removeFromParent();
        late->scheduleUpdate();
        a->unscheduleUpdate();
    };
    // The order matters: `a` has to run first in the frame, or `c` would already have had its
    // update when `a` unschedules it.
    for (ProbeNode* n : {a, b, c}) n->scheduleUpdate();
    frame();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(c->updates, 0);
    EXPECT_EQ(late->updates, 0);  // starts next frame
    EXPECT_EQ(log, std::vector<std::string>{"~b"});
    frame();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndANodeMayDestroyItselfInUpdate) {
    RunningScene scene;
    std::vector<std::string> log;
    ProbeNode* node = ProbeNode::create("node", &log);
    node->logDestruction = true;
    scene->addChild(node);
    AutoreleasePool::getInstance().clear();
    int once = 0, other = 0;
    // Removes its own entry while it is running. `other`, scheduled after it, must still get its
    // call in that same frame.
    node->schedule([&](float) { ++once; node->unschedule("once"); }, 0, "once");
    node->schedule([&](float) { ++other; }, 0, "other");
    frame();
    frame();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(other, 2);

    node->onUpdate = [node](float) { node->removeFromParent(); };
    node->scheduleUpdate();
    frame();  // update destroys the node; its keyed callback must not run on the dead node
    EXPECT_EQ(log, std::vector<std::string>{"~node"});
    // A keyed call in the frame that destroyed the node would have made this 3.
    EXPECT_EQ(other, 2);
    EXPECT_FALSE(scheduler()->isUpdateScheduled(node));
}
