#pragma once
// The desktop's keys and game controllers: the pedals and the pause button through the
// shared key mapper (controls/ControlMapper.h: arrows, A/D, P, Escape, a controller's A, B,
// Start and triggers), which the SDL views hand the keys and controllers to; and the
// desktop's own keys here:
//
//   F11, Alt+Enter                               fullscreen on and off
//   F12                                          screenshot-<time>.png into the data folder
//
// The window's size and fullscreen state are noted as they change and kept in window.conf
// beside the settings store; a window larger than its screen is shrunk to fit.
#include <string>

#include "ControlMapper.h"
#include "WindowSettings.h"
#include "engine/base/Types.h"

union SDL_Event;

namespace engine {
class GLView;
}

class DesktopInput {
public:
    struct Config {
        std::string dataDirectory;    // screenshots and window.conf
        bool rememberWindow = false;  // a real window: keep window.conf up to date
        WindowSettings window;        // the window as it is opened
    };
    // Takes the SDL event hook (engine/platform/sdl/SDLEventHook.h) and the keys and
    // controllers (for the game's shared controls) for its life, and opens the controllers.
    explicit DesktopInput(const Config& config);
    // Writes window.conf a last time (when remembering), lets go of the SDL event hook, of
    // what the keys held and of the controllers.
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Follows the director's view, if that is not the one it knows yet (a new window is fitted
    // to its screen).
    void attach();
    // One raw SDL event; true when it was ours alone.
    bool handleEvent(const SDL_Event& event);
    // Once per frame, after drawing: follows a new view and writes a screenshot asked for with F12.
    void afterDraw();

    bool acceleratorHeld() const { return _keys.acceleratorHeld(); }
    bool reverseHeld() const { return _keys.reverseHeld(); }
    const WindowSettings& window() const { return _window; }
    const std::string& lastScreenshot() const { return _lastScreenshot; }

    // The window to open: the remembered one, with what the command line gives instead.
    // A size given without --fullscreen opens a window of that size.
    static WindowSettings chooseWindow(const WindowSettings& remembered, bool sizeGiven, const engine::Size& size,
                                       bool fullscreenGiven);

private:
    void toggleFullscreen();
    void noteWindowEvent(const SDL_Event& event);
    void saveWindow();
    // Shrinks a window larger than its display's usable area to fit, and centres it.
    void fitWindowToDisplay();
    void writeScreenshot();

    Config _config;
    WindowSettings _window;
    engine::GLView* _view = nullptr;  // the view last fitted to its screen (retained)
    ControlMapper _keys;
    bool _screenshotWanted = false;
    std::string _lastScreenshot;
};
