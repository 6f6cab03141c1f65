/*
 * Sends touch phases straight to the event dispatcher and checks which listeners hear them, in
 * what order and with which touches. Most tests build a small node tree, attach listeners to nodes
 * or to fixed priorities, send began, moved and ended for a touch id, and compare the calls with
 * an expected list. Helper-made listeners write to the fixture's shared log, which tests clear
 * between rounds. A touch's fate is settled at began: a listener that claims it there hears its
 * later phases, and one that also swallows it hides it from the listeners behind.
 */
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/scene/FrameServices.h"
#include "support/SceneFrame.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

using namespace engine;
using enginetest::RunningScene;
using Code = EventTouch::EventCode;

namespace {

// Supplies the dispatcher, a way to send touches, and listeners that log their calls. Those
// listeners keep a pointer to the fixture, so they must not be called after it is gone.
class EventDispatcherTest : public ::testing::Test {
protected:
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
    EventDispatcher* dispatcher() { return FrameServices::current().getEventDispatcher(); }
    // Sends a single touch. The id links its phases, so a began and its ended must use the same
    // one; the default position serves tests where the place does not matter.
    void send(Code phase, intptr_t id, Vec2 at = Vec2(10, 10)) { dispatcher()->dispatchTouches(phase, {{id, at}}); }

    // A one-by-one listener that logs "<name>:<phase>" and claims when `claims` is set.
    EventListenerTouchOneByOne* oneByOne(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The returned value is the claim. Name and claims are captured by value because the
        // callback runs long after oneByOne has returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }
    EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        // Builds one callback per phase. The inner lambda copies name and phase, and the last part
        // of its entry is the number of touches in that call: "all:began:1" means one touch.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                log.push_back(name + ":" + phase + ":" + std::to_string(touches.size()));
            };
        };
        l->onTouchesBegan = record("began");
        l->onTouchesMoved = record("moved");
        l->onTouchesEnded = record("ended");
        l->onTouchesCancelled = record("cancelled");
        return l;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(EventDispatcherTest, SceneGraphListenersTopMostFirstThenFixedByAscendingPriority) {
    RunningScene scene;
    Node* back = Node::create();
    Node* front = Node::create();
    Node* behindParent = Node::create();
    Node* inner = Node::create();
    // From the bottom up the tree draws back (1), inner as its child, behindParent (3), then front
    // (5).
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    back->addChild(inner);
    scene->addChild(behindParent, 3);
    // The listeners are added in an order unlike the expected one, 20 before 10 and back before
    // front, so the result cannot come from the order of adding. None of them claims or swallows,
    // so one touch reaches all seven.
    dispatcher()->addEventListenerWithFixedPriority(oneByOne("fixed20", false, false), 20);
    dispatcher()->addEventListenerWithFixedPriority(oneByOne("fixed10", false, false), 10);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("back", false, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("inner", false, false), inner);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("front", false, false), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("middle", false, false), behindParent);
    // A node with negative z is drawn before its parent, so it is under it.
    Node* under = Node::create();
    front->addChild(under, -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("underFront", false, false), under);

    send(Code::BEGAN, 1);
    // Scene listeners come in reverse drawing order, so a child precedes its parent unless its z
    // is negative, as with underFront. Fixed priorities follow, lowest number first.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "underFront:began", "middle:began", "inner:began",
                                             "back:began", "fixed10:began", "fixed20:began"}));
    // Re-ordering the tree re-orders the listeners.
    log.clear();
    // Lifts back and its child above front at 5. The child is still drawn over its parent, so
    // inner now comes first.
    back->setLocalZOrder(10);
    send(Code::BEGAN, 2);
    EXPECT_EQ(log.front(), "inner:began");
}

