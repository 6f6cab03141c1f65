#pragma once
// No window: a fixed frame size, touches injected by tests and tools, and optionally an
// offscreen GL context (SDL's "offscreen" video driver, Mesa) so frames can be drawn and saved.
#include <deque>
#include <vector>
#include "engine/app/GLView.h"

namespace engine {

class GLViewHeadless : public GLView {
public:
    // withGL: create an offscreen GLES 2.0 context of the frame size; false when impossible.
    // visible: show its window (with a display driver such as x11: benchmarks of a real window).
    static GLViewHeadless* create(const Size& frameSize, bool withGL, bool visible = false);
    ~GLViewHeadless() override;

    bool isOpenGLReady() const override { return _glReady; }
    void makeCurrent() override;
    // Delivers the injected touches queued for this frame, after the SDL events waiting in
    // SDL's queue (to the SDL event hook, engine/platform/sdl/SDLEventHook.h). An
    // SDL_RENDER_DEVICE_RESET among them makes the GL context anew (recreateGLContext).
    void pollEvents() override;
    void swapBuffers() override;
    bool saveFramePNG(const std::string& path) override;

    // Injection, in design points. Each call queues one event delivered at the next frame's
    // event step, in the order queued.
    void touchBegan(intptr_t id, const Vec2& designPoint);
    void touchMoved(intptr_t id, const Vec2& designPoint);
    void touchEnded(intptr_t id, const Vec2& designPoint);
    void touchCancelled(intptr_t id, const Vec2& designPoint);
    // Several fingers in one event.
    void touchesPhase(int phase, const std::vector<std::pair<intptr_t, Vec2>>& designPoints);
    size_t pendingEvents() const { return _pending.size(); }

    // Drops the GL context, and with it every GL object the engine made (programs, textures,
    // atlas pages, label textures, buffers), and makes a new one: each object is made again as
    // it is next used, and the next frame is drawn. What a lost context or a reset device costs
    // a real window. False (and no GL from then on) when no new context can be made; also false
    // for a view without GL.
    bool recreateGLContext();

private:
    struct Pending { int phase; std::vector<std::pair<intptr_t, Vec2>> points; };
    bool initView(const Size& frameSize, bool withGL, bool visible);
    std::deque<Pending> _pending;
    bool _glReady = false;
    void* _window = nullptr;   // SDL_Window (offscreen)
    void* _context = nullptr;  // SDL_GLContext
};

}  // namespace engine
