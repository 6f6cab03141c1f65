/*
 * Turns SDL's key and game controller events into KeyEvent and PadEvent values and hands them to
 * an event dispatcher. A host first starts the controller subsystem, then passes each SDL event to
 * translateInput, which also opens and closes controllers as they come and go. The open handles
 * sit in one shared list, keyed by SDL's joystick instance id, and closing them has to come before
 * SDL itself shuts down.
 */
#include "engine/platform/sdl/SDLInput.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {
namespace sdl {

namespace {

std::vector<std::pair<int32_t, SDL_GameController*>>& opened() {
    static std::vector<std::pair<int32_t, SDL_GameController*>> controllers;
    return controllers;
}

Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_p: return Key::P;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_g: return Key::G;
        default: return Key::Unknown;
    }
}

// Takes a device index, which is only a position in SDL's current device list. The list stores the
// instance id instead, because later events carry that: a pad added at index 0 with id 3 is kept
// as {3, pad}, and its removal event says 3.
void openController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log("a game controller was plugged in but cannot be opened: %s", SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (auto& c : opened())
        if (c.first == id) {
            SDL_GameControllerClose(pad);  // opened twice: SDL counts, so give this one back
            return;
        }
    opened().push_back({id, pad});
}

void closeController(int32_t id) {
    for (auto it = opened().begin(); it != opened().end(); ++it)
        if (it->first == id) {
            SDL_GameControllerClose(it->second);
            opened().erase(it);
            // The erase has invalidated the iterator, so the loop must not go on; ids are unique
            // in the list anyway.
            return;
        }
}

}  // namespace

bool openGameControllers() {
    // Already running: starting it again would add to SDL's count for the subsystem.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // The controller subsystem also brings in joysticks and events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
    log("no game controllers: %s", SDL_GetError());
    return false;
}

void closeGameControllers() {
    for (auto& c : opened()) SDL_GameControllerClose(c.second);
    // Emptied so that no closed handle stays behind; a second call then does nothing.
    opened().clear();
}

bool translateInput(const SDL_Event& event, EventDispatcher* dispatcher) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = keyOf(event.key.keysym.sym);
            if (key == Key::Unknown) return false;
            // A held key arrives as further key-downs with the repeat flag set; they are passed
            // on, marked as repeats.
            if (dispatcher) dispatcher->dispatchKey(KeyEvent{key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            closeController(event.cdevice.which);
            PadEvent removed;
            removed.kind = PadEvent::Kind::Removed;
            removed.pad = event.cdevice.which;
            if (dispatcher) dispatcher->dispatchPad(removed);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadEvent e;
            e.pad = event.cbutton.which;
            e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: e.part = PadPart::ButtonA; break;
                case SDL_CONTROLLER_BUTTON_B: e.part = PadPart::ButtonB; break;
                case SDL_CONTROLLER_BUTTON_START: e.part = PadPart::ButtonStart; break;
                // Other buttons count as handled, though nothing is dispatched; stick axes below
                // are treated the same way.
                default: return true;
            }
            if (dispatcher) dispatcher->dispatchPad(e);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = event.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT && axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT) return true;
            PadEvent e;
            e.kind = PadEvent::Kind::Trigger;
            e.pad = event.caxis.which;
            e.part = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? PadPart::TriggerRight : PadPart::TriggerLeft;
            // Passed on unscaled: SDL gives a trigger 0 at rest and 32767 when fully pulled.
            e.travel = event.caxis.value;
            if (dispatcher) dispatcher->dispatchPad(e);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace sdl
}  // namespace engine
