#include "engine/platform/web/WebFrameLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Director.h"

namespace engine {

namespace {

struct LoopState {
    Application* app = nullptr;
    bool looping = false;  // an animation-frame loop is asked for
    bool hidden = false;
    bool held = false;
    bool stepping = false;
    bool background = false;
    bool contextLost = false;
    bool resting = false;  // nothing could change after the last frame: no callback is asked for
    long wakeTimer = 0;    // a timeout for the next timer of the game's while resting
    uint64_t rests = 0;
    double lastFrameSeconds = 0;  // the animation-frame time of the last display frame
    uint64_t callbacks = 0;
    double workMs = 0;
    uint64_t timedFrames = 0;
};
LoopState g;

void timedFrame(double nowSeconds) {
    const double start = emscripten_get_now();
    Director::getInstance()->displayFrame(nowSeconds);
    g.workMs += emscripten_get_now() - start;
    ++g.timedFrames;
}

void requestFrames();

void onWakeTimer(void*) {
    g.wakeTimer = 0;
    requestFrames();
}

// Nothing on the screen can change until an input, a page event or the game's next timer.
bool mayRest(double* secondsToTimer) {
    if (!Director::getInstance()->isAtRest(secondsToTimer)) return false;
    // Game controllers are read by polling them: no rest while one is connected.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) return false;
    return true;
}

void startResting(double secondsToTimer) {
    g.resting = true;
    ++g.rests;
    // Woken a frame ahead, so the frame the timer falls due in runs on time.
    if (std::isfinite(secondsToTimer))
        g.wakeTimer = emscripten_set_timeout(onWakeTimer, std::max(0.0, secondsToTimer * 1000.0 - 1000.0 / 60), nullptr);
}

void stopResting() {
    if (g.wakeTimer) emscripten_clear_timeout(g.wakeTimer);
    g.wakeTimer = 0;
    g.resting = false;
}

EM_BOOL onAnimationFrame(double nowMs, void*) {
    if (g.hidden || g.held || g.stepping || g.contextLost) {
        g.looping = false;
        return EM_FALSE;
    }
    ++g.callbacks;
    const double now = nowMs / 1000.0;
    if (g.resting) {
        stopResting();
        Director::getInstance()->endRest(now);  // the frames the rest let go by are counted
    }
    timedFrame(now);
    g.lastFrameSeconds = now;
    double secondsToTimer = 0;
    if (mayRest(&secondsToTimer)) {
        startResting(secondsToTimer);
        g.looping = false;
        return EM_FALSE;
    }
    return EM_TRUE;
}

void requestFrames() {
    if (g.looping || g.hidden || g.held || g.stepping || g.contextLost || !g.app) return;
    g.looping = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

EM_BOOL onGamepadConnected(int, const EmscriptenGamepadEvent*, void*) {
    requestFrames();  // from now on it is polled every frame
    return EM_FALSE;
}

// Background exactly while hidden or held; frames stop and start with it.
void applyState() {
    const bool background = g.hidden || g.held;
    if (g.app && background != g.background) {
        g.background = background;
        if (background)
            g.app->applicationDidEnterBackground();
        else
            g.app->applicationWillEnterForeground();
    }
    requestFrames();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g.hidden = e->hidden;
    applyState();
    return EM_FALSE;
}

}  // namespace

bool WebFrameLoop::start(Application& app) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return false;
    Director* director = Director::getInstance();
    director->setFixedDeltaTime(false);  // the wall time counts the game frames out
    director->setFrameCap(false);
    g.app = &app;
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) g.hidden = status.hidden;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_gamepadconnected_callback(nullptr, EM_FALSE, onGamepadConnected);
    // Whatever a page event changes on the screen outside a frame ends a rest.
    director->setWakeHook([] { requestFrames(); });
    applyState();
    return true;
}

void WebFrameLoop::setPageHold(bool held) {
    g.held = held;
    applyState();
}

void WebFrameLoop::setContextLost(bool lost) {
    if (lost == g.contextLost) return;
    g.contextLost = lost;
    Director* director = Director::getInstance();
    if (!lost && director->isAnimating()) {
        // The first frame after the wait runs one game frame, not a catch-up for the wait.
        director->stopAnimation();
        director->startAnimation();
    }
    requestFrames();
}

void WebFrameLoop::wake() { requestFrames(); }

bool WebFrameLoop::isRunning() {
    // A loop still asked for while hidden gets no callback, and stops at the next one it gets.
    return (g.looping || g.resting) && !g.background && !g.stepping && !g.contextLost &&
           Director::getInstance()->isAnimating();
}

bool WebFrameLoop::isResting() { return g.resting && !g.looping && isRunning(); }

uint64_t WebFrameLoop::rests() { return g.rests; }
double WebFrameLoop::lastFrameSeconds() { return g.lastFrameSeconds; }

void WebFrameLoop::pageClosing() {
    if (!g.app) return;
    g.app->applicationWillTerminate();
}

void WebFrameLoop::setStepping(bool stepping) {
    if (stepping == g.stepping) return;
    g.stepping = stepping;
    Director* director = Director::getInstance();
    // Stepping: one display frame is one game frame. Back on the wall clock, the time spent
    // stepping is no frame time.
    director->setFixedDeltaTime(stepping);
    if (!stepping && !g.background) {
        director->stopAnimation();
        director->startAnimation();
    }
    requestFrames();
}

void WebFrameLoop::step(int gameFrames) {
    if (!g.stepping || g.contextLost) return;
    for (int i = 0; i < gameFrames; ++i) timedFrame(emscripten_get_now() / 1000.0);
}

uint64_t WebFrameLoop::callbacks() { return g.callbacks; }
double WebFrameLoop::totalWorkMs() { return g.workMs; }
uint64_t WebFrameLoop::displayFrames() { return g.timedFrames; }
uint64_t WebFrameLoop::gameFrames() {
    // At rest the clock goes on: the frames it lets go by count as they will when it ends.
    Director* director = Director::getInstance();
    return isResting() ? director->getGameFramesInRest(emscripten_get_now() / 1000.0) : director->getGameFrames();
}
double WebFrameLoop::averageFrameMs() { return g.timedFrames ? g.workMs / double(g.timedFrames) : 0; }

}  // namespace engine
