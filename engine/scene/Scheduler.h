#pragma once
// Per-frame callbacks: a node's update(dt) and keyed callbacks at an interval.
// Only nodes that are running (in the running scene) are called; a paused target gets no
// callbacks until it is resumed. Scheduling and unscheduling from inside a callback is safe:
// new callbacks start with the next frame, removed ones are never called again.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/FrameTarget.h"

namespace engine {

class Scheduler {
public:
    void scheduleUpdate(FrameTarget* target);
    void unscheduleUpdate(FrameTarget* target);
    // Under an existing key the callback and interval are replaced.
    void schedule(const std::function<void(float)>& callback, FrameTarget* target, float interval, const std::string& key);
    void unschedule(const std::string& key, FrameTarget* target);
    void unscheduleAllForTarget(FrameTarget* target);  // keeps the paused state
    void pauseTarget(FrameTarget* target);
    void resumeTarget(FrameTarget* target);
    bool isTargetPaused(const FrameTarget* target) const;
    bool isUpdateScheduled(const FrameTarget* target) const;
    bool isScheduled(const std::string& key, const FrameTarget* target) const;
    // Everything about the target, paused state included (its destructor calls this).
    void forgetTarget(const FrameTarget* target);
    void update(float dt);

    // Rest (a host that stops asking for frames while nothing can change, the browser): the
    // seconds until a callback of a running, unpaused target is due; 0 while one is called
    // every frame (an update, a timer without interval), infinity when there is none.
    double secondsToNextCallback() const;
    // `frames` frames of `dt` went by without being run, none of them with a callback due: the
    // timers' time goes on as those frames would have moved it, short of firing (a timer that
    // fell due in them fires in the next update).
    void skipFrames(unsigned long long frames, float dt);

private:
    struct Timer {
        std::string key;
        std::shared_ptr<const std::function<void(float)>> callback;  // shared, so a call holds it without a copy
        float interval = 0;
        float elapsed = 0;
    };
    struct Entry {
        bool update = false;
        bool paused = false;
        std::vector<Timer> timers;
    };
    Entry& entryFor(const FrameTarget* target);
    void pruneIfEmpty(const FrameTarget* target);
    static Timer* findTimer(Entry& entry, const std::string& key);

    std::unordered_map<const FrameTarget*, Entry> _targets;
    std::vector<const FrameTarget*> _order;  // call order = order of scheduling
    // What update() walks this frame: copies kept between frames for their capacity.
    std::vector<const FrameTarget*> _walkOrder;
    std::vector<std::string> _walkKeys;
    bool _updating = false;
};

}  // namespace engine
