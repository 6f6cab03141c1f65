#pragma once
// What the scene graph needs of the frame loop, in one small object: the scheduler, the action
// manager, the event dispatcher, the texture cache, the design size and the redraw flag. The
// director fills it (and makes the scheduler and action manager afresh on its reset); nodes,
// sprites and labels read it, so the scene floor never reaches up to the director.
// The scheduler, the action manager and the texture cache are made here on first use (and
// the design size is 480 x 320 until a source is set), so the scene floor runs without a
// director. The event dispatcher is not: its touch order walks the scene graph, so it stands
// above the nodes, and whoever runs the frames (the director) installs one.
#include <functional>
#include <memory>
#include <vector>
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FrameTarget;
class Scheduler;
class TextureCache;

// Something that keeps frame targets by pointer (the event dispatcher, for its listeners' nodes)
// and must let go of one when it is destroyed; it watches through the frame services.
class TargetWatcher {
public:
    virtual void forgetTarget(const FrameTarget* target) = 0;

protected:
    ~TargetWatcher() = default;
};

class FrameServices {
public:
    // The one set the running frame loop and its scene graph share.
    static FrameServices& current();

    Scheduler* getScheduler();
    ActionManager* getActionManager();
    TextureCache* getTextureCache();
    // The installed dispatcher (not owned; null until one is installed).
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher) { _eventDispatcher = dispatcher; }

    // A target is being destroyed: its callbacks, actions and everything the watchers keep of
    // it go, so that nothing calls into it again.
    void forgetTarget(const FrameTarget* target);
    void addWatcher(TargetWatcher* watcher);
    void removeWatcher(TargetWatcher* watcher);
    // New, empty scheduler and action manager (a director's reset): whatever schedules or
    // actions still belong to live nodes go with the old ones.
    void renewSchedulerAndActions();

    // The design size in points (the visible size): the director's view's, through the given
    // source; 480 x 320 without one.
    Size getDesignSize() const { return _designSize ? _designSize() : Size(480, 320); }
    void setDesignSizeSource(std::function<Size()> source) { _designSize = std::move(source); }

    // Something on the screen changed: the next display frame is drawn (see Director). Asked
    // for outside a display frame (a page's event while the loop rests), the wake hook runs.
    void setNeedsRedraw() {
        if (!_needsRedraw && !_inFrame && _wakeHook) _wakeHook();
        _needsRedraw = true;
    }
    void setWakeHook(std::function<void()> hook) { _wakeHook = std::move(hook); }
    // The director says when a display frame runs.
    void setInFrame(bool inFrame) { _inFrame = inFrame; }
    bool needsRedraw() const { return _needsRedraw; }
    // Whether a redraw was asked for, and no longer.
    bool takeRedraw() {
        const bool due = _needsRedraw;
        _needsRedraw = false;
        return due;
    }

    // Where the picture being drawn stands between the last two game states (0-1; 1 = on the
    // last one): interpolated nodes are drawn at that blend (Node::setInterpolated). The director
    // sets it for every display frame.
    float getFrameBlend() const { return _frameBlend; }
    void setFrameBlend(float share) { _frameBlend = share; }

    FrameServices();
    ~FrameServices();
    FrameServices(const FrameServices&) = delete;
    FrameServices& operator=(const FrameServices&) = delete;

private:
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<TextureCache> _textureCache;
    EventDispatcher* _eventDispatcher = nullptr;
    std::vector<TargetWatcher*> _watchers;
    std::function<Size()> _designSize;
    bool _needsRedraw = true;
    bool _inFrame = false;
    std::function<void()> _wakeHook;
    float _frameBlend = 1;
};

}  // namespace engine
