#pragma once
// A GLES 2.0 context of the tests' own, for the engine's floors below its backends: a hidden
// window of SDL's offscreen video driver (EGL pbuffers, no display needed), reported to the
// engine's context bookkeeping (render/GLContext.h) as a backend reports its own. A render
// floor's test draws into it; the app floor's test view (support/DirectorView.h) holds one.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "support/Display.h"

namespace testsupport {

class OffscreenGL {
public:
    // A context of width x height pixels, made current; ready() is false when none can be made
    // (the reason on standard error).
    explicit OffscreenGL(int width = 480, int height = 320) : _width(width), _height(height) {
        if (!startSDLVideo()) {
            std::fprintf(stderr, "no offscreen GL context: no video (%s)\n", SDL_GetError());
            return;
        }
        // One reference to the GL library for the whole program: otherwise closing the last
        // context unloads the driver, and the next test loads it all again.
        static const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
        (void)loaded;
        setAttributes(true);
        _window = SDL_CreateWindow("velmora test (offscreen)", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_window) {
            std::fprintf(stderr, "no offscreen window: %s\n", SDL_GetError());
            return;
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context) {
            setAttributes(false);  // a display without depth and stencil buffers
            _context = SDL_GL_CreateContext(_window);
        }
        if (!_context) {
            std::fprintf(stderr, "no OpenGL ES 2.0 context: %s\n", SDL_GetError());
            return;
        }
        SDL_GL_MakeCurrent(_window, _context);
        engine::noteGLContextCreated(_context);
        glViewport(0, 0, width, height);
    }
    ~OffscreenGL() {
        if (_context) {
            // The programs' GL names die with the context; the cache makes them again in the next.
            engine::GLProgramCache::getInstance()->purge();
            engine::noteGLContextDestroyed(_context);
            SDL_GL_DeleteContext(_context);
        }
        if (_window) SDL_DestroyWindow(_window);
    }
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    bool ready() const { return _context != nullptr; }
    int width() const { return _width; }
    int height() const { return _height; }
    void makeCurrent() {
        if (_context && SDL_GL_MakeCurrent(_window, _context) == 0) engine::noteGLContextMadeCurrent(_context);
    }

private:
    static void setAttributes(bool withDepthStencil) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE})
            SDL_GL_SetAttribute(bits, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, withDepthStencil ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, withDepthStencil ? 8 : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    int _width, _height;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

}  // namespace testsupport
