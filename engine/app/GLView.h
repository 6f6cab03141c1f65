#pragma once
// The window (or the headless stand-in) the director draws into. It fixes the design
// resolution and stretches it to the whole frame, each axis on its own, and turns platform
// touches (frame pixels, origin top left) into design points.
//
// This is what a platform backend implements (engine/platform/sdl, engine/platform/headless):
// the engine core and the game see only this interface, never the backend's own types.
#include <functional>
#include <string>
#include <cstdint>
#include <vector>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class EventDispatcher;

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy { EXACT_FIT };  // stretch to fill; the only policy the game uses

class GLView : public Ref {
public:
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // How a window is opened: the host installs the factory of the backend it links (the
    // desktop host an SDL window), so the application asks for a window without knowing the
    // platform. The factory returns an auto-released view, or null when none can be opened.
    using Factory = std::function<GLView*(const std::string& title, const Rect& rect, float frameZoomFactor,
                                          bool fullscreen)>;
    static void setFactory(Factory factory);
    static bool hasFactory();
    // A window through the installed factory; null (with one log line) without one.
    static GLView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f,
                                  bool fullscreen = false);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    Size getFrameSize() const { return _frameSize; }          // in pixels
    Vec2 getScale() const;                                   // frame pixels per design point, per axis
    Vec2 frameToDesign(const Vec2& framePixelTopLeft) const;
    Vec2 designToFrame(const Vec2& designPoint) const;       // back to pixels, origin top left
    virtual void setFrameSize(float width, float height);

    virtual bool isOpenGLReady() const = 0;    // a GL context exists and can draw
    virtual void makeCurrent() {}
    virtual void pollEvents() = 0;             // platform events -> dispatcher / app hooks
    virtual void swapBuffers() = 0;
    virtual bool windowShouldClose() const { return _shouldClose; }
    void requestClose() { _shouldClose = true; }
    virtual void setFullscreen(bool fullscreen) {}
    virtual bool isFullscreen() const { return false; }
    virtual std::string getTitle() const { return {}; }

    // Reads the last drawn frame (after rendering, before the swap) and writes it as PNG.
    virtual bool saveFramePNG(const std::string& path);

    // Where touches go (the director gives its dispatcher to the view it draws into).
    void setEventDispatcher(EventDispatcher* dispatcher) { _dispatcher = dispatcher; }
    EventDispatcher* getEventDispatcher() const { return _dispatcher; }
    // Touches in frame pixels, origin top left; forwarded to the event dispatcher in design points.
    void handleTouches(int phase /* EventTouch::EventCode */, const std::vector<std::pair<intptr_t, Vec2>>& touches);

protected:
    EventDispatcher* _dispatcher = nullptr;  // not owned
    Size _designSize{480, 320};
    Size _frameSize{480, 320};
    bool _shouldClose = false;
};

}  // namespace engine
