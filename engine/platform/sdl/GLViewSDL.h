#pragma once
// A resizable SDL2 window with an OpenGL ES 2.0 context. The mouse acts as one touch, SDL
// finger events as multi-touch; the picture is always stretched over the whole window.
// Minimising the window sends the application to the background, restoring it brings it back.
#include <functional>
#include "engine/app/GLView.h"

struct SDL_Rect;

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

    // The smallest window the game opens or can be shrunk to; a size asked for below it is refused.
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 160;
    // Cuts w and h down to `usable`; false when they fit already.
    static bool fitToDisplay(int& w, int& h, const SDL_Rect& usable);

    // What a lost X display connection does before the process exits: the application's
    // applicationWillTerminate, as a closed window leads to, and the store closed. (On Wayland
    // SDL itself turns a lost connection into a quit event, which closes the window.)
    static void endAfterLostDisplay();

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