TEST_F(EventDispatcherTest, OnlyRunningVisibleUnpausedNodesHear) {
    RunningScene scene;
    Node* hiddenParent = Node::create();
    Node* child = Node::create();
    hiddenParent->addChild(child);
    Node* paused = Node::create();
    Node* offstage = Node::create();  // never added to a running scene
    Node* pausedParent = Node::create();
    Node* childOfPaused = Node::create();
    pausedParent->addChild(childOfPaused);
    for (Node* n : {hiddenParent, paused, pausedParent}) scene->addChild(n);
    // The scene does not own this node, so the test keeps it alive while its listener is
    // registered; the release is at the end.
    offstage->retain();
    hiddenParent->setVisible(false);
    paused->pause();
    pausedParent->pause();
    // The three listeners expected to stay silent would claim the touch, so if one were wrongly
    // reached it would log both a began and an ended.
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("hidden", true, false), child);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("paused", true, false), paused);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("offstage", true, false), offstage);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("childOfPaused", false, false), childOfPaused);
    send(Code::BEGAN, 1);
    send(Code::ENDED, 1);
    EXPECT_EQ(log, std::vector<std::string>{"childOfPaused:began"});  // pause is not inherited

    log.clear();
    hiddenParent->setVisible(true);
    paused->resume();
    send(Code::BEGAN, 2);
    send(Code::ENDED, 2);
    // The three branches share one z order, and the one added last is on top, so pausedParent's
    // child hears first and hiddenParent's last. childOfPaused declines the touch and gets no
    // ended; the other two claim it and do.
    EXPECT_EQ(log, (std::vector<std::string>{"childOfPaused:began", "paused:began", "hidden:began", "paused:ended",
                                             "hidden:ended"}));
    offstage->release();
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowingHoldForTheWholeLifeOfATouch) {
    RunningScene scene;
    Node* top = Node::create();
    Node* mid = Node::create();
    Node* low = Node::create();
    scene->addChild(low, 1);
    scene->addChild(mid, 2);
    scene->addChild(top, 3);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("top", true, false), top);      // claims, passes on
    // The swallow flag counts only together with a claim. This listener declines, so the touch
    // still travels on to low.
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("mid", false, true), mid);      // declines
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("low", true, true), low);       // claims, swallows
    dispatcher()->addEventListenerWithFixedPriority(oneByOne("after", true, false), 1);
    dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 2);

    send(Code::BEGAN, 1);
    send(Code::MOVED, 1);
    send(Code::ENDED, 1);
    // low claims and swallows, so "after" and "all" hear nothing in any phase. mid heard began but
    // did not claim, so it gets no moved or ended.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "mid:began", "low:began", "top:moved", "low:moved",
                                             "top:ended", "low:ended"}));

    // Without the swallower the later listeners see every phase, the all-at-once one too.
    log.clear();
    // Listeners are removed by the node they are attached to; low itself stays in the scene.
    dispatcher()->removeEventListenersForTarget(low);
    send(Code::BEGAN, 2);
    send(Code::MOVED, 2);
    send(Code::ENDED, 2);
    // An all-at-once listener has no claim to make: it hears every phase of a touch that nobody
    // swallowed.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "mid:began", "after:began", "all:began:1", "top:moved",
                                             "after:moved", "all:moved:1", "top:ended", "after:ended",
                                             "all:ended:1"}));
}

