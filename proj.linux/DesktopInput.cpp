#include "DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "Control.h"
#include "HelloWorld.h"
#include "Hud.h"
#include "StageMenu.h"
#include "engine/base/SideFile.h"
#include "engine/engine.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "engine/platform/sdl/SDLEventHook.h"
#include "engine/render/FrameCapture.h"

using engine::EventTouch;

namespace {

// Where a held input comes from, so that two keys on one pedal need both to be let go.
enum SourceKind { kKey = 1, kButton = 2, kTrigger = 3 };

int64_t controllerPart(int32_t instanceId, int part) { return (int64_t(instanceId) << 8) | (part & 0xff); }

void dispatch(EventTouch::EventCode code, const std::vector<engine::EventDispatcher::TouchPoint>& points) {
    if (points.empty()) return;
    if (engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchTouches(code, points);
}

}  // namespace

DesktopInput::DesktopInput(const Config& config) : _config(config), _window(config.window) {
    // The controller subsystem also brings in joysticks and events; without it only the keys
    // work, which is no reason to stop.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log("no game controllers: %s", SDL_GetError());
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
    engine::sdl::setEventHook([this](const SDL_Event& event) { return handleEvent(event); }, this);
}

DesktopInput::~DesktopInput() {
    if (_config.rememberWindow) saveWindow();
    engine::sdl::removeEventHook(this);
    if (_view) _view->release();
    if (_touchedControl) _touchedControl->release();
    for (auto& c : _controllers) SDL_GameControllerClose(c.second);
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
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            const Source source{kKey, int64_t(key)};
            switch (key) {
                case SDLK_RIGHT:
                case SDLK_d:
                case SDLK_UP:
                    press(Pedal::Accelerate, source, down);
                    return true;
                case SDLK_LEFT:
                case SDLK_a:
                case SDLK_DOWN:
                    press(Pedal::Reverse, source, down);
                    return true;
                default:
                    break;
            }
            // The rest act once per key press, not on the key's auto-repeat.
            if (!down || event.key.repeat) return false;
            if (key == SDLK_p || key == SDLK_ESCAPE) {
                pressPause();
                return true;
            }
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
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                bool known = false;
                for (auto& c : _controllers) known = known || c.first == id;
                if (known)
                    SDL_GameControllerClose(pad);  // opened twice: SDL counts, so give this one back
                else
                    _controllers.push_back({id, pad});
            } else {
                engine::log("a game controller was plugged in but cannot be opened: %s", SDL_GetError());
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            releaseController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const Source source{kButton, controllerPart(event.cbutton.which, event.cbutton.button)};
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    press(Pedal::Accelerate, source, down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    press(Pedal::Reverse, source, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    if (down) pressPause();
                    break;
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = event.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT && axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT) return true;
            const Pedal pedal = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? Pedal::Accelerate : Pedal::Reverse;
            const Source source{kTrigger, controllerPart(event.caxis.which, axis)};
            const std::set<Source>& held = pedal == Pedal::Accelerate ? _accelSources : _reverseSources;
            const bool wasDown = held.count(source) > 0;
            // Two thresholds, so a trigger resting near one of them does not flicker.
            if (!wasDown && event.caxis.value > kTriggerPress) press(pedal, source, true);
            else if (wasDown && event.caxis.value < kTriggerRelease) press(pedal, source, false);
            return true;
        }
        case SDL_WINDOWEVENT:
            noteWindowEvent(event);
            return false;  // the view follows the window too
        default:
            return false;
    }
}

void DesktopInput::press(Pedal pedal, const Source& source, bool down) {
    std::set<Source>& held = pedal == Pedal::Accelerate ? _accelSources : _reverseSources;
    if (down)
        held.insert(source);
    else
        held.erase(source);
    syncPedals();
}

void DesktopInput::releaseController(int32_t instanceId) {
    // An unplugged controller lets go of whatever it held.
    for (std::set<Source>* held : {&_accelSources, &_reverseSources})
        for (auto it = held->begin(); it != held->end();) {
            const bool fromPad = it->first != kKey && (it->second >> 8) == int64_t(instanceId);
            it = fromPad ? held->erase(it) : std::next(it);
        }
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
        if (it->first == instanceId) {
            SDL_GameControllerClose(it->second);
            _controllers.erase(it);
            break;
        }
    syncPedals();
}

