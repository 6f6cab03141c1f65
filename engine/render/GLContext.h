#pragma once
// Bookkeeping for GL contexts that come and go (each headless test may make a new one).
// Every GL object remembers the generation it was created in; an object from an older
// generation is stale: its name means nothing in the current context and is made again.
namespace engine {

// True when a GL context is current on this thread.
bool hasCurrentGLContext();
// The generation of the current context; 0 when there is none.
unsigned currentGLGeneration();
// Called by the views right after they made a new context current / before they destroy it.
void noteGLContextCreated();
void noteGLContextDestroyed();

}  // namespace engine
