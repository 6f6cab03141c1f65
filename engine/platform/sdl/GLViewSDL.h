#pragma once
// A resizable SDL2 window with an OpenGL ES 2.0 context. The mouse acts as one touch, SDL
// finger events as multi-touch; the picture is always stretched over the whole window.
// Minimising the window sends the application to the background, restoring it brings it back.
#include <functional>
#include "engine/app/GLView.h"

namespace engine {

class GLViewSDL : public GLView {
public:
    static GLViewSDL* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f,
                                     bool fullscreen = false);
    ~GLViewSDL() override;

    bool isOpenGLReady() const override { return _context != nullptr; }
    void makeCurrent() override;
    void pollEvents() override;
    void swapBuffers() override;
    bool saveFramePNG(const std::string& path) override;
    void setFullscreen(bool fullscreen) override;
    bool isFullscreen() const override { return _fullscreen; }
    std::string getTitle() const override { return _title; }
    void* getSDLWindow() const { return _window; }

    // Raw SDL events reach the SDL event hook first (SDLEventHook.h: keyboard, game controllers).
    // SDL_RENDER_DEVICE_RESET (the GPU was reset, the context lost) makes the GL context anew:
    // every GL object the engine made is made again as it is next used, and the frame redrawn.
    // Makes GLView::createWithRect open windows of this kind.
    static void installAsFactory();

private:
    bool initWithRect(const std::string& title, const Rect& rect, float zoom, bool fullscreen);
    void updateFrameSizeFromWindow();
    void recreateGLContext();
    Vec2 mousePoint(int x, int y) const { return Vec2(float(x) * _pointScale.x, float(y) * _pointScale.y); }
    Vec2 _pointScale{1, 1};  // drawable pixels per window point
    std::string _title;
    void* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    bool _mouseDown = false;
};

}  // namespace engine
