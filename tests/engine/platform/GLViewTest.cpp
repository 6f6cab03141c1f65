// The headless view: injected touches, and SDL's event queue (the window interface's own
// conversions are the app floor's, engine/app/GLViewTest.cpp).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(false);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto* listener = EventListenerTouchAllAtOnce::create();
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                for (Touch* t : touches) seen.push_back({phase, t->getID(), t->getLocation()});
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopHeadless(); }

    struct Seen {
        std::string phase;
        intptr_t id;
        Vec2 at;
    };
    Scene* scene = nullptr;
    std::vector<Seen> seen;
};

TEST_F(GLViewTest, InjectedTouchesWaitForTheNextFrameInOrder) {
    GLViewHeadless* view = testsupport::view();
    view->touchBegan(1, Vec2(10, 20));
    view->touchMoved(1, Vec2(15, 25));
    view->touchesPhase(int(EventTouch::EventCode::BEGAN), {{2, Vec2(100, 100)}, {3, Vec2(200, 100)}});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(view->pendingEvents(), 3u);
    testsupport::runFrames(1);
    EXPECT_EQ(view->pendingEvents(), 0u);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[1].phase, "moved");
    EXPECT_EQ(seen[1].at, Vec2(15, 25));  // injected in design points, passed as they are
    EXPECT_EQ(seen[2].id, 2);
    EXPECT_EQ(seen[3].id, 3);
    testsupport::tap(Vec2(50, 60));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[4].phase, "began");
    EXPECT_EQ(seen[5].phase, "ended");
}

TEST_F(GLViewTest, TheHeadlessViewHandsSDLEventsToTheHook) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    GLViewHeadless* view = testsupport::view();
    std::vector<SDL_Keycode> keys;
    sdl::setEventHook([&keys](const SDL_Event& e) {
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
    sdl::setEventHook(nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
