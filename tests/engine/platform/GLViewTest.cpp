// Views: stretch-to-fill conversions between frame pixels and design points, touches from the
// platform and injected touches, SDL's event queue in the headless view.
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

TEST_F(GLViewTest, EachAxisIsStretchedOnItsOwn) {
    GLViewHeadless* view = testsupport::view();
    struct Case {
        Size frame;
        Vec2 framePoint, designPoint;
    };
    const Case cases[] = {
        {{480, 320}, {0, 0}, {0, 320}},          // top left of the frame is the design's top left
        {{480, 320}, {480, 320}, {480, 0}},
        {{1000, 600}, {500, 300}, {240, 160}},   // centre stays the centre
        {{1000, 600}, {1000, 0}, {480, 320}},
        {{960, 1280}, {96, 1280}, {48, 0}},      // a tall frame: y squeezed, x stretched
    };
    for (const Case& c : cases) {
        view->setFrameSize(c.frame.width, c.frame.height);
        const Vec2 d = view->frameToDesign(c.framePoint);
        EXPECT_NEAR(d.x, c.designPoint.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(d.y, c.designPoint.y, 1e-3) << c.frame.width << "x" << c.frame.height;
        const Vec2 back = view->designToFrame(d);
        EXPECT_NEAR(back.x, c.framePoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.framePoint.y, 1e-3);
    }
    view->setFrameSize(1000, 600);
    EXPECT_FLOAT_EQ(view->getScale().x, 1000.f / 480);
    EXPECT_FLOAT_EQ(view->getScale().y, 600.f / 320);
    view->setFrameSize(0, 600);  // ignored (a minimised window)
    EXPECT_EQ(view->getFrameSize(), Size(1000, 600));
}

TEST_F(GLViewTest, PlatformTouchesArriveInDesignPoints) {
    GLViewHeadless* view = testsupport::view();
    view->setFrameSize(1000, 600);
    view->handleTouches(int(EventTouch::EventCode::BEGAN), {{7, Vec2(250, 150)}, {8, Vec2(1000, 600)}});
    view->handleTouches(int(EventTouch::EventCode::ENDED), {{7, Vec2(250, 150)}});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, "began");
    EXPECT_EQ(seen[0].id, 7);
    EXPECT_NEAR(seen[0].at.x, 120, 1e-3);
    EXPECT_NEAR(seen[0].at.y, 240, 1e-3);
    EXPECT_NEAR(seen[1].at.x, 480, 1e-3);
    EXPECT_NEAR(seen[1].at.y, 0, 1e-3);
    EXPECT_EQ(seen[2].phase, "ended");
}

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
