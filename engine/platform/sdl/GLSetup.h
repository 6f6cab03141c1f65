#pragma once
// What the SDL window backends share (the window and the headless view's offscreen context):
// starting SDL's video, asking for a GLES 2.0 context, making it current.
#include <string>

struct SDL_Window;

namespace engine {
namespace platform {

// Initialises SDL's video subsystem once (with `driverHint` when no driver was chosen
// through SDL_VIDEODRIVER). False, with one log line, when there is no video driver.
bool initSDLVideo(const char* driverHint);
// Sets the GL attributes; call before creating the window (they choose its pixel format).
void prepareGLAttributes();
// A GLES 2.0 context for the window with the attributes of GLView::getGLContextAttrs, falling
// back to no depth and stencil buffer when the display offers none. Made current on success.
void* createGLESContext(SDL_Window* window);
void destroyGLESContext(void* context);
// The window's context was lost or its device reset (SDL_RENDER_DEVICE_RESET): `context` is
// deleted and a new one made current in its place, with the same attributes. Every GL object
// the engine made belonged to the old one; each is made again in the new one as it is next used
// (GLContext.h). Null, with one log line, when no new context can be made.
void* replaceGLESContext(SDL_Window* window, void* context);
// Makes the window's context current (and tells the engine which one is).
void makeGLESContextCurrent(SDL_Window* window, void* context);

}  // namespace platform
}  // namespace engine