Control* DesktopInput::runningRaceControl() const {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || director->isInTransition() || director->getNextScene() || !dispatcher || !dispatcher->isEnabled())
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* race = dynamic_cast<HelloWorld*>(child)) return race->getControl();
    return nullptr;
}

engine::Vec2 DesktopInput::pedalPoint(Control* control, Pedal pedal) const {
    engine::Sprite* sprite = pedal == Pedal::Accelerate ? control->getAccelPedal() : control->getReversePedal();
    if (!sprite || !sprite->getParent()) return engine::Vec2(pedal == Pedal::Accelerate ? 400.f : 80.f, 40.f);
    return sprite->getParent()->convertToWorldSpace(sprite->getPosition());
}

void DesktopInput::syncPedals() {
    using Code = EventTouch::EventCode;
    using Point = engine::EventDispatcher::TouchPoint;
    Control* control = runningRaceControl();
    if (control != _touchedControl) {
        // Another race, or none: the touches we held belong to the old one.
        std::vector<Point> old;
        if (_touchAccel) old.push_back({kAccelTouchId, _accelPoint});
        if (_touchReverse) old.push_back({kReverseTouchId, _reversePoint});
        dispatch(Code::CANCELLED, old);
        _touchAccel = _touchReverse = false;
        if (_touchedControl) _touchedControl->release();
        _touchedControl = control;
        if (_touchedControl) _touchedControl->retain();
    }
    if (!control) return;
    const bool wantAccel = acceleratorHeld(), wantReverse = reverseHeld();
    if (wantAccel == _touchAccel && wantReverse == _touchReverse) return;

    if (!wantAccel && !wantReverse) {
        std::vector<Point> lifted;
        if (_touchAccel) lifted.push_back({kAccelTouchId, _accelPoint});
        if (_touchReverse) lifted.push_back({kReverseTouchId, _reversePoint});
        dispatch(Code::ENDED, lifted);
        _touchAccel = _touchReverse = false;
        return;
    }
    // A pedal let go while the other stays held: cancelled, so that no ended event releases both.
    if (_touchAccel && !wantAccel) dispatch(Code::CANCELLED, {{kAccelTouchId, _accelPoint}});
    if (_touchReverse && !wantReverse) dispatch(Code::CANCELLED, {{kReverseTouchId, _reversePoint}});
    std::vector<Point> began;
    if (wantAccel && !_touchAccel) {
        _accelPoint = pedalPoint(control, Pedal::Accelerate);
        began.push_back({kAccelTouchId, _accelPoint});
    }
    if (wantReverse && !_touchReverse) {
        _reversePoint = pedalPoint(control, Pedal::Reverse);
        began.push_back({kReverseTouchId, _reversePoint});
    }
    dispatch(Code::BEGAN, began);
    _touchAccel = wantAccel;
    _touchReverse = wantReverse;
    // One event with every held pedal, as two fingers resting on both would give.
    std::vector<Point> held;
    if (_touchReverse) held.push_back({kReverseTouchId, _reversePoint});
    if (_touchAccel) held.push_back({kAccelTouchId, _accelPoint});
    dispatch(Code::MOVED, held);
}

void DesktopInput::pressPause() {
    Control* control = runningRaceControl();
    if (!control) return;
    auto* race = dynamic_cast<HelloWorld*>(control->getParent());
    Hud* hud = race ? race->getHud() : nullptr;
    engine::Menu* menu = hud ? hud->getPauseMenu() : nullptr;
    if (!menu || !menu->getParent()) return;
    // A tap on the button: the menu claims it at its beginning and fires at its end.
    engine::Vec2 point = menu->getParent()->convertToWorldSpace(menu->getPosition());
    // With the pause panel open the same key presses its first button, RESUME, as a toggle.
    StageMenu* panel = hud->getStageMenu();
    engine::Menu* panelMenu = panel ? panel->getMenu() : nullptr;
    if (panel && panel->getPanel() && panel->getPanel()->isVisibleInTree() && panelMenu &&
        !panelMenu->getChildren().empty())
        point = panelMenu->convertToWorldSpace(panelMenu->getChildren().front()->getPosition());
    dispatch(EventTouch::EventCode::BEGAN, {{kPauseTouchId, point}});
    dispatch(EventTouch::EventCode::ENDED, {{kPauseTouchId, point}});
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
    // Keys held while a race is being entered (or restarted) press its pedals once it runs.
    syncPedals();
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
