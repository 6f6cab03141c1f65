/*
 * Wraps SDL's video start and the life of a GLES context for the window backends. The order is
 * initSDLVideo, prepareGLAttributes, window creation, then createGLESContext; replaceGLESContext
 * later repeats the last step on the same window. Creation, deletion and each successful switch
 * are also reported to the engine's own context tracking, so contexts should be handled through
 * these functions and not through SDL directly.
 */
#include "engine/platform/sdl/GLSetup.h"

#include <SDL.h>
#include <cstdlib>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace engine {
namespace platform {

bool initSDLVideo(const char* driverHint) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment wins over the hint. The hint must come before
    // SDL_InitSubSystem, which chooses the driver.
    if (driverHint && (!chosen || !*chosen)) SDL_SetHint(SDL_HINT_VIDEODRIVER, driverHint);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("no video: %s", SDL_GetError());
        return false;
    }
    return true;
}

// SDL keeps these attributes for the whole process, so they are reset first and then set in full;
// nothing from an earlier window carries over.
static void setAttributes(const GLContextAttrs& a, bool withDepthStencil) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, withDepthStencil ? a.depthBits : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, withDepthStencil ? a.stencilBits : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void* createGLESContext(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("no GL context with the requested buffers (%s); trying without depth and stencil", SDL_GetError());
        // The reduced set stays in force until prepareGLAttributes or replaceGLESContext asks for
        // depth and stencil again.
        setAttributes(GLView::getGLContextAttrs(), false);
        context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        log("no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    noteGLContextCreated(context);
    return context;
}

void destroyGLESContext(void* context) {
    if (!context) return;
    // Reported while the handle still exists, before SDL deletes it.
    noteGLContextDestroyed(context);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void* replaceGLESContext(SDL_Window* window, void* context) {
    destroyGLESContext(context);
    // Starts from the full request again, even if the old context had to do without depth and
    // stencil.
    setAttributes(GLView::getGLContextAttrs(), true);
    void* fresh = createGLESContext(window);
    if (!fresh) log("the GL context was lost and cannot be made again: nothing more is drawn");
    return fresh;
}

void makeGLESContextCurrent(SDL_Window* window, void* context) {
    if (!window || !context) return;
    // The engine is told only after SDL has really switched, so its record does not run ahead of a
    // failed call.
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) == 0) noteGLContextMadeCurrent(context);
}

// Attributes must be set before the window is created (they choose its pixel format).
void prepareGLAttributes() {
    // One reference to the GL library for the whole run: otherwise closing the last GL window
    // unloads the driver, and the next view (the next test) loads it all again.
    static bool loaded = false;
    // Needs SDL video to be running. A failed load leaves the flag false, so the next call tries
    // again.
    if (!loaded) loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    setAttributes(GLView::getGLContextAttrs(), true);
}

}  // namespace platform
}  // namespace engine
