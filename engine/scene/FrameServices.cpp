#include "engine/scene/FrameServices.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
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

TextureCache* FrameServices::getTextureCache() {
    if (!_textureCache) _textureCache = std::make_unique<TextureCache>();
    return _textureCache.get();
}

void FrameServices::forgetTarget(const FrameTarget* target) {
    if (_scheduler) _scheduler->forgetTarget(target);
    if (_actionManager) _actionManager->forgetTarget(target);
    // By index, as what a watcher lets go of may end other nodes (which come back here).
    for (size_t i = 0; i < _watchers.size(); ++i) _watchers[i]->forgetTarget(target);
}

void FrameServices::addWatcher(TargetWatcher* watcher) {
    if (watcher && std::find(_watchers.begin(), _watchers.end(), watcher) == _watchers.end())
        _watchers.push_back(watcher);
}

void FrameServices::removeWatcher(TargetWatcher* watcher) {
    _watchers.erase(std::remove(_watchers.begin(), _watchers.end(), watcher), _watchers.end());
}

void FrameServices::renewSchedulerAndActions() {
    // The old tables go first, as their nodes may still point into them until then.
    _scheduler.reset();
    _scheduler = std::make_unique<Scheduler>();
    _actionManager.reset();
    _actionManager = std::make_unique<ActionManager>();
}

}  // namespace engine
