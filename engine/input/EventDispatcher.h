#pragma once
// The one dispatcher shared by every node.
// Order: listeners with scene-graph priority first, the one on the top-most drawn node first
// (only while their node is running and visible in the tree); then fixed-priority listeners in
// ascending priority. Listeners added or removed during a dispatch take effect afterwards;
// a removed listener is never called again. Nothing is dispatched while disabled (during
// scene transitions).
#include <cstdint>
#include <vector>
#include "engine/base/Types.h"
#include "engine/input/Event.h"

namespace engine {

class EventListener;
class Node;
class Touch;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);  // retains
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority); // priority != 0
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const;
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Platform side: one phase of touches in design-space points. Touch identity is kept by id
    // from began to ended/cancelled.
    struct TouchPoint { intptr_t id; Vec2 location; };
    void dispatchTouches(EventTouch::EventCode phase, const std::vector<TouchPoint>& points);

    ~EventDispatcher();

private:
    void dispatchTouchEvent(EventTouch& event);
    std::vector<EventListener*> sortedListeners() const;

    std::vector<EventListener*> _listeners;  // retained
    std::vector<EventListener*> _toRemove;
    std::vector<Touch*> _activeTouches;      // retained, by id
    unsigned _nextOrder = 0;
    int _dispatching = 0;
    bool _enabled = true;
};

}  // namespace engine
