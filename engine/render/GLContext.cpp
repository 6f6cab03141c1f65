#include "engine/render/GLContext.h"

namespace engine {

namespace {
unsigned g_generationCounter = 0;
unsigned g_current = 0;
}  // namespace

bool hasCurrentGLContext() { return g_current != 0; }
unsigned currentGLGeneration() { return g_current; }
void noteGLContextCreated() { g_current = ++g_generationCounter; }
void noteGLContextDestroyed() { g_current = 0; }

}  // namespace engine
