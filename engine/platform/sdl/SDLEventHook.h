#pragma once
// Raw SDL events for the desktop host (keyboard, game controllers, window changes). The views
// that read SDL's queue (the SDL window, and the headless view, so that tests can push events)
// offer every event to the hook first and skip the ones it takes. Only host code and tests
// use this: the game gets touches, never SDL events.
#include <functional>

union SDL_Event;

namespace engine {
namespace sdl {

// Return true to take the event (the view then does not handle it).
using EventHook = std::function<bool(const SDL_Event&)>;

// One hook for the whole process: a new one replaces the last. `owner` names who set it, so
// that an owner going away removes only its own hook, not a newer one.
void setEventHook(EventHook hook, const void* owner = nullptr);
void removeEventHook(const void* owner);
bool hasEventHook();
// True when the hook took the event.
bool offerEvent(const SDL_Event& event);

}  // namespace sdl
}  // namespace engine
