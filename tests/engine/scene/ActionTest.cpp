/*
 * Steps actions by hand through the action manager and checks when they finish, what they do to
 * their node and how the manager copes when a callback changes the action list during an update. A
 * test gives a node its actions with runAction, then calls update with a chosen time step, so
 * results depend on step counts and not on a clock. Nodes normally sit in a RunningScene, because
 * actions of a node that is not running do not advance. The action manager comes from the
 * fixture's frame services, which are new for each test.
 */
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/scene/Action.h"
#include "engine/scene/NodeActions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FrameServices.h"
#include "support/SceneFrame.h"

using namespace engine;
using enginetest::ProbeNode;
using enginetest::RunningScene;

namespace {

// 1/60 has no exact binary value, so thirty of these steps need not sum to precisely 0.5. The
// exact step counts below therefore also check that rounding does not cost an action an extra
// frame.
constexpr float kFrame = 1.0f / 60;

class ActionTest : public ::testing::Test {
protected:
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
    ActionManager* actions() { return FrameServices::current().getActionManager(); }
    // Steps the action manager until the node has no actions; returns the number of steps.
    int stepsUntilDone(Node* node, int limit = 1000) {
        int steps = 0;
        // The limit keeps an action that never finishes from hanging the run: the loop then gives
        // up after 1000 steps and the caller's comparison fails. A node with no actions returns 0
        // without an update.
        while (node->getNumberOfRunningActions() > 0 && steps < limit) {
            actions()->update(kFrame);
            ++steps;
        }
        return steps;
    }
};

}  // namespace

TEST_F(ActionTest, DurationsCompleteOnTheExactFrameStep) {
    struct Case {
        const char* name;
        // A factory instead of a finished action, so the action is created just before its node
        // runs it.
        std::function<FiniteTimeAction*()> make;
        int steps;
    };
    // Instant actions still need one update to run, hence 1 for "move 0" and "call", but inside a
    // sequence they add no frame. A spawn lasts as long as its longest child, so "nested" takes
    // 0.5 + 0.25 + 0.25 = 1 second, which is 60 steps.
    const Case cases[] = {
        {"move 0.5", [] { return MoveBy::create(0.5f, Vec2(30, 0)); }, 30},
        {"delay 2", [] { return DelayTime::create(2.0f); }, 120},
        {"fade 0.3", [] { return FadeOut::create(0.3f); }, 18},
        {"move 0", [] { return MoveBy::create(0, Vec2(30, 0)); }, 1},
        {"call", [] { return CallFunc::create([] {}); }, 1},
        {"sequence 0.5+call+0.5",
         [] { return Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)), CallFunc::create([] {}),
                                      MoveBy::create(0.5f, Vec2(1, 0))); },
         60},
        {"spawn 0.25|1.0|call",
         [] { return Spawn::create(FadeIn::create(0.25f), DelayTime::create(1.0f), CallFunc::create([] {})); }, 60},
        {"nested", [] { return Sequence::create(Spawn::create(DelayTime::create(0.5f), DelayTime::create(0.25f)),
                                                Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f))); },
         60},
    };
    for (const Case& c : cases) {
        RunningScene scene;
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(c.make());
        EXPECT_EQ(stepsUntilDone(node), c.steps) << c.name;
    }
}

TEST_F(ActionTest, MoveAndFadeReachTheirEndValues) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    node->setPosition(10, 20);
    node->setOpacity(0);
    node->runAction(Spawn::create(MoveBy::create(0.5f, Vec2(30, -20)), FadeIn::create(0.5f)));
    // Fifteen steps are 0.25 s, half of both actions: x is 10 + 30/2 = 25, and opacity is 255/2 =
    // 127.5, so the tolerance of 1 allows for rounding either way.
    for (int i = 0; i < 15; ++i) actions()->update(kFrame);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);  // half way
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    stepsUntilDone(node);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
    EXPECT_EQ(node->getOpacity(), 255);

    node->runAction(FadeOut::create(0.1f));
    stepsUntilDone(node);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, SequenceStartsEachMoveWhereThePreviousEndedAndCallsOnTime) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<int> calledAt;
    // Raised before each update, so a callback records the 1-based number of the update it runs
    // in.
    int step = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([&] { calledAt.push_back(step); }),
                                     MoveBy::create(0.5f, Vec2(0, 50))));
    while (node->getNumberOfRunningActions() > 0) {
        ++step;
        actions()->update(kFrame);
        if (step == 30) {
            EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
            EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
        }
    }
    // Thirty frames for each move and none for the callback between them, which ran in the same
    // update that ended the first move.
    EXPECT_EQ(step, 60);
    EXPECT_EQ(calledAt, std::vector<int>{30});
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(1.0f, Vec2(100, 0))));
    actions()->update(0.35f);  // 0.1 of delay, then 0.25 of the move
    // A quarter of the 100 units. Had the move waited for the next update, x would still be 0.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
}

TEST_F(ActionTest, TwoMovesOnOneNodeAddUp) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    // Both moves run in the same frames, so each has to add its own change. If either wrote a
    // position worked out from its own start, it would wipe out the other's progress.
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 10)));
    stepsUntilDone(node);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
}

TEST_F(ActionTest, ActionsOfANodeThatIsNotRunningWait) {
    Node* node = Node::create();
    // No parent owns this node, so the test holds its own reference until the release at the end.
    node->retain();
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    actions()->update(kFrame);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    // Makes the node running without a scene. The full 30 steps that follow show that the earlier
    // update did not use up any of the move's time.
    node->onEnter();
    EXPECT_EQ(stepsUntilDone(node), 30);
    node->onExit();
    node->release();
}

TEST_F(ActionTest, CallFuncThatDestroysItsTargetEndsTheSequenceSafely) {
    RunningScene scene;
    std::vector<std::string> log;
    ProbeNode* node = ProbeNode::create("node", &log);
    node->logDestruction = true;
    scene->addChild(node);
    AutoreleasePool::getInstance().clear();  // only the scene holds it now
    bool after = false;
    // The first callback destroys the node that the sequence is running on. The second is also
    // instant and would otherwise run in this same update, so `after` shows whether the sequence
    // went on.
    node->runAction(Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([&] { after = true; })));
    node->runAction(MoveBy::create(1, Vec2(1, 1)));
    actions()->update(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"~node"});
    EXPECT_FALSE(after);
    actions()->update(kFrame);  // nothing of the dead node is stepped
    // The node is already destroyed, so the count is asked of the manager and not of the node.
    EXPECT_EQ(actions()->getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionTest, StoppingActionsFromInsideAnActionIsSafe) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // Runs inside update, where it stops its own action and the 100-unit move, then adds a new one
    // to the list being stepped.
    node->runAction(CallFunc::create([&] {
        ++calls;
        node->stopAllActions();
        node->runAction(MoveBy::create(0.5f, Vec2(5, 0)));  // starts stepping next frame
    }));
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    actions()->update(kFrame);
    EXPECT_EQ(calls, 1);
    // Zero shows two things: the stopped move made no step, and the new move did not start in this
    // frame.
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(stepsUntilDone(node), 30);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4f);
}

TEST_F(ActionTest, StopActionRemovesJustThatOne) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    Action* move = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // One frame of the stopped move would have shifted x by 60/60 = 1.
    actions()->update(kFrame);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
}
