#include "DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "Controls.h"
#include "engine/base/SideFile.h"
#include "engine/engine.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "engine/platform/sdl/SDLInput.h"
#include "engine/render/FrameCapture.h"

DesktopInput::DesktopInput(const Config& config)
    : _config(config), _window(config.window), _keys(Controls::shared()) {
    // Without controllers only the keys work, which is no reason to stop. Controllers already
    // plugged in arrive as "added" events too.
    engine::sdl::openGameControllers();
    engine::sdl::setEventHook([this](const SDL_Event& event) { return handleEvent(event); }, this);
}

DesktopInput::~DesktopInput() {
    if (_config.rememberWindow) saveWindow();
    engine::sdl::removeEventHook(this);
    if (_view) _view->release();
    engine::sdl::closeGameControllers();
}

void DesktopInput::attach() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || view == _view) return;
    if (_view) _view->release();
    _view = view;
    _view->retain();
    fitWindowToDisplay();
}

void DesktopInput::fitWindowToDisplay() {
    // A size remembered from a larger screen would leave the window hanging off this one.
    auto* sdlView = dynamic_cast<engine::GLViewSDL*>(_view);
    SDL_Window* window = sdlView ? static_cast<SDL_Window*>(sdlView->getSDLWindow()) : nullptr;
    if (!window || sdlView->isFullscreen()) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= usable.w && h <= usable.h) {
        // Opened fitted already (the view fits the size it is asked for): remember what it got.
        if (_window.width > usable.w || _window.height > usable.h) {
            _window.width = w;
            _window.height = h;
            if (_config.rememberWindow) saveWindow();
        }
        return;
    }
    w = std::clamp(std::min(w, usable.w), WindowSettings::kMinWidth, WindowSettings::kMaxSize);
    h = std::clamp(std::min(h, usable.h), WindowSettings::kMinHeight, WindowSettings::kMaxSize);
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    _window.width = w;
    _window.height = h;
    if (_config.rememberWindow) saveWindow();
}

WindowSettings DesktopInput::chooseWindow(const WindowSettings& remembered, bool sizeGiven, const engine::Size& size,
                                          bool fullscreenGiven) {
    WindowSettings chosen = remembered;
    if (sizeGiven) {
        chosen.width = int(size.width);
        chosen.height = int(size.height);
        chosen.fullscreen = false;
    }
    if (fullscreenGiven) chosen.fullscreen = true;
    return chosen;
}

bool DesktopInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // These act once per key press, not on the key's auto-repeat; the pedal and pause
            // keys go on to the view, which hands them to the key mapper.
            if (event.key.repeat) return false;
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_F11 ||
                ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
                toggleFullscreen();
                return true;
            }
            if (key == SDLK_F12) {
                _screenshotWanted = true;
                engine::Director::getInstance()->setNeedsRedraw();  // written after the next drawn frame
                return true;
            }
            return false;
        }
        case SDL_WINDOWEVENT:
            noteWindowEvent(event);
            return false;  // the view follows the window too
        default:
            return false;
    }
}

void DesktopInput::toggleFullscreen() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    view->setFullscreen(!view->isFullscreen());
    if (view->isFullscreen() == _window.fullscreen) return;  // the view cannot do it
    _window.fullscreen = view->isFullscreen();
    if (_config.rememberWindow) saveWindow();
    if (!_window.fullscreen) fitWindowToDisplay();
}

void DesktopInput::noteWindowEvent(const SDL_Event& event) {
    if (event.window.event != SDL_WINDOWEVENT_RESIZED) return;
    // Only a window's own size is worth keeping: the fullscreen size is the screen's.
    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
    const bool fullscreen = window ? (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 : _window.fullscreen;
    if (fullscreen || event.window.data1 <= 0 || event.window.data2 <= 0) return;
    const int w = std::clamp<int>(event.window.data1, WindowSettings::kMinWidth, WindowSettings::kMaxSize);
    const int h = std::clamp<int>(event.window.data2, WindowSettings::kMinHeight, WindowSettings::kMaxSize);
    if (w == _window.width && h == _window.height) return;
    _window.width = w;
    _window.height = h;
    if (_config.rememberWindow) saveWindow();
}

void DesktopInput::saveWindow() {
    engine::makeFolders(_config.dataDirectory, 0700);  // the data folder is private, as the store makes it
    _window.save(_config.dataDirectory);  // a failure is logged with its reason
}

void DesktopInput::afterDraw() {
    attach();
    if (_screenshotWanted) {
        _screenshotWanted = false;
        writeScreenshot();
    }
}

void DesktopInput::writeScreenshot() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || !view->isOpenGLReady()) {
        engine::log("no screenshot: nothing is drawn");
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!engine::readFramePixels(w, h, pixels)) {
        engine::log("no screenshot: the frame cannot be read");
        return;
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque

    std::error_code ec;
    engine::makeFolders(_config.dataDirectory, 0700);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    // Several in one second get a counter instead of overwriting each other.
    std::string path = _config.dataDirectory + "/screenshot-" + stamp + ".png";
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = _config.dataDirectory + "/screenshot-" + stamp + "-" + std::to_string(n) + ".png";
    if (!engine::writePNG(path, w, h, pixels)) {
        engine::log("cannot write the screenshot %s", path.c_str());
        return;
    }
    _lastScreenshot = path;
    engine::log("screenshot saved as %s", path.c_str());
}
