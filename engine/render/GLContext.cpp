#include "engine/render/GLContext.h"

#include <SDL.h>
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
    void* current = SDL_GL_GetCurrentContext();
    if (!current) return 0;
    auto it = generations().find(current);
    return it == generations().end() ? 0 : it->second;
}

void noteGLContextCreated(void* context) {
    if (context) generations()[context] = ++g_generationCounter;
}

void noteGLContextDestroyed(void* context) { generations().erase(context); }

}  // namespace engine
