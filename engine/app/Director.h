#pragma once
// The frame loop and the running scene. The loop presents display frames at whatever rate the
// display (or the browser's animation callback) runs; game frames run at a fixed 60 per second of
// wall time, counted out by a FrameClock. One display frame, in this order:
//   1. apply a pending scene change (replaceScene takes effect at the start of the next game frame)
//   2. platform events -> event dispatcher -> listeners (once per display frame)
//   3. each game frame due (0, 1 or a few; see FrameClock): scheduler (scheduled updates), the
//      action manager, transition step, auto-release pool drained
//   4. visit the running scene into the renderer and draw (once, after the game frames; only when
//      the view can draw)
// Every game frame passes exactly the animation interval (1/60 s) as its delta time, so the same
// touches at the same game frames give the same race at any display rate. With the fixed clock
// (headless, tests, tools) every display frame is exactly one game frame.
#include <string>
#include <functional>
#include <memory>
#include "engine/app/FrameClock.h"
#include "engine/base/Types.h"
#include "engine/scene/FrameServices.h"

namespace engine {

class Scene;
class SceneTransition;
class GLView;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // Back to a clean state for the next test in the same process: the running and the pending
    // scene end (onExit, cleanup) and are released, the pool is drained, every listener,
    // scheduled callback and action is gone and the settings go back to their defaults.
    // The view and the texture cache are kept.
    static void reset();

    void setOpenGLView(GLView* view);  // retained
    GLView* getOpenGLView() const { return _view; }
    Size getVisibleSize() const;        // the design size, 480 x 320 once set
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    // Fixed clock: every display frame is exactly one game frame, whatever the wall time says
    // (headless, tests, tools). Off: the FrameClock counts game frames from the wall time.
    void setFixedDeltaTime(bool fixed) { _fixedDelta = fixed; }
    bool isFixedDeltaTime() const { return _fixedDelta; }
    // Frame cap: sleep to the animation interval between frames (off in benchmarks).
    void setFrameCap(bool capped) { _frameCap = capped; }
    // Where the wall time of a display frame comes from (seconds, monotonic); empty = the steady
    // clock. Tests use it to play a display rate without waiting.
    void setTimeSource(const std::function<double()>& now) { _timeSource = now; }

    // The first scene starts at once; with a scene already running it is a replaceScene.
    void runWithScene(Scene* scene);
    // At the start of the next frame the running scene leaves (onExit, cleanup) and is released
    // and this one enters. The scene may be a transition (a TransitionFade: SceneTransition.h).
    // A second call in the same frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }
    bool isInTransition() const;

    void stopAnimation();   // no more frames until startAnimation
    void startAnimation();
    bool isAnimating() const { return _animating; }

    // Drops unused textures, font atlases, sprite frames and the file-path cache, and hands
    // freed heap memory back to the system. The game calls it on its way out of a scene, while
    // that scene still holds its images: the purge is done again once the scene change that
    // follows has completed and the scene that was left has been released.
    void purgeCachedData();

    // Runs one display frame at the time source's present time (does nothing but poll events
    // while the animation is stopped).
    void mainLoop();
    // One display frame at wall time `now` (seconds, monotonic): a host that owns the loop (the
    // browser's animation callback) calls this once per callback.
    void displayFrame(double now);
    // For the next display frame only, run `factor` game frames for each one due (1-32; 1 is
    // normal speed). Nothing per frame changes, only how many frames share one picture: a scene
    // that is only waiting (a race whose car cannot move) asks for it every game frame it wants it.
    void requestFastForward(int factor);
    // Called from a game frame: this display frame runs no more game frames than were due at
    // normal speed (none more, when that many have run already), and the next one is normal too.
    void endFastForward();
    int getFastForward() const { return _fastForwardNow; }  // the factor of the last display frame
    // Where this picture stands between the last two game states (Node::setInterpolated): 1 with
    // the fixed clock (every picture exactly on its game frame) or with interpolation off,
    // otherwise the frame clock's blend.
    float getFrameBlend() const { return _services.getFrameBlend(); }
    // Interpolated nodes drawn blended (the default) or at their game frame's values only.
    void setInterpolation(bool on) { _interpolation = on; }
    bool isInterpolation() const { return _interpolation; }
    // Runs frames until the view asks to close or `end()` is called; maxFrames 0 = no limit.
    void runLoop(uint64_t maxFrames = 0);
    void end() { _ending = true; }
    // The same from a signal handler (it only sets a flag): the loop ends after its frame, as
    // when the window is closed. Also for a loop that is not running yet.
    static void endFromSignal();
    static bool isEndingFromSignal();
    uint64_t getTotalFrames() const { return _totalFrames; }  // display frames
    uint64_t getGameFrames() const { return _gameFrames; }
    float getDeltaTime() const { return _deltaTime; }  // always the animation interval
    // Called after a frame has been drawn, before the swap (screenshots). Setting it asks for
    // the next frame to be drawn.
    void setAfterDrawHook(const std::function<void(uint64_t frame)>& hook) {
        _afterDraw = hook;
        _services.setNeedsRedraw();
    }
    // A frame is drawn and presented only when something on the screen changed since the last
    // one: node setters, new label text, scene changes, fades, touches and the owners of custom
    // drawing call this. At rest the loop, the scheduler and the actions still run every frame,
    // but nothing is drawn. Whoever wants a picture of the screen as it is (a screenshot) calls it too.
    void setNeedsRedraw() { _services.setNeedsRedraw(); }
    bool needsRedraw() const { return _services.needsRedraw(); }
    uint64_t getDrawnFrames() const { return _drawnFrames; }  // frames drawn and presented

