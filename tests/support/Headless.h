#pragma once
// Running the real engine without a window in tests: the SDL backend's headless view of 480 x
// 320 design points, a fixed 1/60 s clock, the built Resources as search path and a fresh, empty
// data folder for the settings store. (The engine's floors below the backends have their own
// view: support/DirectorView.h.)
#include <string>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/FileUtils.h"
#include "engine/input/Event.h"
#include "engine/platform/headless/GLViewHeadless.h"
#include "engine/store/SettingsStore.h"
#include "support/DataDir.h"
#include "support/DirectorView.h"
#include "support/Frames.h"

namespace testsupport {

// Resets the director and installs a headless view (with an offscreen GL context when withGL)
// of `frame` pixels, the design space stretched onto it. Returns the settings store's fresh
// data folder.
inline std::string startHeadless(bool withGL = false, const engine::Size& frame = engine::Size(480, 320)) {
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    engine::GLViewHeadless* view = engine::GLViewHeadless::create(frame, withGL);
    director->setOpenGLView(view);
    if (view) view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    return setUpTestDirector();
}

inline engine::GLViewHeadless* view() {
    return dynamic_cast<engine::GLViewHeadless*>(engine::Director::getInstance()->getOpenGLView());
}

// A finger down at the point now and up at the same point one frame later; runs both frames.
inline void tap(const engine::Vec2& designPoint) {
    engine::GLViewHeadless* v = view();
    if (!v) return;
    v->touchBegan(0, designPoint);
    runFrames(1);
    v->touchEnded(0, designPoint);
    runFrames(1);
}

inline void stopHeadless() {
    engine::Director::reset();
    engine::SettingsStore::destroyInstance();
}

}  // namespace testsupport
