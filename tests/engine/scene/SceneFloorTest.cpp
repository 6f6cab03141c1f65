// The scene floor on its own: this program links the scene graph and the floors below it, and
// no director. Nodes find their scheduler, action manager, event dispatcher and design size in
// the frame services, which run here by hand as the director would run them each frame.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Action.h"
#include "engine/scene/NodeActions.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/FrameServices.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

using namespace engine;

class Counter : public Node {
public:
    static Counter* create() { return createAutoreleased<Counter>(); }
    ~Counter() override {
        if (onDestroyed) onDestroyed();
    }
    void update(float dt) override { seconds += dt; ++calls; }
    float seconds = 0;
    int calls = 0;
    std::function<void()> onDestroyed;
};

class SceneFloorTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.renewSchedulerAndActions();
        services.setEventDispatcher(&dispatcher);  // as the director installs its own
        scene = Scene::create();
        scene->retain();
        scene->onEnter();  // running, as the director's running scene would be
    }
    void TearDown() override {
        scene->onExit();
        scene->cleanup();
        scene->release();
        AutoreleasePool::getInstance().clear();
        services.setEventDispatcher(nullptr);
    }
    void frame() {
        services.getScheduler()->update(1.0f / 60);
        services.getActionManager()->update(1.0f / 60);
    }
    FrameServices& services = FrameServices::current();
    EventDispatcher dispatcher;
    Scene* scene = nullptr;
};

TEST_F(SceneFloorTest, ScheduledUpdatesAndActionsRunOnTheFrameServices) {
    Counter* counter = Counter::create();
    scene->addChild(counter);
    counter->scheduleUpdate();
    counter->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(counter->calls, 30);
    EXPECT_NEAR(counter->getPosition().x, 30.0f, 1e-3f);
    counter->pause();
    frame();
    EXPECT_EQ(counter->calls, 30) << "a paused node gets no update";
}

TEST_F(SceneFloorTest, TouchesReachAListenerOnARunningNodeAndChangesAskForARedraw) {
    EXPECT_EQ(scene->getContentSize(), Size(480, 320)) << "the design size without a director";
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { ++began; return true; };
    services.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    services.getEventDispatcher()->dispatchTouches(EventTouch::EventCode::BEGAN, {{1, Vec2(10, 10)}});
    services.getEventDispatcher()->dispatchTouches(EventTouch::EventCode::ENDED, {{1, Vec2(10, 10)}});
    EXPECT_EQ(began, 1);

    services.takeRedraw();
    layer->setPosition(Vec2(5, 5));
    EXPECT_TRUE(services.takeRedraw());
    EXPECT_FALSE(services.needsRedraw());
}

}  // namespace

TEST_F(SceneFloorTest, ADestroyedNodeLeavesNothingBehindInTheServicesOrAnyDispatcher) {
    // A second dispatcher, never installed, hears of the node's end as well.
    EventDispatcher other;
    Counter* counter = Counter::create();
    scene->addChild(counter);
    AutoreleasePool::getInstance().clear();  // the scene holds the only reference
    counter->scheduleUpdate();
    counter->runAction(MoveBy::create(1, Vec2(30, 0)));
    dispatcher.addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), counter);
    other.addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), counter);
    ASSERT_EQ(dispatcher.getListenerCount(), 1u);
    ASSERT_EQ(other.getListenerCount(), 1u);

    bool destroyed = false;
    counter->onDestroyed = [&] { destroyed = true; };
    scene->removeChild(counter, false);  // no cleanup: only its end can drop its listeners
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(dispatcher.getListenerCount(), 0u);
    EXPECT_EQ(other.getListenerCount(), 0u);
    frame();  // nothing steps or calls into the dead node (the sanitizer build would say so)
    EXPECT_FALSE(services.getActionManager()->hasRunningActions());
    EXPECT_EQ(services.getScheduler()->secondsToNextCallback(), std::numeric_limits<double>::infinity());
}
