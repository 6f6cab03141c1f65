#pragma once
// The one dispatcher shared by every node.
// Order: listeners with scene-graph priority first, the one on the top-most drawn node first
// (only while their node is running, visible in the tree and not paused); then fixed-priority
// listeners in ascending priority (a negative fixed priority comes before the scene-graph ones).
// Per touch, one-by-one listeners come first: one that returns true from onTouchBegan claims
// the touch and gets its moved/ended/cancelled; when it swallows, no later listener sees that
// touch at all, from began through ended. All-at-once listeners then get, per phase, the
// touches nobody swallowed (no call when none are left).
// Listeners added during a dispatch take effect with the next event; a removed listener is
// never called again. Nothing is dispatched while disabled (during scene transitions).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include "engine/base/Types.h"
#include "engine/input/Event.h"
#include "engine/input/KeyEvent.h"
#include "engine/scene/FrameServices.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Made by whoever runs the frames (the director) and installed in the frame services; from
// its making to its end it hears of every node destroyed, and drops that node's listeners.
class EventDispatcher final : public TargetWatcher {
public:
    EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);  // retains
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority); // priority != 0
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void forgetTarget(const FrameTarget* target) override;  // its listeners, as above
    void removeAllEventListeners();
    size_t getListenerCount() const;
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Platform side: one phase of touches in design-space points. Touch identity is kept by id
    // from began to ended/cancelled; moves and ends of unknown ids are ignored.
    struct TouchPoint { intptr_t id; Vec2 location; };
    void dispatchTouches(EventTouch::EventCode phase, const std::vector<TouchPoint>& points);
    size_t getActiveTouchCount() const { return _activeTouches.size(); }
    // Drops every touch in progress without telling anyone (the director's reset).
    void forgetAllTouches();

    // Keys and game controllers go to one receiver (the host's controls), also while touches
    // are disabled: what they mean, and when, is the receiver's business. `owner` names who
    // set it, so that an owner going away removes only its own receiver, not a newer one.
    struct KeyReceiver {
        std::function<void(const KeyEvent&)> key;
        std::function<void(const PadEvent&)> pad;
    };
    void setKeyReceiver(KeyReceiver receiver, const void* owner);
    void removeKeyReceiver(const void* owner);
    void dispatchKey(const KeyEvent& event);
    void dispatchPad(const PadEvent& event);

    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

private:
    void dispatchTouchEvent(EventTouch& event);
    // The listeners that may receive an event now, in dispatch order.
    // Appends the listeners that may take a touch, in the order they get it.
    void appendSortedListeners(std::vector<EventListener*>& out);
    void numberInDrawOrder(Node* node, size_t& next);
    size_t drawIndexOf(const Node* node) const;  // _drawOrder is sorted by node
    bool isSwallowed(const Touch* touch) const;
    void forgetTouch(Touch* touch);
    // Takes a reference and files the listener, unless it is already registered somewhere.
    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);

    std::vector<EventListener*> _listeners;  // retained
    std::vector<Touch*> _activeTouches;      // retained, by id
    std::vector<const Touch*> _swallowed;    // active touches a listener swallowed at began
    // Room kept between touches: the listeners being dispatched to (a stack, see
    // dispatchTouchEvent), the sorting's lists and the nodes' drawing order.
    std::vector<EventListener*> _dispatching;
    std::vector<EventListener*> _graphListeners, _fixedBefore, _fixedAfter;
    std::vector<std::pair<const Node*, size_t>> _drawOrder;
    unsigned _nextOrder = 0;
    bool _enabled = true;
    KeyReceiver _keys;
    const void* _keysOwner = nullptr;
};

}  // namespace engine
