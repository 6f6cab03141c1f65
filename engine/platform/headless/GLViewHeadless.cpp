/*
 * Runs the engine on a frame of fixed size, with an optional SDL window and GLES context behind
 * it, and replays touches queued by its caller. The touch calls only append to _pending;
 * pollEvents first drains SDL's queue, then hands each queued entry to the dispatcher. _glReady
 * tells the drawing side whether a context exists: without one, swapping does nothing and saving
 * returns false. A device reset found in SDL's queue replaces the context before any later event
 * is handled.
 */
#include "engine/platform/headless/GLViewHeadless.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/fonts/FontCache.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/platform/sdl/GLSetup.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "engine/platform/sdl/SDLInput.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLProgram.h"

namespace engine {

GLViewHeadless* GLViewHeadless::create(const Size& frameSize, bool withGL, bool visible) {
    return createAutoreleasedWith<GLViewHeadless>(&GLViewHeadless::initView, frameSize, withGL, visible);
}

bool GLViewHeadless::initView(const Size& frameSize, bool withGL, bool visible) {
    // Only a frame without area makes this return false; a missing driver, window or context still
    // leaves a view that takes touches.
    if (frameSize.width <= 0 || frameSize.height <= 0) return false;
    FontCache::installIfNone();
    _frameSize = frameSize;
    if (!withGL) return true;
    // SDL's offscreen driver renders through EGL pbuffers: a real GLES context with no display.
    if (!platform::initSDLVideo("offscreen")) return true;
    // The attributes have to be in place before SDL_CreateWindow, which picks the pixel format
    // from them.
    platform::prepareGLAttributes();
    SDL_Window* window = SDL_CreateWindow("velmora (offscreen)", 0, 0, int(frameSize.width), int(frameSize.height),
                                          SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
    if (!window) {
        log("no offscreen window: %s", SDL_GetError());
        return true;
    }
    _window = window;
    // When this fails the window stays in _window, and the destructor still frees it.
    _context = platform::createGLESContext(window);
    _glReady = _context != nullptr;
    if (_glReady) glViewport(0, 0, GLsizei(frameSize.width), GLsizei(frameSize.height));
    return true;
}

GLViewHeadless::~GLViewHeadless() {
    if (_context) {
        // The programs' GL names die with the context; the cache makes them again in the next one.
        GLProgramCache::getInstance()->purge();
        // The context goes before the window it was made for.
        platform::destroyGLESContext(_context);
    }
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
}

void GLViewHeadless::makeCurrent() {
    platform::makeGLESContextCurrent(static_cast<SDL_Window*>(_window), _context);
}

void GLViewHeadless::pollEvents() {
    // SDL's queue (events pushed by tests, or the offscreen window's) goes to the SDL event hook.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_RENDER_DEVICE_RESET) {
                // Handled ahead of the hook, so the hook is not offered this event.
                recreateGLContext();
                continue;
            }
            // The hook has first refusal: an event it takes never reaches translateInput, and a
            // quit closes the view only when both decline it.
            if (sdl::offerEvent(event) || sdl::translateInput(event, _dispatcher)) continue;
            if (event.type == SDL_QUIT) requestClose();
        }
    }
    // Everything queued before this frame is delivered now; what a listener queues while
    // handling it waits for the next frame. A frame without injected touches costs nothing.
    if (_pending.empty()) return;
    std::deque<Pending> batch;
    // Swapping leaves _pending empty, so a listener that injects a touch cannot disturb the loop
    // below. With two entries queued and a third added during the first, two are dispatched now
    // and pendingEvents() is 1 afterwards.
    batch.swap(_pending);
    // Without a dispatcher the batch is dropped, not kept for a later frame.
    if (!_dispatcher) return;
    std::vector<EventDispatcher::TouchPoint> points;
    for (const Pending& p : batch) {
        points.clear();
        for (const auto& t : p.points) points.push_back({t.first, t.second});
        _dispatcher->dispatchTouches(EventTouch::EventCode(p.phase), points);
    }
}

bool GLViewHeadless::recreateGLContext() {
    if (!_context) return false;
    _context = platform::replaceGLESContext(static_cast<SDL_Window*>(_window), _context);
    _glReady = _context != nullptr;
    // _context is null from here on, so makeCurrent and swapBuffers do nothing and another call
    // returns false at once.
    if (!_glReady) return false;
    glViewport(0, 0, GLsizei(_frameSize.width), GLsizei(_frameSize.height));
    Director::getInstance()->setNeedsRedraw();  // the new context shows nothing yet
    return true;
}

void GLViewHeadless::swapBuffers() {
    if (_glReady) SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

bool GLViewHeadless::saveFramePNG(const std::string& path) {
    if (!_glReady) {
        log("no frame to save as \"%s\": the headless view has no GL context", path.c_str());
        return false;
    }
    return saveCurrentFramePNG(path);
}

void GLViewHeadless::touchBegan(intptr_t id, const Vec2& p) {
    touchesPhase(int(EventTouch::EventCode::BEGAN), {{id, p}});
}
void GLViewHeadless::touchMoved(intptr_t id, const Vec2& p) {
    touchesPhase(int(EventTouch::EventCode::MOVED), {{id, p}});
}
void GLViewHeadless::touchEnded(intptr_t id, const Vec2& p) {
    touchesPhase(int(EventTouch::EventCode::ENDED), {{id, p}});
}
void GLViewHeadless::touchCancelled(intptr_t id, const Vec2& p) {
    touchesPhase(int(EventTouch::EventCode::CANCELLED), {{id, p}});
}

void GLViewHeadless::touchesPhase(int phase, const std::vector<std::pair<intptr_t, Vec2>>& designPoints) {
    // Bad phases are dropped here without a log line, which keeps the cast back to EventCode in
    // pollEvents within the enum's range.
    if (designPoints.empty() || phase < 0 || phase > int(EventTouch::EventCode::CANCELLED)) return;
    _pending.push_back(Pending{phase, designPoints});
}

}  // namespace engine
