#include "engine/platform/web/GLViewWeb.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/fonts/FontCache.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/platform/web/WebFrameLoop.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"

namespace engine {

namespace {

using Code = EventTouch::EventCode;
// The mouse is touch 0; fingers are kept clear of it (as on the desktop).
intptr_t fingerTouchId(long identifier) { return intptr_t(identifier) + 1; }

// The pointer given as user data in listenToPage comes back here, so it must be a GLViewWeb.
GLViewWeb* viewOf(void* userData) { return static_cast<GLViewWeb*>(userData); }

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? int(Code::BEGAN)
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? int(Code::MOVED)
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? int(Code::ENDED)
                                                           : int(Code::CANCELLED);
    std::vector<std::pair<intptr_t, Vec2>> points;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The browser lists resting fingers too. With two fingers down and one moving, only the
        // moving one has isChanged set and is passed on.
        if (t.isChanged) points.push_back({fingerTouchId(t.identifier), Vec2(float(t.clientX), float(t.clientY))});
    }
    viewOf(userData)->queueTouches(phase, points);
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    GLViewWeb* view = viewOf(userData);
    const Vec2 p(float(e->clientX), float(e->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Other buttons, and a press while the mouse is already down, start no touch but are
            // still kept from the browser.
            if (e->button != 0 || view->mouseDown()) return EM_TRUE;
            view->noteMouseButton(true);
            view->queueTouches(int(Code::BEGAN), {{0, p}});
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (view->mouseDown()) view->queueTouches(int(Code::MOVED), {{0, p}});
            // The move listener sits on the whole window, so the browser's own handling is left in
            // place.
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Only the release of a press that began on the canvas is taken; clicks elsewhere stay
            // with the page.
            if (e->button != 0 || !view->mouseDown()) return EM_FALSE;
            view->noteMouseButton(false);
            view->queueTouches(int(Code::ENDED), {{0, p}});
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

// The keys the engine names, by the page's key names.
Key keyOf(const EmscriptenKeyboardEvent& e) {
    static const struct { const char* name; Key key; } kKeys[] = {
        {"ArrowRight", Key::Right}, {"ArrowLeft", Key::Left}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"Escape", Key::Escape},    {"p", Key::P},            {"P", Key::P},        {"d", Key::D},
        {"D", Key::D},              {"a", Key::A},            {"A", Key::A},        {"g", Key::G},
        {"G", Key::G},
    };
    for (const auto& k : kKeys)
        if (std::strcmp(e.key, k.name) == 0) return k.key;
    return Key::Unknown;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
    const Key key = keyOf(*e);
    if (key == Key::Unknown) return EM_FALSE;
    viewOf(userData)->queueKey(KeyEvent{key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0});
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* userData) {
    viewOf(userData)->updateFrameSize();
    WebFrameLoop::wake();  // drawn again at the new size
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* userData) {
    viewOf(userData)->contextLost();
    return EM_TRUE;  // the default prevented: only then may the browser give the context back
}

EM_BOOL onContextRestored(int, const void*, void* userData) {
    viewOf(userData)->contextRestored();
    return EM_FALSE;
}

// The page's events go to `view`; null takes the listeners off again.
void listenToPage(const char* canvas, GLViewWeb* view) {
    const bool on = view != nullptr;
    emscripten_set_webglcontextlost_callback(canvas, view, EM_TRUE, on ? onContextLost : nullptr);
    emscripten_set_webglcontextrestored_callback(canvas, view, EM_TRUE, on ? onContextRestored : nullptr);
    emscripten_set_touchstart_callback(canvas, view, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, view, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(canvas, view, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, view, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, view, EM_TRUE, on ? onMouse : nullptr);
    // A button let go outside the canvas still ends the mouse's touch.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, view, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, view, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, view, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, view, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, view, EM_FALSE, on ? onResize : nullptr);
}

}  // namespace

GLViewWeb* GLViewWeb::create(const std::string& canvasSelector) {
    return createAutoreleasedWith<GLViewWeb>([&](GLViewWeb* view) { return view->init(canvasSelector); });
}

bool GLViewWeb::init(const std::string& canvasSelector) {
    FontCache::installIfNone();
    _canvas = canvasSelector;
    if (!createContext()) return false;
    listenToPage(_canvas.c_str(), this);
    updateFrameSize();
    return true;
}

bool GLViewWeb::createContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    const GLContextAttrs wanted = GLView::getGLContextAttrs();
    attrs.alpha = EM_FALSE;  // the page behind never shows through the game
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;  // WebGL 1 is OpenGL ES 2.0
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(_canvas.c_str(), &attrs);
    if (context <= 0) {
        log("no WebGL on %s (%d)", _canvas.c_str(), int(context));
        return false;
    }
    _context = intptr_t(context);
    emscripten_webgl_make_context_current(context);
    noteGLContextCreated(reinterpret_cast<void*>(_context));
    return true;
}

void GLViewWeb::contextLost() {
    if (_contextLost || !_context) return;
    _contextLost = true;
    // Every GL name the engine holds is dead: from now on none is used or deleted, and each
    // object is made again in the context that comes back.
    noteGLContextDestroyed(reinterpret_cast<void*>(_context));
    log("the WebGL context was lost: the game waits for the browser to give it back");
    WebFrameLoop::setContextLost(true);
}

void GLViewWeb::contextRestored() {
    if (!_contextLost) return;
    // The canvas's WebGL context is usable again, but empty. It gets a new handle of its own:
    // the GL layer's own objects for it (the buffers that carry vertex arrays from memory, its
    // extensions) were made in the lost one too. Destroying the old handle takes every listener
    // on the canvas with it, so all of them are taken off first and put on again after.
    listenToPage(_canvas.c_str(), nullptr);
    emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    _context = 0;
    const bool made = createContext();
    listenToPage(_canvas.c_str(), this);
    if (!made) {
        log("the WebGL context came back but cannot be used: nothing more is drawn");
        return;
    }
    _contextLost = false;
    // The GL layer remembers the buffers bound last; in the new context none is.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    updateFrameSize();
    log("the WebGL context is back: everything is drawn again");
    Director::getInstance()->setNeedsRedraw();
    WebFrameLoop::setContextLost(false);
}

GLViewWeb::~GLViewWeb() {
    // First of all, so that no page event can reach a view that is being taken apart.
    listenToPage(_canvas.c_str(), nullptr);
    if (_context) {
        // The cache is emptied while the context still exists, and the engine is told before the
        // handle becomes invalid.
        GLProgramCache::getInstance()->purge();
        noteGLContextDestroyed(reinterpret_cast<void*>(_context));
        emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context));
    }
}

