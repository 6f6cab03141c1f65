#pragma once
// The scene floor run without the director: what the director does for a frame, done by hand.
// A game frame steps the frame services' scheduler and action manager and drains the
// autorelease pool; touches go straight into the event dispatcher; a frame is drawn, when
// something asked for a redraw, by a renderer of the render floor (GLRenderer in an offscreen
// context of the tests' own, HeadlessRenderer without one) over the 480 x 320 design space.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Event.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/FrameServices.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/OffscreenGL.h"
#include "support/Pixels.h"

namespace testsupport {

// The frame services as a director's reset leaves them: nothing waiting in the pool, no
// listeners and no touches in the installed dispatcher (enabled), a new scheduler and action
// manager, decoded images kept until a frame is drawn, and a redraw due. The images nothing
// uses any more leave the texture cache, as they do once a scene is left, so that no test
// finds another one's.
inline void resetFrameServices() {
    engine::FrameServices& services = engine::FrameServices::current();
    engine::AutoreleasePool::getInstance().clear();
    services.getTextureCache()->removeUnusedTextures();
    if (engine::EventDispatcher* dispatcher = services.getEventDispatcher()) {
        dispatcher->removeAllEventListeners();
        dispatcher->forgetAllTouches();
        dispatcher->setEnabled(true);
    }
    services.renewSchedulerAndActions();
    services.getTextureCache()->keepDecodedPixelsUntilDrawn();
    services.setFrameBlend(1);
    services.setNeedsRedraw();
}

class SceneFrame {
public:
    // A running scene on fresh frame services, with an event dispatcher of its own installed
    // as the director installs its one (images found in the built Resources); withGL: drawn in
    // an offscreen GL context.
    explicit SceneFrame(bool withGL = false) : _services(engine::FrameServices::current()) { start(withGL); }
    ~SceneFrame() { stop(); }
    // Everything again, as the director's reset and a new view do: the running scene leaves,
    // the services are fresh, the GL context (and every GL object made in it) goes and a new
    // one is made when withGL, and a new, empty scene runs.
    void restart(bool withGL) {
        stop();
        start(withGL);
    }
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;

    engine::Scene* scene() const { return _scene; }
    // The running scene leaves (exits and is cleaned up) and `scene` enters in its place.
    void setScene(engine::Scene* scene) {
        leaveScene();
        _scene = scene;
        _scene->retain();
        _scene->onEnter();
        _services.setNeedsRedraw();
    }

    engine::FrameServices& services() const { return _services; }
    engine::EventDispatcher* dispatcher() { return &_dispatcher; }
    engine::Renderer* renderer() const { return _renderer.get(); }
    bool isGLReady() const { return _gl && _gl->ready(); }

    // One game frame: scheduled updates, then actions, then the pool drained.
    void step(float dt = 1.0f / 60) {
        engine::Node::beginGameFrameForInterpolation();
        _services.getScheduler()->update(dt);
        _services.getActionManager()->update(dt);
        engine::AutoreleasePool::getInstance().clear();
    }
    // As many display frames: each runs one game frame and draws when something changed.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            _services.setInFrame(true);
            step();
            draw();
            _services.setInFrame(false);
        }
    }
    // Touches in design points, delivered now.
    void touches(engine::EventTouch::EventCode phase, const std::vector<std::pair<intptr_t, engine::Vec2>>& points) {
        std::vector<engine::EventDispatcher::TouchPoint> list;
        for (const auto& p : points) list.push_back({p.first, p.second});
        dispatcher()->dispatchTouches(phase, list);
    }
    // A finger down at the point and a frame, then up at the same point and a frame.
    void tap(const engine::Vec2& point) {
        touches(engine::EventTouch::EventCode::BEGAN, {{0, point}});
        runFrames(1);
        touches(engine::EventTouch::EventCode::ENDED, {{0, point}});
        runFrames(1);
    }

    // Draws the running scene when a redraw is due (as the director's display frame does);
    // true when it did.
    bool draw() {
        if (!_services.takeRedraw()) return false;
        _renderer->setProjection(engine::Mat4::orthographic(0, kWidth, 0, kHeight));
        if (_gl) _gl->makeCurrent();
        _renderer->drawFrame(kWidth, kHeight, [this](engine::Renderer* renderer) {
            if (_scene) _scene->visit(renderer, engine::Mat4::IDENTITY, 0);
        });
        _services.getTextureCache()->releaseDecodedPixels();
        if (_afterDraw) _afterDraw();
        if (_grab) _grab();
        return true;
    }
    // Runs one display frame, drawn whether or not anything changed, and reads what it drew
    // (empty without GL).
    Frame drawFrame() {
        Frame frame;
        _services.setNeedsRedraw();
        _grab = [&frame] { engine::readFramePixels(frame.width, frame.height, frame.rgba); };
        runFrames(1);
        _grab = nullptr;
        return frame;
    }
    // Runs right after each frame is drawn, as the director's after-draw hook does.
    void setAfterDrawHook(std::function<void()> hook) { _afterDraw = std::move(hook); }

    static constexpr int kWidth = 480, kHeight = 320;

private:
    void start(bool withGL) {
        _services.setEventDispatcher(&_dispatcher);
        resetFrameServices();
        engine::FileUtils* files = engine::FileUtils::getInstance();
#ifdef VELMORA_TEST_RESOURCES
        files->setSearchPaths({VELMORA_TEST_RESOURCES});
#endif
        files->purgeCachedEntries();
        if (withGL) _gl = std::make_unique<OffscreenGL>(kWidth, kHeight);
        makeRenderer();
        setScene(engine::Scene::create());
    }
    void stop() {
        leaveScene();
        resetFrameServices();
        _services.setEventDispatcher(nullptr);
        _renderer.reset();
        _gl.reset();
    }
    void makeRenderer() {
        if (isGLReady())
            _renderer = std::make_unique<engine::GLRenderer>();
        else
            _renderer = std::make_unique<engine::HeadlessRenderer>();
    }
    void leaveScene() {
        if (!_scene) return;
        if (_scene->isRunning()) _scene->onExit();
        _scene->cleanup();
        _scene->release();
        _scene = nullptr;
    }
    engine::FrameServices& _services;
    engine::EventDispatcher _dispatcher;
    std::unique_ptr<OffscreenGL> _gl;
    std::unique_ptr<engine::Renderer> _renderer;
    engine::Scene* _scene = nullptr;
    std::function<void()> _afterDraw;
    std::function<void()> _grab;
};

}  // namespace testsupport
