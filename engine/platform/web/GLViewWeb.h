#pragma once
// The browser: a WebGL 1 (GLES 2.0) context on the page's canvas, which always fills the page
// at the device's pixel ratio with the stretched picture. Every finger is a touch (multi-touch),
// the mouse is one more; the keys the engine names (arrows, A, D, P, Escape) and the page's
// standard game controllers go to the event dispatcher's key receiver, as a desktop window's
// do. Page events come between animation frames; they are queued and delivered in the frame's
// event step, in the order they happened, so a frame sees them exactly as a desktop or headless
// frame would. A hidden page sends the application to the background and a shown one
// brings it back (WebFrameLoop stops and starts the frames).
//
// The browser may take the WebGL context away (a phone after a long background, a GPU reset,
// memory pressure) and give it back later. While it is lost the frames wait (the game neither
// runs nor draws, and is not sent to the background: a race goes on where it was); the default
// of the loss event is prevented, which is what lets the browser restore it. When it comes back
// the view makes a new context on the canvas, every GL object the engine made is made again as
// it is next used (programs, textures read again from their files, atlas pages, label textures,
// buffers: GLContext.h), and the frames go on with a redraw.
#include <deque>
#include <string>
#include <vector>
#include "engine/input/KeyEvent.h"
#include "engine/app/GLView.h"

namespace engine {

class GLViewWeb : public GLView {
public:
    // canvasSelector: the page's canvas, e.g. "#canvas". Null when there is no WebGL.
    static GLViewWeb* create(const std::string& canvasSelector);
    ~GLViewWeb() override;

    bool isOpenGLReady() const override { return _context != 0 && !_contextLost; }
    void makeCurrent() override;
    void pollEvents() override;
    void swapBuffers() override {}  // the browser presents what a frame drew when it returns
    bool isFullscreen() const override;
    std::string getTitle() const override { return "Velmora"; }

    // Page events, in canvas CSS pixels (origin top left); public for the event callbacks.
    // phase: EventTouch::EventCode; the touches one page event changed, in CSS pixels.
    void queueTouches(int phase, const std::vector<std::pair<intptr_t, Vec2>>& cssPoints);
    void queueKey(const KeyEvent& key);
    void noteMouseButton(bool down) { _mouseDown = down; }
    bool mouseDown() const { return _mouseDown; }
    // Pointer inputs held now (fingers and the mouse).
    size_t heldTouches() const { return _held.size(); }
    // Follows the canvas's displayed size and the pixel ratio (done every frame too).
    void updateFrameSize();
    // The page's webglcontextlost and webglcontextrestored events.
    void contextLost();
    void contextRestored();
    bool isContextLost() const { return _contextLost; }

private:
    struct Pending {
        int phase = -1;                                // a touch event, or -1 for a key
        std::vector<std::pair<intptr_t, Vec2>> points;  // frame pixels
        KeyEvent key;
    };
    // A controller's buttons and triggers, as last seen.
    static constexpr int kPadButtons = 3;   // A, B, Start
    static constexpr int kPadTriggers = 2;  // left, right
    struct Gamepad {
        long index = -1;
        bool buttons[kPadButtons] = {};
        int triggers[kPadTriggers] = {};
    };
    bool init(const std::string& canvasSelector);
    void pollGamepads();
    bool createContext();
    std::string _canvas;
    intptr_t _context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool _contextLost = false;
    std::deque<Pending> _pending;
    std::vector<intptr_t> _held;
    std::vector<Gamepad> _gamepads;
    bool _mouseDown = false;
    double _pixelRatio = 1;  // frame pixels per CSS pixel
};

}  // namespace engine
