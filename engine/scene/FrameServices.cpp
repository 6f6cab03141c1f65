#include "engine/scene/FrameServices.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {

FrameServices& FrameServices::current() {
    // Never destroyed: nodes freed during static destruction still find their scheduler.
    static FrameServices* services = new FrameServices();
    return *services;
}

FrameServices::FrameServices() = default;
FrameServices::~FrameServices() = default;

Scheduler* FrameServices::getScheduler() {
    if (!_scheduler) _scheduler = std::make_unique<Scheduler>();
    return _scheduler.get();
}

ActionManager* FrameServices::getActionManager() {
    if (!_actionManager) _actionManager = std::make_unique<ActionManager>();
    return _actionManager.get();
}

EventDispatcher* FrameServices::getEventDispatcher() {
    if (!_eventDispatcher) _eventDispatcher = std::make_unique<EventDispatcher>();
    return _eventDispatcher.get();
}

TextureCache* FrameServices::getTextureCache() {
    if (!_textureCache) _textureCache = std::make_unique<TextureCache>();
    return _textureCache.get();
}

void FrameServices::renewSchedulerAndActions() {
    // The old tables go first, as their nodes may still point into them until then.
    _scheduler.reset();
    _scheduler = std::make_unique<Scheduler>();
    _actionManager.reset();
    _actionManager = std::make_unique<ActionManager>();
}

}  // namespace engine
