#pragma once
// Runs every node's actions once per frame; a paused target's actions stand still, and so do
// those of a node that is not running (not in the running scene). A finished action is
// stopped and released. Actions may stop actions, start new ones (they begin stepping next
// frame) or destroy their target from inside a step.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/scene/FrameTarget.h"

namespace engine {

class Action;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, FrameTarget* target, bool paused);  // retains the action
    void removeAction(Action* action);
    void removeAllActionsFromTarget(FrameTarget* target);  // keeps the paused state
    void pauseTarget(FrameTarget* target);
    void resumeTarget(FrameTarget* target);
    bool isTargetPaused(FrameTarget* target) const;
    size_t getNumberOfRunningActionsInTarget(const FrameTarget* target) const;
    // Everything about the target, paused state included (its destructor calls this).
    void forgetTarget(const FrameTarget* target);
    void update(float dt);
    // Whether the next update steps any action (one of a running, unpaused target).
    bool hasRunningActions() const;
    // Makes the target's entry, with room for `actions` actions, ahead of time, for a node that
    // will run short actions again and again: it stays as if it had none until it runs one.
    void prepareTarget(const FrameTarget* target, size_t actions);

private:
    struct Entry {
        std::vector<Action*> actions;
        bool paused = false;
    };
    static bool isDormant(const Entry& e) { return e.actions.empty() && !e.paused; }
    void pruneIfEmpty(const FrameTarget* target);
    void moveToEnd(const FrameTarget* target);
    bool holds(const FrameTarget* target, const Action* action) const;
    // Takes the action out of the target's list, stops it and releases it.
    void detach(const FrameTarget* target, Action* action);

    std::unordered_map<const FrameTarget*, Entry> _targets;
    std::vector<const FrameTarget*> _order;  // stepping order = order in which targets got actions
    // update's copies of the order and of one target's actions (their room is kept)
    std::vector<const FrameTarget*> _walkTargets;
    std::vector<Action*> _walkActions;
};

}  // namespace engine
