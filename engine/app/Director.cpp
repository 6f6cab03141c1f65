#include "engine/app/Director.h"
#include <malloc.h>
#include <cstdlib>
#include <algorithm>
#include <csignal>
#include <chrono>
#include <thread>
#include "engine/scene/ActionManager.h"
#include "engine/app/GLView.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SceneTransition.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kMaxFastForward = 32;

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still find their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _services(FrameServices::current()),
      _renderer(new HeadlessRenderer()),
      _fillFrame([this](Renderer* renderer) {
          if (_runningScene) _runningScene->visit(renderer, Mat4::IDENTITY, 0);
      }) {
#ifdef __GLIBC__
    // Images and the GL driver's textures are large blocks that come and go with the scenes.
    // glibc maps such blocks of their own and hands them back when they are freed, but once
    // one is freed it raises that threshold and serves the next ones from the heap, where freed
    // memory mostly stays resident: a fixed threshold keeps every large block returnable.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // The scene graph's services are the director's: made now, the design size the view's.
    _services.getScheduler();
    _services.getActionManager();
    _eventDispatcher = std::make_unique<EventDispatcher>();
    _services.setEventDispatcher(_eventDispatcher.get());
    _services.getTextureCache();
    _services.setDesignSizeSource([this] { return getVisibleSize(); });
}

Director::~Director() {
    _services.setEventDispatcher(nullptr);
    delete _renderer;
    if (_view) _view->release();
}

void Director::reset() {
    Director* d = getInstance();
    if (Scene* next = d->_nextScene) {
        d->_nextScene = nullptr;
        next->release();
    }
    if (Scene* running = d->_runningScene) {
        d->_runningScene = nullptr;
        if (running->isRunning()) running->onExit();
        running->cleanup();
        running->release();
    }
    AutoreleasePool::getInstance().clear();
    d->_services.getEventDispatcher()->removeAllEventListeners();
    d->_services.getEventDispatcher()->forgetAllTouches();
    d->_services.getEventDispatcher()->setEnabled(true);
    // Fresh tables: whatever schedules or actions still belong to live nodes go with the old
    // ones (the nodes find their entries gone, which is harmless).
    d->_services.renewSchedulerAndActions();
    d->_renderer->clear();
    d->_services.getTextureCache()->keepDecodedPixelsUntilDrawn();
    d->_animationInterval = 1.0 / 60;
    d->_displayStats = false;
    d->_fixedDelta = false;
    d->_frameCap = true;
    d->_animating = true;
    d->_ending = false;
    d->_purgeAfterSceneChange = false;
    d->_sceneChanged = false;
    d->_totalFrames = 0;
    d->_gameFrames = 0;
    d->_drawnFrames = 0;
    d->_services.setNeedsRedraw();
    d->_deltaTime = 0;
    d->_clock = FrameClock();
    d->_fastForward = 1;
    d->_fastForwardNow = 1;
    d->_services.setFrameBlend(1);
    d->_interpolation = true;
    d->_afterDraw = nullptr;
    d->_timeSource = nullptr;
    d->_services.setWakeHook(nullptr);
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) {
        _view->setEventDispatcher(nullptr);
        _view->release();
    }
    _view = view;
    if (_view) _view->setEventDispatcher(_services.getEventDispatcher());
    // A view that can draw gets a renderer that draws; any other one a renderer that costs nothing.
    delete _renderer;
    if (_view && _view->isOpenGLReady())
        _renderer = new GLRenderer();
    else
        _renderer = new HeadlessRenderer();
    _services.setNeedsRedraw();
}

Size Director::getVisibleSize() const { return _view ? _view->getDesignResolutionSize() : Size(480, 320); }

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) return;
    _animationInterval = seconds;
    _clock.setStep(seconds);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

SceneTransition* Director::runningTransition() const {
    return _runningScene ? _runningScene->asTransition() : nullptr;
}

