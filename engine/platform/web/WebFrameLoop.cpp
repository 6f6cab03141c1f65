#include "engine/platform/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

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

EM_BOOL onAnimationFrame(double nowMs, void*) {
    if (g.hidden || g.held || g.stepping || g.contextLost) {
        g.looping = false;
        return EM_FALSE;
    }
    ++g.callbacks;
    timedFrame(nowMs / 1000.0);
    return EM_TRUE;
}

void requestFrames() {
    if (g.looping || g.hidden || g.held || g.stepping || g.contextLost || !g.app) return;
    g.looping = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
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

bool WebFrameLoop::isRunning() {
    // A loop still asked for while hidden gets no callback, and stops at the next one it gets.
    return g.looping && !g.background && !g.stepping && !g.contextLost && Director::getInstance()->isAnimating();
}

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
uint64_t WebFrameLoop::gameFrames() { return Director::getInstance()->getGameFrames(); }
double WebFrameLoop::averageFrameMs() { return g.timedFrames ? g.workMs / double(g.timedFrames) : 0; }

}  // namespace engine
