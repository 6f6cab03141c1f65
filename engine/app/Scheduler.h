#pragma once
// Per-frame callbacks: a node's update(dt) and keyed callbacks at an interval.
// A paused target gets no callbacks until it is resumed.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(const std::function<void(float)>& callback, Node* target, float interval, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    bool isUpdateScheduled(const Node* target) const;
    void update(float dt);

private:
    struct Timer {
        std::string key;
        std::function<void(float)> callback;
        float interval = 0;
        float elapsed = 0;
        bool removed = false;
    };
    struct Entry {
        bool update = false;
        bool paused = false;
        std::vector<Timer> timers;
        unsigned order = 0;
    };
    std::unordered_map<const Node*, Entry> _targets;
    std::vector<const Node*> _order;  // update order = order of scheduling
    unsigned _nextOrder = 0;
    bool _updating = false;
};

}  // namespace engine
