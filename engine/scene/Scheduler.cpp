#include "engine/scene/Scheduler.h"
#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Interval timers fire when the accumulated frame time reaches the interval; the slack absorbs
// float rounding of a fixed 1/60 s clock.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

Scheduler::Entry& Scheduler::entryFor(const FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, Entry{}).first;
        _order.push_back(target);
    }
    return it->second;
}

void Scheduler::pruneIfEmpty(const FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    const Entry& e = it->second;
    if (!e.update && e.timers.empty() && !e.paused) forgetTarget(target);
}

Scheduler::Timer* Scheduler::findTimer(Entry& entry, const std::string& key) {
    for (Timer& t : entry.timers)
        if (t.key == key) return &t;
    return nullptr;
}

void Scheduler::scheduleUpdate(FrameTarget* target) {
    if (target) entryFor(target).update = true;
}

void Scheduler::unscheduleUpdate(FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.update = false;
    pruneIfEmpty(target);
}

void Scheduler::schedule(const std::function<void(float)>& callback, FrameTarget* target, float interval,
                         const std::string& key) {
    if (!target || !callback) return;
    Entry& e = entryFor(target);
    if (Timer* t = findTimer(e, key)) {
        t->callback = std::make_shared<const std::function<void(float)>>(callback);
        t->interval = interval;
        return;
    }
    e.timers.push_back(Timer{key, std::make_shared<const std::function<void(float)>>(callback), interval, 0});
}

void Scheduler::unschedule(const std::string& key, FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& timers = it->second.timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.key == key; }),
                 timers.end());
    pruneIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.update = false;
    it->second.timers.clear();
    pruneIfEmpty(target);
}

void Scheduler::pauseTarget(FrameTarget* target) {
    if (target) entryFor(target).paused = true;
}

void Scheduler::resumeTarget(FrameTarget* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    pruneIfEmpty(target);
}

bool Scheduler::isTargetPaused(const FrameTarget* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

bool Scheduler::isUpdateScheduled(const FrameTarget* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update;
}

bool Scheduler::isScheduled(const std::string& key, const FrameTarget* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    for (const Timer& t : it->second.timers)
        if (t.key == key) return true;
    return false;
}

void Scheduler::forgetTarget(const FrameTarget* target) {
    if (_targets.erase(target) == 0) return;
    _order.erase(std::remove(_order.begin(), _order.end(), target), _order.end());
}

void Scheduler::update(float dt) {
    // Callbacks may schedule, unschedule or destroy nodes (and so drop their entries), so the
    // walk goes over a copy of the order and looks every target and timer up again before
    // calling it. A target that is gone from the table is never touched. The copies live in
    // members that keep their capacity, so a frame allocates nothing once they have grown.
    if (_updating) return;  // a callback that runs the scheduler itself gets nothing more
    _updating = true;
    _walkOrder.assign(_order.begin(), _order.end());
    for (const FrameTarget* target : _walkOrder) {
        auto it = _targets.find(target);
        if (it == _targets.end() || it->second.paused || !target->isRunning()) continue;
        if (it->second.update) const_cast<FrameTarget*>(target)->update(dt);

        it = _targets.find(target);
        if (it == _targets.end() || it->second.timers.empty()) continue;
        const size_t count = it->second.timers.size();
        if (_walkKeys.size() < count) _walkKeys.resize(count);
        for (size_t i = 0; i < count; ++i) _walkKeys[i] = it->second.timers[i].key;
        for (size_t i = 0; i < count; ++i) {
            it = _targets.find(target);
            if (it == _targets.end() || it->second.paused || !target->isRunning()) break;
            Timer* timer = findTimer(it->second, _walkKeys[i]);
            if (!timer) continue;
            timer->elapsed += dt;
            if (timer->interval > 0 && timer->elapsed < timer->interval - kTimeSlack) continue;
            const float elapsed = timer->interval > 0 ? timer->elapsed : dt;
            timer->elapsed = 0;
            // Held for the call: the callback may unschedule (and so destroy) its own timer.
            const std::shared_ptr<const std::function<void(float)>> callback = timer->callback;
            (*callback)(elapsed);
        }
    }
    _updating = false;
}

double Scheduler::secondsToNextCallback() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : _targets) {
        if (entry.second.paused || !entry.first->isRunning()) continue;
        if (entry.second.update) return 0;
        for (const Timer& timer : entry.second.timers) {
            if (timer.interval <= 0) return 0;
            next = std::min(next, std::max(0.0, double(timer.interval) - double(timer.elapsed)));
        }
    }
    return next;
}

void Scheduler::skipFrames(unsigned long long frames, float dt) {
    for (auto& entry : _targets) {
        if (entry.second.paused || !entry.first->isRunning()) continue;
        for (Timer& timer : entry.second.timers) {
            if (timer.interval <= 0) continue;
            // Frame by frame, as update adds it: the same sums, so the same frame fires.
            for (unsigned long long i = 0; i < frames && timer.elapsed + dt < timer.interval - kTimeSlack; ++i)
                timer.elapsed += dt;
        }
    }
}

}  // namespace engine
