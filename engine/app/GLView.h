#pragma once
// The window (or the headless stand-in) the director draws into. It fixes the design
// resolution and stretches it to the whole frame, each axis on its own, and turns platform
// touches (frame pixels, origin top left) into design points.
#include <functional>
#include <string>
#include <cstdint>
#include <vector>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

union SDL_Event;

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy { EXACT_FIT };  // stretch to fill; the only policy the game uses

class GLView : public Ref {
public:
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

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

    // Touches in frame pixels, origin top left; forwarded to the event dispatcher in design points.
    void handleTouches(int phase /* EventTouch::EventCode */, const std::vector<std::pair<intptr_t, Vec2>>& touches);

    // Raw SDL events (keyboard, game controllers) go here first during pollEvents; return true
    // to consume one. The headless view drains SDL's queue too, so tests can push events.
    void setEventHook(const std::function<bool(const SDL_Event&)>& hook) { _hook = hook; }

protected:
    std::function<bool(const SDL_Event&)> _hook;
    Size _designSize{480, 320};
    Size _frameSize{480, 320};
    bool _shouldClose = false;
};

}  // namespace engine
