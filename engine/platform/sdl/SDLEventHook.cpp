#include "engine/platform/sdl/SDLEventHook.h"

#include <SDL.h>

namespace engine {
namespace sdl {

namespace {
EventHook& hook() {
    static EventHook h;
    return h;
}
const void* g_owner = nullptr;
}  // namespace

void setEventHook(EventHook h, const void* owner) {
    hook() = std::move(h);
    g_owner = hook() ? owner : nullptr;
}

void removeEventHook(const void* owner) {
    if (owner != g_owner) return;
    hook() = nullptr;
    g_owner = nullptr;
}

bool hasEventHook() { return bool(hook()); }

bool offerEvent(const SDL_Event& event) {
    // A copy: the hook may replace itself while it runs.
    EventHook current = hook();
    return current && current(event);
}

}  // namespace sdl
}  // namespace engine
