#pragma once
// Bookkeeping for GL contexts that come and go (each headless test may make a new one).
// Every GL object remembers the generation of the context it was created in; an object from
// another generation is stale: its name means nothing in the current context and is made again.
// The platform backends report their contexts here; the engine never asks the window system.
namespace engine {

// True when a GL context is current on this thread.
bool hasCurrentGLContext();
// The generation of the current context; 0 when there is none.
unsigned currentGLGeneration();
// Called by the backends: right after creating a context (which is then current), whenever
// they make one current, and right before destroying one (after which none of theirs is current
// if it was).
void noteGLContextCreated(void* context);
void noteGLContextMadeCurrent(void* context);
void noteGLContextDestroyed(void* context);

}  // namespace engine
