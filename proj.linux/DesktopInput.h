#pragma once
// Desktop controls for a game made for a touch screen. Keys and game-controller buttons never
// reach the game directly: they become touches at the race's pedals and pause button, so the
// race reacts exactly as it does to fingers.
//
//   Right, D, Up / controller A, right trigger   hold the accelerate pedal
//   Left, A, Down / controller B, left trigger   hold the reverse pedal
//   P, Escape / controller Start                 press the pause button (RESUME while paused)
//   F11, Alt+Enter                               fullscreen on and off
//   F12                                          screenshot-<time>.png into the data folder
//
// The pedals decide both their states anew from the touches of each event, and any ended
// event releases both. So whenever the set of held pedals changes the new ones begin, one
// "moved" event then carries a touch on every held pedal, and "ended" comes only once nothing
// is held; a pedal let go while the other stays held is cancelled (which the pedals ignore).
// Touches go only to a running race: in the menus the same points would press buttons.
//
// The window's size and fullscreen state are noted as they change and kept in window.conf
// beside the settings store; a window larger than its screen is shrunk to fit.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WindowSettings.h"
#include "engine/base/Types.h"

union SDL_Event;
struct _SDL_GameController;
class Control;

namespace engine {
class GLView;
}

class DesktopInput {
public:
    // Touch ids of our own, clear of the mouse (0) and of SDL's fingers (their id + 1).
    static constexpr intptr_t kAccelTouchId = -101;
    static constexpr intptr_t kReverseTouchId = -102;
    static constexpr intptr_t kPauseTouchId = -103;
    // Trigger travel (SDL's axis runs 0..32767): pressed above 30 %, released below 20 %.
    static constexpr int kTriggerPress = 32767 * 30 / 100;
    static constexpr int kTriggerRelease = 32767 * 20 / 100;

    struct Config {
        std::string dataDirectory;    // screenshots and window.conf
        bool rememberWindow = false;  // a real window: keep window.conf up to date
        WindowSettings window;        // the window as it is opened
    };
    // Takes the SDL event hook (engine/platform/sdl/SDLEventHook.h) for its life.
    explicit DesktopInput(const Config& config);
    // Writes window.conf a last time (when remembering) and lets go of the SDL event hook.
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Follows the director's view, if that is not the one it knows yet (a new window is fitted
    // to its screen).
    void attach();
    // One raw SDL event; true when it was ours alone.
    bool handleEvent(const SDL_Event& event);
    // Once per frame, after drawing: follows a new view, keeps the pedals of a newly started
    // race in step with what is held, and writes a screenshot asked for with F12.
    void afterDraw();

    bool acceleratorHeld() const { return !_accelSources.empty(); }
    bool reverseHeld() const { return !_reverseSources.empty(); }
    const WindowSettings& window() const { return _window; }
    const std::string& lastScreenshot() const { return _lastScreenshot; }

    // The window to open: the remembered one, with what the command line gives instead.
    // A size given without --fullscreen opens a window of that size.
    static WindowSettings chooseWindow(const WindowSettings& remembered, bool sizeGiven, const engine::Size& size,
                                       bool fullscreenGiven);

private:
    enum class Pedal { Accelerate, Reverse };
    // A held input: the source kind and its id (key code, or controller and button/axis).
    using Source = std::pair<int, int64_t>;

    void press(Pedal pedal, const Source& source, bool down);
    void releaseController(int32_t instanceId);
    void pressPause();
    void toggleFullscreen();
    void noteWindowEvent(const SDL_Event& event);
    void saveWindow();
    // Shrinks a window larger than its display's usable area to fit, and centres it.
    void fitWindowToDisplay();
    void writeScreenshot();
    // Brings the touches we hold on the race's pedals in line with the held inputs.
    void syncPedals();
    Control* runningRaceControl() const;
    engine::Vec2 pedalPoint(Control* control, Pedal pedal) const;

    Config _config;
    WindowSettings _window;
    engine::GLView* _view = nullptr;  // the view last fitted to its screen (retained)
    std::set<Source> _accelSources;
    std::set<Source> _reverseSources;
    // The touches we hold on a race's pedals, and that race's pedal layer.
    bool _touchAccel = false;
    bool _touchReverse = false;
    engine::Vec2 _accelPoint, _reversePoint;
    Control* _touchedControl = nullptr;  // retained, so that a new race is never taken for it
    bool _screenshotWanted = false;
    std::string _lastScreenshot;
    std::vector<std::pair<int32_t, _SDL_GameController*>> _controllers;  // opened by us
};
