/*
 * Numbers each reported context and remembers which one is current, so that the queries can tell
 * the GL objects of one context from those of another.
 */
#include "engine/render/GLContext.h"

#include <unordered_map>

namespace engine {

namespace {
unsigned g_generationCounter = 0;
void* g_current = nullptr;  // the context the backends made current last
std::unordered_map<void*, unsigned>& generations() {
    static std::unordered_map<void*, unsigned> map;
    return map;
}
}  // namespace

bool hasCurrentGLContext() { return currentGLGeneration() != 0; }

unsigned currentGLGeneration() {
    if (!g_current) return 0;
    auto it = generations().find(g_current);
    return it == generations().end() ? 0 : it->second;
}

void noteGLContextCreated(void* context) {
    if (!context) return;
    // Destroying a context does not reset the counter: two contexts created in turn at one address
    // get 1, then 2, so objects stamped 1 are stale.
    generations()[context] = ++g_generationCounter;
    g_current = context;
}

void noteGLContextMadeCurrent(void* context) { g_current = context; }

void noteGLContextDestroyed(void* context) {
    generations().erase(context);
    // Deleting the current context leaves none current.
    if (g_current == context) g_current = nullptr;
}

}  // namespace engine
