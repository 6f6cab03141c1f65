#pragma once
// What the scene graph needs of the frame loop, in one small object: the scheduler, the action
// manager, the event dispatcher, the texture cache, the design size and the redraw flag. The
// director fills it (and makes the first three afresh on its reset); nodes, sprites and labels
// read it, so the scene floor never reaches up to the director. Without a director (the scene
// floor's own tests) each service is made on first use, and the design size is 480 x 320.
#include <functional>
#include <memory>
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;
class TextureCache;

class FrameServices {
public:
    // The one set the running frame loop and its scene graph share.
    static FrameServices& current();

    Scheduler* getScheduler();
    ActionManager* getActionManager();
    EventDispatcher* getEventDispatcher();
    TextureCache* getTextureCache();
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
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<TextureCache> _textureCache;
    std::function<Size()> _designSize;
    bool _needsRedraw = true;
    bool _inFrame = false;
    std::function<void()> _wakeHook;
    float _frameBlend = 1;
};

}  // namespace engine
