// The headless view: injected touches, and SDL's event queue (the window interface's own
// conversions are the app floor's, engine/app/GLViewTest.cpp).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "support/EngineTestUtil.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(false);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        touches.listenOn(Director::getInstance()->getEventDispatcher());
        // The scene gets one frame to start running before a test injects anything.
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopHeadless(); }

    Scene* scene = nullptr;
    enginetest::TouchLog touches;
};

TEST_F(GLViewTest, InjectedTouchesWaitForTheNextFrameInOrder) {
    GLViewHeadless* view = testsupport::view();
    view->touchBegan(1, Vec2(10, 20));
    view->touchMoved(1, Vec2(15, 25));
    // Two touches in one call wait as a single event: three calls leave 3 pending, yet the frame
    // delivers 4 touches.
    view->touchesPhase(int(EventTouch::EventCode::BEGAN), {{2, Vec2(100, 100)}, {3, Vec2(200, 100)}});
    EXPECT_TRUE(touches.seen.empty());
    EXPECT_EQ(view->pendingEvents(), 3u);
    testsupport::runFrames(1);
    EXPECT_EQ(view->pendingEvents(), 0u);
    ASSERT_EQ(touches.seen.size(), 4u);
    EXPECT_EQ(touches.seen[0].phase, "began");
    EXPECT_EQ(touches.seen[1].phase, "moved");
    EXPECT_EQ(touches.seen[1].at, Vec2(15, 25));  // injected in design points, passed as they are
    EXPECT_EQ(touches.seen[2].id, 2);
    EXPECT_EQ(touches.seen[3].id, 3);
    // No frame is run by hand here, so the tap has to deliver its own began and ended, taking the
    // list from 4 to 6.
    testsupport::tap(Vec2(50, 60));
    ASSERT_EQ(touches.seen.size(), 6u);
    EXPECT_EQ(touches.seen[4].phase, "began");
    EXPECT_EQ(touches.seen[5].phase, "ended");
}

TEST_F(GLViewTest, TheHeadlessViewHandsSDLEventsToTheHook) {
    // The event queue is started just for this test and matched by the SDL_QuitSubSystem at its
    // end, since SDL counts these calls in pairs.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    GLViewHeadless* view = testsupport::view();
    std::vector<SDL_Keycode> keys;
    sdl::setEventHook([&keys](const SDL_Event& e) {
        // Events the hook declines go on to the view's own handling, which is how the quit event
        // further down still marks the window as closing.
        if (e.type != SDL_KEYDOWN) return false;
        keys.push_back(e.key.keysym.sym);
        return true;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&key);
    testsupport::runFrames(1);
    EXPECT_EQ(keys, std::vector<SDL_Keycode>{SDLK_RIGHT});
    EXPECT_FALSE(view->windowShouldClose());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    testsupport::runFrames(1);
    EXPECT_TRUE(view->windowShouldClose());
    // The hook refers to the local keys, so it is removed before they go out of scope.
    sdl::setEventHook(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
