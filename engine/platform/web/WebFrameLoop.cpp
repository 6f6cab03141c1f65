#include "engine/platform/web/WebFrameLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct LoopState {
    Application* app = nullptr;
    WebFrameLoop::Clock clock;
    bool looping = false;    // an animation-frame loop is asked for
    bool hidden = false;
    bool held = false;
    bool background = false;
    uint64_t callbacks = 0;
    double lastFrameMs = 0;
    double totalFrameMs = 0;
    uint64_t timedFrames = 0;
};
LoopState g;

EM_BOOL onAnimationFrame(double nowMs, void*) {
    if (g.hidden || g.held) {
        g.looping = false;
        return EM_FALSE;
    }
    ++g.callbacks;
    Director* director = Director::getInstance();
    const int frames = g.clock.framesFor(nowMs);
    for (int i = 0; i < frames; ++i) {
        const double start = emscripten_get_now();
        director->mainLoop();
        g.lastFrameMs = emscripten_get_now() - start;
        g.totalFrameMs += g.lastFrameMs;
        ++g.timedFrames;
    }
    return EM_TRUE;
}

void requestFrames() {
    if (g.looping || g.hidden || g.held || !g.app) return;
    g.looping = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

// Background exactly while hidden or held; frames stop and start with it.
void applyState() {
    const bool background = g.hidden || g.held;
    if (g.app && background != g.background) {
        g.background = background;
        if (background) {
            g.app->applicationDidEnterBackground();
        } else {
            g.clock.reset();  // the time away is no frame time
            g.app->applicationWillEnterForeground();
        }
    }
    requestFrames();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g.hidden = e->hidden;
    applyState();
    return EM_FALSE;
}

}  // namespace

int WebFrameLoop::Clock::framesFor(double nowMs) {
    if (owedMs < 0) {  // the first callback draws at once
        owedMs = kFrameMs;
        lastMs = nowMs;
    } else {
        owedMs += nowMs - lastMs;
        lastMs = nowMs;
    }
    // A callback a hair early (display clocks jitter) still counts as one frame's time.
    int frames = int((owedMs + 0.5) / kFrameMs);
    if (frames > kMaxCatchUpFrames) {
        frames = kMaxCatchUpFrames;
        owedMs = 0;  // too far behind: the rest of the time slips
        return frames;
    }
    owedMs -= frames * kFrameMs;
    return frames;
}

bool WebFrameLoop::start(Application& app) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) return false;
    Director* director = Director::getInstance();
    director->setFixedDeltaTime(true);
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

bool WebFrameLoop::isRunning() {
    // A loop still asked for while hidden gets no callback, and stops at the next one it gets.
    return g.looping && !g.background && Director::getInstance()->isAnimating();
}
uint64_t WebFrameLoop::callbacks() { return g.callbacks; }
uint64_t WebFrameLoop::gameFrames() { return Director::getInstance()->getTotalFrames(); }
double WebFrameLoop::lastFrameMs() { return g.lastFrameMs; }
double WebFrameLoop::averageFrameMs() { return g.timedFrames ? g.totalFrameMs / double(g.timedFrames) : 0; }

}  // namespace engine
