#include "engine/platform/sdl/GLViewSDL.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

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
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
SDL_Window* asWindow(void* w) { return static_cast<SDL_Window*>(w); }
// SDL finger ids are 64-bit; the mouse is touch 0, so fingers are kept clear of it.
intptr_t fingerTouchId(SDL_FingerID id) { return intptr_t(id) + 1; }

// Xlib calls this when the connection to the X server is gone (the server ended, the session
// was logged out) and ends the process once it returns. It never returns: the game ends as
// when its window is closed (the race under way is credited, the store closed), then exits.
int onDisplayLost(void*) {
    static volatile bool ending = false;
    if (!ending) {
        ending = true;
        log("the connection to the X display was lost; ending as if the window had been closed");
        GLViewSDL::endAfterLostDisplay();
    }
    _exit(1);
}

// SDL loads Xlib itself; its I/O error handler is set through the library SDL loaded.
void watchXConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(&onDisplayLost);
    dlclose(xlib);  // SDL keeps the library loaded
}

}  // namespace

void GLViewSDL::endAfterLostDisplay() {
    if (Application* app = Application::getInstance()) app->applicationWillTerminate();
    // What the ending stored is committed already; closing the store makes one last attempt
    // at whatever a failing disk kept back.
    SettingsStore::destroyInstance();
}

bool GLViewSDL::fitToDisplay(int& w, int& h, const SDL_Rect& usable) {
    if (usable.w <= 0 || usable.h <= 0 || (w <= usable.w && h <= usable.h)) return false;
    // The picture is stretched over the window whatever its shape, as after a resize by hand.
    w = std::min(w, usable.w);
    h = std::min(h, usable.h);
    return true;
}

GLViewSDL* GLViewSDL::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor,
                                     bool fullscreen) {
    return createAutoreleasedWith<GLViewSDL>(&GLViewSDL::initWithRect, title, rect, frameZoomFactor, fullscreen);
}

void GLViewSDL::installAsFactory() {
    // Inside this class createWithRect means GLViewSDL's own, which hides GLView's. Calling the
    // base one here would come back through the factory without end.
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
    // Fitted to the screen before the window exists: a window (and its GL buffers) made at a
    // size larger than the screen costs that memory before the window manager shrinks it.
    SDL_Rect usable{0, 0, 0, 0};
    if (!fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int askedW = w, askedH = h;
        if (fitToDisplay(w, h, usable))
            log("the window %dx%d does not fit the screen (%dx%d usable); opening it at %dx%d", askedW, askedH,
                usable.w, usable.h, w, h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("cannot open the window \"%s\": %s", title.c_str(), SDL_GetError());
        return false;
    }
    _window = window;
    SDL_SetWindowMinimumSize(window, std::min(w, kMinWidth), std::min(h, kMinHeight));
    watchXConnection();
    _context = platform::createGLESContext(window);
    if (!_context) return false;
    _fullscreen = fullscreen;
    SDL_GL_SetSwapInterval(1);
    updateFrameSizeFromWindow();
    return true;
}

GLViewSDL::~GLViewSDL() {
    if (_context) {
        // The cached programs live in this context, so the cache is emptied before the context
        // goes, and the window is closed last.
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
    // Without a context the window size in points stands in for the pixel size.
    if (_context) SDL_GL_GetDrawableSize(asWindow(_window), &dw, &dh);
    if (dw <= 0 || dh <= 0) return;  // minimised
    setFrameSize(float(dw), float(dh));
    // An 800x600 window with a 1600x1200 drawable gives a scale of 2, so the mouse at (100, 50)
    // becomes pixel (200, 100).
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
    // SDL returns 0 on success, and only then does the flag change, so isFullscreen keeps telling
    // the state SDL accepted. The desktop kind of fullscreen leaves the display mode alone.
    if (SDL_SetWindowFullscreen(asWindow(_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        _fullscreen = fullscreen;
    // Measured at once instead of waiting for the resize event; pollEvents measures again in case
    // the window system takes longer.
    updateFrameSizeFromWindow();
}

}  // namespace engine
