#pragma once
// The director's frames without a platform backend, for the app floor's own tests: a view of
// the tests' own (a fixed frame size, touches injected in design points and delivered at the
// next frame's event step, as the headless view does, and an offscreen GL context of the tests'
// own when asked for), and the helpers that start the director on it.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/store/SettingsStore.h"
#include "support/DataDir.h"
#include "support/Frames.h"
#include "support/OffscreenGL.h"

namespace testsupport {

class TestView : public engine::GLView {
public:
    static TestView* create(const engine::Size& frameSize, bool withGL) {
        auto* view = new TestView();
        view->_frameSize = frameSize;
        if (withGL) view->_gl = std::make_unique<OffscreenGL>(int(frameSize.width), int(frameSize.height));
        view->autorelease();
        return view;
    }

    bool isOpenGLReady() const override { return _gl && _gl->ready(); }
    void makeCurrent() override {
        if (_gl) _gl->makeCurrent();
    }
    // Everything queued before this frame is delivered now; what a listener queues while
    // handling it waits for the next frame.
    void pollEvents() override {
        std::deque<Pending> batch;
        batch.swap(_pending);
        if (!_dispatcher) return;
        std::vector<engine::EventDispatcher::TouchPoint> points;
        for (const Pending& p : batch) {
            points.clear();
            for (const auto& t : p.points) points.push_back({t.first, t.second});
            _dispatcher->dispatchTouches(engine::EventTouch::EventCode(p.phase), points);
        }
    }
    void swapBuffers() override {}

    // Injection, in design points: each call queues one event for the next frame's event step.
    void touchBegan(intptr_t id, const engine::Vec2& p) {
        touchesPhase(int(engine::EventTouch::EventCode::BEGAN), {{id, p}});
    }
    void touchEnded(intptr_t id, const engine::Vec2& p) {
        touchesPhase(int(engine::EventTouch::EventCode::ENDED), {{id, p}});
    }
    void touchesPhase(int phase, const std::vector<std::pair<intptr_t, engine::Vec2>>& designPoints) {
        if (!designPoints.empty()) _pending.push_back(Pending{phase, designPoints});
    }
    size_t pendingEvents() const { return _pending.size(); }

private:
    struct Pending {
        int phase;
        std::vector<std::pair<intptr_t, engine::Vec2>> points;
    };
    std::unique_ptr<OffscreenGL> _gl;
    std::deque<Pending> _pending;
};

// What every test's director runs with once its view is in: a fixed 1/60 s clock without a frame
// cap, the built Resources as search path, and a fresh, empty data folder for the settings
// store, which is returned.
inline std::string setUpTestDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setFixedDeltaTime(true);
    director->setFrameCap(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
#ifdef VELMORA_TEST_RESOURCES
    files->setSearchPaths({VELMORA_TEST_RESOURCES});
#endif
    files->purgeCachedEntries();
    engine::SettingsStore::destroyInstance();
    std::string dataDir = makeFreshDataDir();
    engine::SettingsStore::setDataDirectory(dataDir);
    return dataDir;
}

// Resets the director and installs a test view (with an offscreen GL context when withGL) of
// `frame` pixels, the design space stretched onto it, with a fixed 1/60 s clock, the built
// Resources as search path and a fresh, empty data folder for the settings store, which it
// returns.
inline std::string startDirector(bool withGL = false, const engine::Size& frame = engine::Size(480, 320)) {
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(nullptr);  // the last view's context goes before the next one is made
    TestView* view = TestView::create(frame, withGL);
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    return setUpTestDirector();
}

inline TestView* testView() { return dynamic_cast<TestView*>(engine::Director::getInstance()->getOpenGLView()); }

// A finger down at the point now and up at the same point one frame later; runs both frames.
inline void tapView(const engine::Vec2& designPoint) {
    TestView* v = testView();
    if (!v) return;
    v->touchBegan(0, designPoint);
    runFrames(1);
    v->touchEnded(0, designPoint);
    runFrames(1);
}

// Resets the director and drops its view (and the view's GL context with it).
inline void stopDirector() {
    engine::Director::reset();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    engine::SettingsStore::destroyInstance();
}

}  // namespace testsupport