TEST_F(EventDispatcherTest, AllAtOnceGetsOnlyTheTouchesNobodySwallowed) {
    RunningScene scene;
    Node* button = Node::create();
    scene->addChild(button);
    auto* swallower = EventListenerTouchOneByOne::create();
    swallower->setSwallowTouches(true);
    // Decides by the position at began: touch 1 at x = 50 is claimed and swallowed, touch 2 at x =
    // 300 is left for the others.
    swallower->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x < 100; };  // the left side
    dispatcher()->addEventListenerWithSceneGraphPriority(swallower, button);
    std::vector<std::vector<intptr_t>> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    auto collect = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<intptr_t> ids;
        for (Touch* t : touches) ids.push_back(t->getID());
        seen.push_back(ids);
    };
    // The three phases get copies of one callback, and all of them append to the same `seen`
    // through its reference.
    all->onTouchesBegan = all->onTouchesMoved = all->onTouchesEnded = collect;
    dispatcher()->addEventListenerWithFixedPriority(all, 1);

    dispatcher()->dispatchTouches(Code::BEGAN, {{1, Vec2(50, 50)}, {2, Vec2(300, 50)}});
    // Touch 1 is now at x = 350, outside the left side, but the decision made at began still
    // holds.
    dispatcher()->dispatchTouches(Code::MOVED, {{1, Vec2(350, 50)}, {2, Vec2(310, 50)}});  // 1 stays swallowed
    dispatcher()->dispatchTouches(Code::ENDED, {{1, Vec2(350, 50)}});                     // nothing left: no call
    dispatcher()->dispatchTouches(Code::ENDED, {{2, Vec2(310, 50)}});
    // Four dispatches give three calls, each with touch 2 alone. When every touch of an event is
    // swallowed, the listener is not called with an empty list.
    EXPECT_EQ(seen, (std::vector<std::vector<intptr_t>>{{2}, {2}, {2}}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, TouchIdentityIsKeptFromBeganToEnded) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    // These pointers are kept to be compared, not followed: the test does not rely on a Touch
    // living past its ended event. That is why the locations are copied out inside onTouchEnded.
    std::vector<Touch*> touches;
    Vec2 start, previous, last;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { touches.push_back(t); return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { touches.push_back(t); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        touches.push_back(t);
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        last = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    send(Code::BEGAN, 7, Vec2(1, 1));
    send(Code::MOVED, 8, Vec2(9, 9));  // unknown id: ignored
    send(Code::MOVED, 7, Vec2(2, 2));
    send(Code::ENDED, 7, Vec2(3, 3));
    // Three calls and not four: the moved with id 8 had no began and reached nobody. The check is
    // an ASSERT because the next lines index the vector.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0], touches[1]);
    EXPECT_EQ(touches[1], touches[2]);
    EXPECT_EQ(start, Vec2(1, 1));
    // The previous location is that of the last event, the moved at (2, 2), while the start stays
    // at (1, 1) for the whole touch.
    EXPECT_EQ(previous, Vec2(2, 2));
    EXPECT_EQ(last, Vec2(3, 3));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, RemovedDuringDispatchIsNeverCalledAddedJoinsWithTheNextEvent) {
    RunningScene scene;
    Node* first = Node::create();
    Node* second = Node::create();
    // The remover's node must lie above the victim's, so that the remover runs first. The other
    // way round, the victim would be called before it was removed.
    scene->addChild(second, 1);
    scene->addChild(first, 2);
    auto* victim = oneByOne("victim", true, false);
    auto* latecomer = oneByOne("late", true, false);
    auto* remover = EventListenerTouchOneByOne::create();
    // Changes the listener set in the middle of a dispatch: it takes out a listener whose turn is
    // still to come and adds one that would come after it.
    remover->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("remover:began");
        dispatcher()->removeEventListener(victim);
        dispatcher()->addEventListenerWithFixedPriority(latecomer, 5);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, first);
    dispatcher()->addEventListenerWithSceneGraphPriority(victim, second);
    send(Code::BEGAN, 1);
    // Neither "victim" nor "late" appears: the removal works at once, the addition does not join
    // the event in progress.
    EXPECT_EQ(log, std::vector<std::string>{"remover:began"});
    send(Code::ENDED, 1);
    log.clear();
    // Swapped for a callback without side effects, since the old one would add the latecomer a
    // second time.
    remover->onTouchBegan = [&](Touch*, Event*) { return false; };
    send(Code::BEGAN, 2);
    EXPECT_EQ(log, std::vector<std::string>{"late:began"});
}

TEST_F(EventDispatcherTest, ListenerRemovedAfterClaimingGetsNoEnd) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = oneByOne("claimer", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    send(Code::BEGAN, 1);
    // Removal comes between began and ended, while the listener still holds its claim. The claim
    // must go with it, or the ended below would be logged.
    dispatcher()->removeAllEventListeners();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    send(Code::ENDED, 1);
    EXPECT_EQ(log, std::vector<std::string>{"claimer:began"});
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("gone", true, false), node);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    // Node::create leaves a reference in the autorelease pool. It has to be drained before
    // removeFromParent, or the node would outlive its removal and the count would not drop to 0.
    AutoreleasePool::getInstance().clear();
    node->removeFromParent();  // the last reference
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    send(Code::BEGAN, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, NothingIsDispatchedWhileDisabled) {
    RunningScene scene;
    Node* node = Node::create();
    scene->addChild(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("l", true, false), node);
    dispatcher()->setEnabled(false);
    send(Code::BEGAN, 1);
    dispatcher()->setEnabled(true);
    // Enabling again does not bring back the dropped began, so the dispatcher does not know id 1
    // and the ended reaches nobody.
    send(Code::ENDED, 1);  // its began was never seen: no end either
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}
