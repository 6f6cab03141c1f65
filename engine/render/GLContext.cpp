#include "engine/render/GLContext.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#else
#include <SDL.h>
#endif
#include <unordered_map>

namespace engine {

namespace {
unsigned g_generationCounter = 0;
std::unordered_map<void*, unsigned>& generations() {
    static std::unordered_map<void*, unsigned> map;
    return map;
}
}  // namespace

bool hasCurrentGLContext() { return currentGLGeneration() != 0; }

unsigned currentGLGeneration() {
#ifdef __EMSCRIPTEN__
    // The browser's contexts are made by the page's view, not by SDL.
    void* current = reinterpret_cast<void*>(intptr_t(emscripten_webgl_get_current_context()));
#else
    void* current = SDL_GL_GetCurrentContext();
#endif
    if (!current) return 0;
    auto it = generations().find(current);
    return it == generations().end() ? 0 : it->second;
}

void noteGLContextCreated(void* context) {
    if (context) generations()[context] = ++g_generationCounter;
}

void noteGLContextDestroyed(void* context) { generations().erase(context); }

}  // namespace engine
