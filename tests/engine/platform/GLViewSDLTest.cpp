// The SDL window backend, on SDL's offscreen driver: events pushed into SDL's queue come out
// as touches in design points, window changes and application hooks.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/engine.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Counts the background and foreground hooks, so a test can tell that each ran exactly once.
class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

class GLViewSDLTest : public ::testing::Test {
protected:
    // The window replaces the view the director had, and its design size is set before any touch
    // is converted. EXACT_FIT scales each axis on its own: 1000 by 600 window units cover 480 by
    // 320 design points, so x shrinks by 0.48 and y by about 0.53.
    void SetUp() override {
        testsupport::startHeadless(false);
        window = GLViewSDL::createWithRect("MultiRes", Rect(0, 0, 1000, 600), 1.0f);
        ASSERT_NE(window, nullptr);
        Director::getInstance()->setOpenGLView(window);
        window->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what creating the window queued

        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Called once per phase, this returns a handler that remembers its letter, so three
        // callbacks fill one list in the order the events arrive.
        auto record = [this](char phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                // The id and place are copied out during the callback, so the checks made after
                // the frame do not depend on the Touch objects.
                for (Touch* t : touches) seen.push_back({phase, t->getID(), t->getLocation()});
            };
        };
        listener->onTouchesBegan = record('b');
        listener->onTouchesMoved = record('m');
        listener->onTouchesEnded = record('e');
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override { testsupport::stopHeadless(); }

    // SDL copies the event into its queue, so a caller may change its own event and push it again.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    // Positions are in window units with y growing downwards. SDL_Event is a union, so the fields
    // filled in must be those of the member that matches the type.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->getSDLWindow()));
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->getSDLWindow()));
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // Only the notice is queued; the real window is not minimised or restored.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->getSDLWindow()));
        e.window.event = what;
        push(e);
    }

    struct Seen {
        char phase;
        intptr_t id;
        Vec2 at;
    };
    GLViewSDL* window = nullptr;
    Scene* scene = nullptr;
    std::vector<Seen> seen;
};

TEST_F(GLViewSDLTest, OpensTheWindowWithAContext) {
    EXPECT_EQ(window->getTitle(), "MultiRes");
    EXPECT_TRUE(window->isOpenGLReady());
    EXPECT_EQ(window->getFrameSize(), Size(1000, 600));
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window->getSDLWindow()), &w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 600);
    EXPECT_TRUE(SDL_GetWindowFlags(static_cast<SDL_Window*>(window->getSDLWindow())) & SDL_WINDOW_RESIZABLE);
}

TEST_F(GLViewSDLTest, TheMouseIsTouchZeroWhileTheButtonIsDown) {
    mouse(SDL_MOUSEMOTION, 10, 10);         // no button: no touch
    // Of the five events only the middle three become touches, since the first and last motions
    // come with the button up. Window point (500, 300) lands on (240, 160) in the design.
    mouse(SDL_MOUSEBUTTONDOWN, 500, 300);   // the middle of the window
    mouse(SDL_MOUSEMOTION, 1000, 0);
    mouse(SDL_MOUSEBUTTONUP, 1000, 0);
    mouse(SDL_MOUSEMOTION, 20, 20);
    testsupport::runFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, 'b');
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_NEAR(seen[0].at.x, 240, 1e-3);
    EXPECT_NEAR(seen[0].at.y, 160, 1e-3);
    EXPECT_EQ(seen[1].phase, 'm');
    EXPECT_NEAR(seen[1].at.x, 480, 1e-3);  // top right corner
    // Window y 0 is the top edge and becomes 320, because design y grows upwards.
    EXPECT_NEAR(seen[1].at.y, 320, 1e-3);
    EXPECT_EQ(seen[2].phase, 'e');
}

TEST_F(GLViewSDLTest, FingersAreSeparateTouchesInNormalisedCoordinates) {
    // Finger positions run from 0 to 1 across the window: 0.25 of 480 is 120, 0.75 is 360, and 0.5
    // of 320 is 160. One event is reused throughout, so the second finger keeps y 0.5 and the
    // final up belongs to finger 2, while finger 1 stays down.
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    push(e);
    e.tfinger.fingerId = 2;
    e.tfinger.x = 0.75f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    testsupport::runFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].id, seen[1].id);
    EXPECT_NE(seen[0].id, 0);  // never the mouse's touch
    EXPECT_NEAR(seen[0].at.x, 120, 1e-3);
    EXPECT_NEAR(seen[0].at.y, 160, 1e-3);
    EXPECT_NEAR(seen[1].at.x, 360, 1e-3);
    EXPECT_EQ(seen[2].phase, 'e');
    EXPECT_EQ(seen[2].id, seen[1].id);
}

TEST_F(GLViewSDLTest, ResizingStretchesTheDesignOverTheNewSize) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->getSDLWindow()), 800, 800);
    // The view takes in the new size while a frame runs, so the checks have to wait for one.
    testsupport::runFrames(1);
    EXPECT_EQ(window->getFrameSize(), Size(800, 800));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 800);
    // On the 800 by 800 window x is 400 / 800 * 480 = 240, and y is (800 - 200) / 800 * 320 = 240.
    mouse(SDL_MOUSEBUTTONDOWN, 400, 200);
    testsupport::runFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].at.x, 240, 1e-3);
    EXPECT_NEAR(seen[0].at.y, 240, 1e-3);
}

TEST_F(GLViewSDLTest, MinimiseAndRestoreReachTheApplicationAndQuitCloses) {
    // The app is not handed to anything: constructing it is enough for the hooks to reach it.
    RecordingApp app;
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    testsupport::runFrames(1);
    EXPECT_EQ(app.background, 1);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    testsupport::runFrames(1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_FALSE(window->windowShouldClose());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    testsupport::runFrames(1);
    EXPECT_TRUE(window->windowShouldClose());
}

TEST_F(GLViewSDLTest, TheEventHookSeesEventsFirst) {
    int keys = 0;
    sdl::setEventHook([&keys](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) ++keys;
        // Returning true consumes the event, so the click below never becomes a touch and the list
        // stays empty.
        return e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN;  // consumes clicks too
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    push(key);
    mouse(SDL_MOUSEBUTTONDOWN, 500, 300);
    testsupport::runFrames(1);
    // The hook holds a reference to keys, so it must be gone before this function returns.
    sdl::setEventHook(nullptr);
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
