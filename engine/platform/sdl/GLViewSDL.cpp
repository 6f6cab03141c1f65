#include "engine/platform/sdl/GLViewSDL.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/fonts/FontCache.h"
#include "engine/input/Event.h"
#include "engine/platform/sdl/GLSetup.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "engine/platform/sdl/SDLInput.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLProgram.h"

namespace engine {

namespace {
SDL_Window* asWindow(void* w) { return static_cast<SDL_Window*>(w); }
// SDL finger ids are 64-bit; the mouse is touch 0, so fingers are kept clear of it.
intptr_t fingerTouchId(SDL_FingerID id) { return intptr_t(id) + 1; }
}  // namespace

GLViewSDL* GLViewSDL::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor,
                                     bool fullscreen) {
    return createAutoreleasedWith<GLViewSDL>(&GLViewSDL::initWithRect, title, rect, frameZoomFactor, fullscreen);
}

void GLViewSDL::installAsFactory() {
    GLView::setFactory([](const std::string& title, const Rect& rect, float zoom, bool fullscreen) -> GLView* {
        return createWithRect(title, rect, zoom, fullscreen);
    });
}

bool GLViewSDL::initWithRect(const std::string& title, const Rect& rect, float zoom, bool fullscreen) {
    FontCache::installIfNone();
    _title = title;
    if (!platform::initSDLVideo(nullptr)) return false;
    platform::prepareGLAttributes();
    if (zoom <= 0) zoom = 1;
    int w = int(rect.size.width * zoom), h = int(rect.size.height * zoom);
    if (w <= 0 || h <= 0) { w = 1000; h = 600; }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("cannot open the window \"%s\": %s", title.c_str(), SDL_GetError());
        return false;
    }
    _window = window;
    _context = platform::createGLESContext(window);
    if (!_context) return false;
    _fullscreen = fullscreen;
    SDL_GL_SetSwapInterval(1);
    updateFrameSizeFromWindow();
    return true;
}

GLViewSDL::~GLViewSDL() {
    if (_context) {
        GLProgramCache::getInstance()->purge();
        platform::destroyGLESContext(_context);
    }
    if (_window) SDL_DestroyWindow(asWindow(_window));
}

void GLViewSDL::updateFrameSizeFromWindow() {
    if (!_window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(asWindow(_window), &w, &h);
    // The frame is the drawable in pixels, which on a high-DPI display is larger than the
    // window in screen points; mouse positions (in points) are scaled to it.
    int dw = w, dh = h;
    if (_context) SDL_GL_GetDrawableSize(asWindow(_window), &dw, &dh);
    if (dw <= 0 || dh <= 0) return;  // minimised
    setFrameSize(float(dw), float(dh));
    _pointScale = Vec2(w > 0 ? float(dw) / float(w) : 1.f, h > 0 ? float(dh) / float(h) : 1.f);
    if (_context) glViewport(0, 0, dw, dh);
}

void GLViewSDL::recreateGLContext() {
    if (!_context) return;
    _context = platform::replaceGLESContext(asWindow(_window), _context);
    if (!_context) return;
    SDL_GL_SetSwapInterval(1);  // a setting of the context
    updateFrameSizeFromWindow();
    Director::getInstance()->setNeedsRedraw();
}

void GLViewSDL::makeCurrent() {
    platform::makeGLESContextCurrent(asWindow(_window), _context);
}

void GLViewSDL::pollEvents() {
    using Code = EventTouch::EventCode;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            recreateGLContext();
            continue;
        }
        if (sdl::offerEvent(event) || sdl::translateInput(event, _dispatcher)) continue;
        switch (event.type) {
            case SDL_QUIT:
                requestClose();
                break;
            case SDL_WINDOWEVENT:
                // Shown again, uncovered, resized, moved between displays: draw it afresh.
                Director::getInstance()->setNeedsRedraw();
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        updateFrameSizeFromWindow();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        requestClose();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touch screens also send synthetic mouse events; the finger events carry those.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                if (!_mouseDown) {
                    _mouseDown = true;
                    handleTouches(int(Code::BEGAN), {{0, mousePoint(event.button.x, event.button.y)}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
                handleTouches(int(Code::MOVED), {{0, mousePoint(event.motion.x, event.motion.y)}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                if (_mouseDown) {
                    _mouseDown = false;
                    handleTouches(int(Code::ENDED), {{0, mousePoint(event.button.x, event.button.y)}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are normalised to the window.
                Vec2 p(event.tfinger.x * _frameSize.width, event.tfinger.y * _frameSize.height);
                Code code = event.type == SDL_FINGERDOWN ? Code::BEGAN
                            : event.type == SDL_FINGERUP ? Code::ENDED
                                                         : Code::MOVED;
                handleTouches(int(code), {{fingerTouchId(event.tfinger.fingerId), p}});
                break;
            }
            default:
                break;
        }
    }
    // The viewport follows the drawable every frame (a resize may come without an event).
    updateFrameSizeFromWindow();
}

void GLViewSDL::swapBuffers() {
    if (_context) SDL_GL_SwapWindow(asWindow(_window));
}

bool GLViewSDL::saveFramePNG(const std::string& path) {
    if (!_context) return false;
    return saveCurrentFramePNG(path);
}

void GLViewSDL::setFullscreen(bool fullscreen) {
    if (!_window || fullscreen == _fullscreen) return;
    if (SDL_SetWindowFullscreen(asWindow(_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = fullscreen;
    updateFrameSizeFromWindow();
}

}  // namespace engine
