/*
 * Holds the design and frame sizes that every coordinate conversion derives its per-axis scale
 * from, and opens windows through whichever factory was installed beforehand. Touches arrive in
 * frame pixels, are converted to design points with that scale and go on to the dispatcher as one
 * batch.
 */
#include "engine/app/GLView.h"

#include "engine/base/Log.h"

#include "engine/scene/EventDispatcher.h"
#include "engine/render/FrameCapture.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
// The function-local static is built on first call, so a factory can be installed even during
// static initialisation.
GLView::Factory& factory() {
    static GLView::Factory f;
    return f;
}
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFactory(Factory f) { factory() = std::move(f); }
bool GLView::hasFactory() { return bool(factory()); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor, bool fullscreen) {
    if (!factory()) {
        log("no window can be opened: no platform backend was installed");
        return nullptr;
    }
    return factory()(title, rect, frameZoomFactor, fullscreen);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    // The design space, origin bottom left, always covers the whole frame (the director
    // projects every frame from it).
    _designSize = Size(width, height);
}

void GLView::setFrameSize(float width, float height) {
    // Both size setters keep the old size on a zero or negative value, so getScale never divides
    // by zero and its result stays positive.
    if (width <= 0 || height <= 0) return;
    _frameSize = Size(width, height);  // a new size is drawn anew (the director sees it change)
}

Vec2 GLView::getScale() const {
    return Vec2(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
}

// With a 960 x 640 frame over the 480 x 320 design the scale is 2, so pixel (100, 40) becomes (50,
// 300): y is flipped before scaling.
Vec2 GLView::frameToDesign(const Vec2& p) const {
    const Vec2 scale = getScale();
    return Vec2(p.x / scale.x, (_frameSize.height - p.y) / scale.y);
}

Vec2 GLView::designToFrame(const Vec2& d) const {
    const Vec2 scale = getScale();
    return Vec2(d.x * scale.x, _frameSize.height - d.y * scale.y);
}

bool GLView::saveFramePNG(const std::string& path) { return saveCurrentFramePNG(path); }

void GLView::handleTouches(int phase, const std::vector<std::pair<intptr_t, Vec2>>& touches) {
    // The range check must precede the cast to EventCode below.
    if (touches.empty() || phase < 0 || phase > int(EventTouch::EventCode::CANCELLED)) return;
    if (!_dispatcher) return;
    std::vector<EventDispatcher::TouchPoint> points;
    points.reserve(touches.size());
    for (const auto& t : touches) points.push_back({t.first, frameToDesign(t.second)});
    _dispatcher->dispatchTouches(EventTouch::EventCode(phase), points);
}

}  // namespace engine
