#include "engine/scene/ActionManager.h"
#include <algorithm>
#include "engine/scene/Action.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& kv : _targets)
        for (Action* a : kv.second.actions) {
            a->stop();
            a->release();
        }
}

void ActionManager::addAction(Action* action, FrameTarget* target, bool paused) {
    if (!action || !target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, Entry{}).first;
        it->second.paused = paused;
        _order.push_back(target);
    } else if (isDormant(it->second)) {
        // Back in use: as if it were new.
        it->second.paused = paused;
        moveToEnd(target);
    }
    if (std::find(it->second.actions.begin(), it->second.actions.end(), action) != it->second.actions.end()) return;
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

bool ActionManager::holds(const FrameTarget* target, const Action* action) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    const auto& actions = it->second.actions;
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void ActionManager::detach(const FrameTarget* target, Action* action) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& actions = it->second.actions;
    auto pos = std::find(actions.begin(), actions.end(), action);
    if (pos == actions.end()) return;
    actions.erase(pos);
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const FrameTarget* target = action->getTarget();
    if (!target || !holds(target, action)) {
        target = nullptr;
        for (auto& kv : _targets)
            if (holds(kv.first, action)) target = kv.first;
        if (!target) return;
    }
    detach(target, action);
    pruneIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    for (Action* a : actions) {
        a->stop();
        a->release();
    }
    pruneIfEmpty(target);
}

void ActionManager::pauseTarget(FrameTarget* target) {
    if (!target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, Entry{}).first;
        _order.push_back(target);
    } else if (isDormant(it->second)) {
        moveToEnd(target);
    }
    it->second.paused = true;
}

void ActionManager::resumeTarget(FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    pruneIfEmpty(target);
}

bool ActionManager::isTargetPaused(FrameTarget* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const FrameTarget* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.actions.size();
}

void ActionManager::pruneIfEmpty(const FrameTarget*) {
    // A target left with no actions and not paused stays, dormant, with its list's room, so a
    // node that runs short actions again and again (a pickup's fade) allocates nothing for its
    // entry; it counts as new when it gets actions or is paused again, and goes for good in
    // forgetTarget, when the node is destroyed.
}

void ActionManager::prepareTarget(const FrameTarget* target, size_t actions) {
    if (!target) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, Entry{}).first;
        _order.push_back(target);
    }
    it->second.actions.reserve(actions);
}

void ActionManager::moveToEnd(const FrameTarget* target) {
    auto pos = std::find(_order.begin(), _order.end(), target);
    if (pos != _order.end()) std::rotate(pos, pos + 1, _order.end());
}

void ActionManager::forgetTarget(const FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    _targets.erase(it);
    _order.erase(std::remove(_order.begin(), _order.end(), target), _order.end());
    for (Action* a : actions) {
        a->stop();
        a->release();
    }
}

bool ActionManager::hasRunningActions() const {
    for (const auto& entry : _targets)
        if (!entry.second.actions.empty() && !entry.second.paused && entry.first->isRunning()) return true;
    return false;
}

void ActionManager::update(float dt) {
    // A step may remove actions, add new ones or destroy its target (which drops its entry),
    // so the walk goes over copies, keeps the actions alive, and checks before every step
    // that the target and the action are still here. The copies live in two member lists that
    // keep their room from frame to frame (taken as a stack, by index, so that a step that
    // somehow updates again does not pull them from under this walk).
    // Dormant targets are left out: one that gets actions during the walk steps them from the
    // next frame, like any new target.
    const size_t targetsFrom = _walkTargets.size();
    _walkTargets.reserve(targetsFrom + _order.size());  // room for every target, dormant or not
    for (const FrameTarget* target : _order) {
        auto it = _targets.find(target);
        if (it != _targets.end() && !isDormant(it->second)) _walkTargets.push_back(target);
    }
    const size_t targetsTo = _walkTargets.size();
    for (size_t t = targetsFrom; t < targetsTo; ++t) {
        const FrameTarget* target = _walkTargets[t];
        auto it = _targets.find(target);
        if (it == _targets.end() || it->second.paused || !target->isRunning()) continue;
        const size_t from = _walkActions.size();
        _walkActions.insert(_walkActions.end(), it->second.actions.begin(), it->second.actions.end());
        const size_t to = _walkActions.size();
        for (size_t i = from; i < to; ++i) _walkActions[i]->retain();
        for (size_t i = from; i < to; ++i) {
            Action* a = _walkActions[i];
            it = _targets.find(target);
            if (it == _targets.end() || it->second.paused) break;
            if (!holds(target, a)) continue;
            a->step(dt);
            if (holds(target, a) && a->isDone()) detach(target, a);
        }
        for (size_t i = from; i < to; ++i) _walkActions[i]->release();
        _walkActions.resize(from);
        pruneIfEmpty(target);
    }
    _walkTargets.resize(targetsFrom);
}

}  // namespace engine