    // Rest: nothing on the screen can change by itself. No scene change or fade under way, no
    // action running, nothing waiting to be drawn, and no scheduled callback due within the
    // next two frames (*secondsToTimer: the time until the next timer, infinity when none).
    // A host that owns the loop (the browser) may then stop running display frames; it starts
    // again at the next input, page event, timer, or redraw asked for (setWakeHook).
    bool isAtRest(double* secondsToTimer = nullptr) const;
    // The first display frame after a rest, at wall time `now` (call before displayFrame(now)):
    // the game frames that went by in the rest are counted (nothing was due in them) and the
    // timers' time goes on by them, so the game's clock stands where it would had they run;
    // displayFrame(now) then runs the one game frame due now.
    void endRest(double now);
    // The game frames as the game's clock counts them at wall time `now` during a rest: those
    // run and those the rest has let go by so far (which endRest will count).
    uint64_t getGameFramesInRest(double now) const;
    // Called when a redraw is asked for outside a display frame (code a page event ran while
    // the loop rests). Empty removes it.
    void setWakeHook(const std::function<void()>& hook) { _services.setWakeHook(hook); }

    // The frame services it runs with (FrameServices.h), which the scene graph reads.
    FrameServices& getFrameServices() const { return _services; }
    Scheduler* getScheduler() const { return _services.getScheduler(); }
    ActionManager* getActionManager() const { return _services.getActionManager(); }
    EventDispatcher* getEventDispatcher() const { return _services.getEventDispatcher(); }
    Renderer* getRenderer() const { return _renderer; }
    TextureCache* getTextureCache() const { return _services.getTextureCache(); }

private:
    Director();
    ~Director();
    void setNextScene();
    SceneTransition* runningTransition() const;  // the running scene, when it is a transition
    void finishTransition();
    void gameFrame(bool first);
    void drawScene();
    void returnFreedMemory();

    GLView* _view = nullptr;
    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    FrameServices& _services;  // the scene graph's; filled here
    std::unique_ptr<EventDispatcher> _eventDispatcher;  // installed in _services
    Renderer* _renderer = nullptr;
    double _animationInterval = 1.0 / 60;
    bool _displayStats = false;
    bool _fixedDelta = false;
    bool _frameCap = true;
    bool _animating = true;
    bool _ending = false;
    bool _purgeAfterSceneChange = false;  // set by purgeCachedData until the change completes
    bool _sceneChanged = false;           // a new scene runs: pack its images afresh
    uint64_t _totalFrames = 0;
    uint64_t _gameFrames = 0;
    uint64_t _drawnFrames = 0;
    Size _drawnFrameSize;  // of the last frame drawn
    float _deltaTime = 0;
    FrameClock _clock;
    bool _interpolation = true;
    int _fastForward = 1;     // requested for the next display frame
    int _fastForwardNow = 1;  // used by the last one
    std::function<void(uint64_t)> _afterDraw;
    std::function<void(Renderer*)> _fillFrame;  // visits the running scene into the renderer
    std::function<double()> _timeSource;
};

}  // namespace engine