void GLViewWeb::makeCurrent() {
    if (_context && !_contextLost && emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(_context)) ==
                        EMSCRIPTEN_RESULT_SUCCESS)
        noteGLContextMadeCurrent(reinterpret_cast<void*>(_context));
}

void GLViewWeb::updateFrameSize() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(_canvas.c_str(), &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if (cssW <= 0 || cssH <= 0) return;  // not laid out (hidden)
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int w = int(std::lround(cssW * ratio)), h = int(std::lround(cssH * ratio));
    int curW = 0, curH = 0;
    emscripten_get_canvas_element_size(_canvas.c_str(), &curW, &curH);
    if (curW != w || curH != h) emscripten_set_canvas_element_size(_canvas.c_str(), w, h);
    _pixelRatio = double(w) / cssW;
    setFrameSize(float(w), float(h));  // the renderer sets the viewport to it as each frame is drawn
}

bool GLViewWeb::isFullscreen() const {
    // Asked of the browser each time, because the user can leave fullscreen without any call to
    // this class.
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void GLViewWeb::queueTouches(int phase, const std::vector<std::pair<intptr_t, Vec2>>& cssPoints) {
    if (cssPoints.empty()) return;
    Pending p;
    p.phase = phase;
    for (const auto& t : cssPoints) {
        p.points.push_back({t.first, Vec2(float(t.second.x * _pixelRatio), float(t.second.y * _pixelRatio))});
        auto held = std::find(_held.begin(), _held.end(), t.first);
        if (phase == int(Code::BEGAN) && held == _held.end()) _held.push_back(t.first);
        if ((phase == int(Code::ENDED) || phase == int(Code::CANCELLED)) && held != _held.end()) _held.erase(held);
    }
    _pending.push_back(std::move(p));
    WebFrameLoop::wake();  // delivered in the next frame, rest or not
}

void GLViewWeb::queueKey(const KeyEvent& key) {
    Pending p;
    p.key = key;
    _pending.push_back(std::move(p));
    WebFrameLoop::wake();
}

void GLViewWeb::pollGamepads() {
    // The page's controllers in the standard layout: buttons 0 (A), 1 (B), 9 (Start), the
    // triggers 6 (left) and 7 (right).
    struct Input {
        int index;  // in the page's list of the controller's buttons
        PadPart part;
    };
    static const Input kButtons[kPadButtons] = {
        {0, PadPart::ButtonA}, {1, PadPart::ButtonB}, {9, PadPart::ButtonStart}};
    static const Input kTriggers[kPadTriggers] = {{6, PadPart::TriggerLeft}, {7, PadPart::TriggerRight}};
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    std::vector<Gamepad> seen;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        if (std::strcmp(state.mapping, "standard") != 0) continue;
        Gamepad now;
        now.index = state.index;
        for (int b = 0; b < kPadButtons; ++b)
            now.buttons[b] = kButtons[b].index < state.numButtons && state.digitalButton[kButtons[b].index];
        for (int t = 0; t < kPadTriggers; ++t)
            now.triggers[t] = kTriggers[t].index < state.numButtons
                                  ? int(std::lround(std::clamp(state.analogButton[kTriggers[t].index], 0.0, 1.0) *
                                                    PadEvent::kTriggerMax))
                                  : 0;
        seen.push_back(now);
    }
    auto find = [](const std::vector<Gamepad>& pads, long index) -> const Gamepad* {
        for (const Gamepad& g : pads)
            if (g.index == index) return &g;
        return nullptr;
    };
    auto send = [this](const PadEvent& e) {
        if (_dispatcher) _dispatcher->dispatchPad(e);
    };
    for (const Gamepad& now : seen) {
        const Gamepad* was = find(_gamepads, now.index);
        const Gamepad old = was ? *was : Gamepad{};
        PadEvent button;
        button.pad = int32_t(now.index);
        for (int b = 0; b < kPadButtons; ++b)
            if (now.buttons[b] != old.buttons[b]) {
                button.part = kButtons[b].part;
                button.down = now.buttons[b];
                send(button);
            }
        PadEvent trigger;
        trigger.kind = PadEvent::Kind::Trigger;
        trigger.pad = int32_t(now.index);
        for (int t = 0; t < kPadTriggers; ++t)
            if (now.triggers[t] != old.triggers[t]) {
                trigger.part = kTriggers[t].part;
                trigger.travel = now.triggers[t];
                send(trigger);
            }
    }
    for (const Gamepad& old : _gamepads)
        if (!find(seen, old.index)) {
            PadEvent removed;
            removed.kind = PadEvent::Kind::Removed;
            removed.pad = int32_t(old.index);
            send(removed);
        }
    _gamepads.swap(seen);
}

void GLViewWeb::pollEvents() {
    updateFrameSize();
    pollGamepads();
    std::deque<Pending> batch;
    batch.swap(_pending);
    for (const Pending& p : batch) {
        if (p.phase >= 0) {
            handleTouches(p.phase, p.points);
            continue;
        }
        if (_dispatcher) _dispatcher->dispatchKey(p.key);
    }
}

}  // namespace engine