bool Director::isInTransition() const {
    SceneTransition* transition = runningTransition();
    return transition && !transition->isFinished();
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    if (!next) return;
    _nextScene = nullptr;
    _fastForward = 1;  // asked for by the scene that leaves, not by the one that comes
    // A change requested while a fade is still running: complete the fade first, so the scene
    // it was bringing in is the one that leaves now.
    if (runningTransition()) finishTransition();

    Scene* old = _runningScene;
    _runningScene = next;  // takes over the reference _nextScene held
    _services.setNeedsRedraw();
    if (SceneTransition* transition = next->asTransition()) {
        transition->setOutScene(old);
        _services.getEventDispatcher()->setEnabled(false);
        next->onEnter();
    } else {
        if (old && old != next) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        _services.getEventDispatcher()->setEnabled(true);
        if (!next->isRunning()) next->onEnter();
        _sceneChanged = true;
    }
    if (old) old->release();
}

void Director::finishTransition() {
    SceneTransition* transition = runningTransition();
    if (!transition) return;
    Scene* in = transition->getInScene();
    in->retain();
    transition->finish();
    Scene* ended = _runningScene;
    _runningScene = in;
    ended->release();
    _services.getEventDispatcher()->setEnabled(true);
    _sceneChanged = true;
    _services.setNeedsRedraw();
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() {
    if (!_animating) _clock.restart();  // the pause is not frame time
    _animating = true;
    _services.setNeedsRedraw();
}

void Director::purgeCachedData() {
    _services.getTextureCache()->removeUnusedTextures();
    FileUtils::getInstance()->purgeCachedEntries();
    purgeFontCache();
    returnFreedMemory();
    _purgeAfterSceneChange = true;
}

void Director::returnFreedMemory() {
#ifdef __GLIBC__
    // A new scene is built while the old one still exists, so the heap grows to hold both; once
    // the old one is gone its blocks are free but sit below the new scene's, where glibc keeps
    // them resident. Trimming gives those pages back (a few milliseconds, once per scene change).
    malloc_trim(0);
#endif
}

void Director::requestFastForward(int factor) {
    _fastForward = std::clamp(factor, 1, kMaxFastForward);
}

void Director::endFastForward() {
    _fastForward = 1;
    _fastForwardNow = 1;
}

void Director::mainLoop() { displayFrame(_timeSource ? _timeSource() : nowSeconds()); }

bool Director::isAtRest(double* secondsToTimer) const {
    if (secondsToTimer) *secondsToTimer = 0;
    if (!_animating || _services.needsRedraw() || _nextScene || isInTransition() || _sceneChanged || _purgeAfterSceneChange ||
        _fastForward > 1)
        return false;
    if (_services.getActionManager()->hasRunningActions()) return false;
    // A node drawn between its last two game frames has still to be drawn where it is.
    if (Node::anyInterpolatedNodeMoving()) return false;
    const double next = _services.getScheduler()->secondsToNextCallback();
    if (next < 2 * _animationInterval) return false;
    if (secondsToTimer) *secondsToTimer = next;
    return true;
}

void Director::endRest(double now) {
    if (_fixedDelta || !_animating) return;
    const unsigned long long skipped = _clock.skipTo(now);
    if (!skipped) return;
    _services.getScheduler()->skipFrames(skipped, static_cast<float>(_animationInterval));
    _gameFrames += skipped;
}

uint64_t Director::getGameFramesInRest(double now) const {
    if (_fixedDelta || !_animating) return _gameFrames;
    return _gameFrames + _clock.skippableAt(now);
}

void Director::displayFrame(double now) {
    struct InFrame {
        FrameServices& services;
        explicit InFrame(FrameServices& s) : services(s) { services.setInFrame(true); }
        ~InFrame() { services.setInFrame(false); }
    } inFrame(_services);
    if (!_animating) {
        if (_view) _view->pollEvents();
        return;
    }
    // The count is taken first, so a display frame that runs no game frame still draws (when
    // something changed), and a fast-forward asked for during this frame's game frames applies
    // to the next display frame.
    const int due = _fixedDelta ? 1 : _clock.advance(now);
    // A display frame that runs no game frame (a fast display) leaves the request for the next.
    // A scene change due now ends any fast-forward: the request belonged to the scene that leaves.
    _fastForwardNow = (due > 0 && !_nextScene) ? _fastForward : 1;
    if (due > 0) _fastForward = 1;
    _deltaTime = static_cast<float>(_animationInterval);
    if (due > 0 && _nextScene) setNextScene();
    if (_view) _view->pollEvents();
    // The count is read again after each game frame: endFastForward cuts a fast batch short.
    for (int i = 0; i < due * _fastForwardNow; ++i) gameFrame(i == 0);
    if (due == 0) AutoreleasePool::getInstance().clear();
    _services.setFrameBlend((_fixedDelta || !_interpolation) ? 1.0f : static_cast<float>(_clock.getFrameBlend()));
    // Between game frames the blend moves on: what moved in the last one is drawn further along.
    if (_services.getFrameBlend() < 1 && Node::anyInterpolatedNodeMoving()) _services.setNeedsRedraw();
    drawScene();
    ++_totalFrames;
}

void Director::gameFrame(bool first) {
    if (!first && _nextScene) setNextScene();
    _deltaTime = static_cast<float>(_animationInterval);  // a game frame may set the next one's
    Node::beginGameFrameForInterpolation();
    _services.getScheduler()->update(_deltaTime);
    _services.getActionManager()->update(_deltaTime);
    if (SceneTransition* transition = runningTransition()) {
        transition->step(_deltaTime);
        if (transition->isFinished()) finishTransition();
    }
    AutoreleasePool::getInstance().clear();
    if ((_purgeAfterSceneChange || _sceneChanged) && !_nextScene && !isInTransition()) {
        // The scene that was left is released now: the images only it used go with it (a later
        // scene that shows them reads them again), and the images of the new one are packed
        // together on as few atlas pages as they fit.
        _services.getTextureCache()->removeUnusedTextures();
        if (_sceneChanged) {
            _services.getTextureCache()->getAtlas()->compact();
            _services.setNeedsRedraw();
        }
        if (_purgeAfterSceneChange) returnFreedMemory();
        _purgeAfterSceneChange = false;
        _sceneChanged = false;
    }
    ++_gameFrames;
}

void Director::drawScene() {
    // Nothing changed (the frame's size neither): the frame on screen is still right.
    const Size frame = _view ? _view->getFrameSize() : Size::ZERO;
    if (frame != _drawnFrameSize) _services.setNeedsRedraw();
    if (!_services.takeRedraw()) return;
    _drawnFrameSize = frame;
    ++_drawnFrames;
    const Size design = getVisibleSize();
    _renderer->setProjection(Mat4::orthographic(0, design.width, 0, design.height));
    if (_view) _view->makeCurrent();
    _renderer->drawFrame(static_cast<int>(frame.width), static_cast<int>(frame.height), _fillFrame);
    // What this frame drew is on the GPU now: images loaded but not drawn keep no pixels.
    _services.getTextureCache()->releaseDecodedPixels();
    if (_afterDraw) _afterDraw(_totalFrames);
    if (_view) _view->swapBuffers();
}

namespace {
volatile std::sig_atomic_t s_endFromSignal = 0;
}

void Director::endFromSignal() { s_endFromSignal = 1; }
bool Director::isEndingFromSignal() { return s_endFromSignal != 0; }

void Director::runLoop(uint64_t maxFrames) {
    uint64_t frames = 0;
    while (!_ending && !s_endFromSignal && !(_view && _view->windowShouldClose())) {
        const double start = nowSeconds();
        mainLoop();
        if (maxFrames && ++frames >= maxFrames) break;
        // The frame cap (or the swap waiting for vsync) paces the display frames; the clock
        // decides how many game frames each runs. While stopped the loop only polls events;
        // sleep then too rather than spin.
        if (_frameCap || !_animating) {
            const double left = _animationInterval - (nowSeconds() - start);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    _ending = false;
}

}  // namespace engine
