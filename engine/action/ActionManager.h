#pragma once
// Runs every node's actions once per frame; a paused target's actions stand still.
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);  // retains the action
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> _targets;
    bool _updating = false;
};

}  // namespace engine
