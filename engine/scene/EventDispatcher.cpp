/*
 * Turns raw touch points into Touch objects, kept by id from BEGAN until ENDED or CANCELLED, and
 * offers them to the registered listeners in order of priority. dispatchTouches finds or makes the
 * touches, and dispatchTouchEvent walks a sorted, retained snapshot of the listeners: first those
 * that take touches one by one and may claim or swallow them, then those that take what is left
 * all at once. Claims and swallow marks last until forgetTouch, so they link the phases of one
 * touch. Key and pad events skip all this and go to a single receiver.
 */
#include "engine/scene/EventDispatcher.h"
#include <algorithm>
#include "engine/scene/FrameServices.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::EventDispatcher() { FrameServices::current().addWatcher(this); }

EventDispatcher::~EventDispatcher() {
    FrameServices::current().removeWatcher(this);
    for (EventListener* l : _listeners) {
        // A listener can outlive the dispatcher; with the flag cleared, another one will accept
        // it.
        l->_registered = false;
        l->release();
    }
    for (Touch* t : _activeTouches) t->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    // Priority 0 is how appendSortedListeners tells listeners tied to a node from the fixed ones.
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

// A listener has one registration at a time, since its node, priority and order are stored on the
// listener itself; a second one is refused and leaves the first as it was. The growing _orderAdded
// settles ties: of two equal listeners, the one added first is called first.
void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener->_registered) {
        log("EventDispatcher: listener %p is already registered", static_cast<void*>(listener));
        return;
    }
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    listener->_orderAdded = _nextOrder++;
    _listeners.push_back(listener);
}

// The caller has already taken the listener out of _listeners, because the release at the end may
// free it.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    // Claims are held without a retain. Left in place, they could match a later touch that happens
    // to get the same address once the listener is registered again.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches.clear();
    // A dispatch in progress holds its own reference, so this never frees a listener under it.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) { forgetTarget(node); }

void EventDispatcher::forgetTarget(const FrameTarget* target) {
    // Listeners with a fixed priority have a null node, so a null target would match and remove
    // all of them.
    if (!target) return;
    std::vector<EventListener*> removed;
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(), [target](const EventListener* l) {
        // Only addresses are compared, so the target may already be in the middle of its
        // destruction.
        return static_cast<const FrameTarget*>(l->_node) != target;
    });
    removed.assign(keep, _listeners.end());
    _listeners.erase(keep, _listeners.end());
    for (EventListener* l : removed) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    // The list is emptied before the first release, so code that runs when a listener is freed
    // does not find half-removed entries.
    removed.swap(_listeners);
    for (EventListener* l : removed) unregister(l);
}

size_t EventDispatcher::getListenerCount() const { return _listeners.size(); }

// Children with a negative z-order are numbered before their parent, the others after it. A node
// with leaf children at -1, 0 and 2 gives 0 to the first, 1 to itself, then 2 and 3. The loops
// rely on sortAllChildren having put the children in z-order; next runs on from one tree to the
// next, so numbers stay unique.
void EventDispatcher::numberInDrawOrder(Node* node, size_t& next) {
    if (!node->isVisible()) return;
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], next);
    _drawOrder.emplace_back(node, next++);
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], next);
}

// A binary search by node address: _drawOrder must have been sorted since it was last filled.
size_t EventDispatcher::drawIndexOf(const Node* node) const {
    auto it = std::lower_bound(_drawOrder.begin(), _drawOrder.end(), node,
                               [](const std::pair<const Node*, size_t>& e, const Node* n) { return e.first < n; });
    return it != _drawOrder.end() && it->first == node ? it->second : 0;
}

// Appends the negative fixed priorities, then the node listeners from the topmost down, then the
// positive ones. Fixed priorities 5, -1 and -10 are thus called as -10, -1, all node listeners, 5.
void EventDispatcher::appendSortedListeners(std::vector<EventListener*>& out) {
    // The lists below are the dispatcher's own and keep their room between touches.
    std::vector<EventListener*>& graph = _graphListeners;
    std::vector<EventListener*>& fixedBefore = _fixedBefore;
    std::vector<EventListener*>& fixedAfter = _fixedAfter;
    graph.clear();
    fixedBefore.clear();
    fixedAfter.clear();
    for (EventListener* l : _listeners) {
        if (l->_fixedPriority != 0) {
            (l->_fixedPriority < 0 ? fixedBefore : fixedAfter).push_back(l);
            continue;
        }
        const Node* node = l->_node;
        // A listener whose node is hidden, paused or not running sits out the whole event, even
        // for a touch it has claimed; forgetTouch still clears that claim when the touch ends.
        if (node && node->isRunning() && node->isVisibleInTree() && !node->isPaused()) graph.push_back(l);
    }

    if (!graph.empty()) {
        // Number the nodes in drawing order (what visit does, hidden subtrees skipped) for every
        // tree that holds a listener; a higher number is drawn later, i.e. on top.
        _drawOrder.clear();
        size_t next = 0;
        for (EventListener* l : graph) {
            const Node* listening = l->_node;
            // The first listener of a tree has the whole tree numbered, so later ones in it are
            // found here and the tree is not walked twice. The list is not sorted yet, hence the
            // linear search.
            const bool numbered = std::any_of(_drawOrder.begin(), _drawOrder.end(),
                                              [listening](const std::pair<const Node*, size_t>& e) { return e.first == listening; });
            if (numbered) continue;
            Node* root = l->_node;
            while (root->getParent()) root = root->getParent();
            numberInDrawOrder(root, next);
        }
        // From drawing order to address order, as drawIndexOf needs; the drawing number stays in
        // the second half of each pair.
        std::sort(_drawOrder.begin(), _drawOrder.end());
        // A total order (the order added breaks ties), so no stable sort and its buffer is needed.
        std::sort(graph.begin(), graph.end(), [this](const EventListener* a, const EventListener* b) {
            const size_t ia = drawIndexOf(a->_node), ib = drawIndexOf(b->_node);
            if (ia != ib) return ia > ib;
            return a->_orderAdded < b->_orderAdded;
        });
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_orderAdded < b->_orderAdded;
    };
    std::sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::sort(fixedAfter.begin(), fixedAfter.end(), byPriority);

    // Added behind what out already holds, which belongs to a dispatch further up the call stack.
    out.insert(out.end(), fixedBefore.begin(), fixedBefore.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), fixedAfter.begin(), fixedAfter.end());
}

bool EventDispatcher::isSwallowed(const Touch* touch) const {
    return std::find(_swallowed.begin(), _swallowed.end(), touch) != _swallowed.end();
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    using Code = EventTouch::EventCode;
    const Code code = event.getEventCode();
    // This touch's listeners, in order, on a stack of the dispatcher's own that keeps its room
    // (taken by index: a callback that dispatches touches itself stacks its own above them).
    const size_t from = _dispatching.size();
    appendSortedListeners(_dispatching);
    const size_t to = _dispatching.size();
    // Keeps a listener that a callback removes from being freed while the walk can still reach it;
    // the _registered checks below then pass it over. Listeners added by a callback wait for the
    // next event.
    for (size_t i = from; i < to; ++i) _dispatching[i]->retain();

    for (Touch* touch : event.getTouches()) {
        if (event.isStopped()) break;
        if (code == Code::BEGAN && isSwallowed(touch)) continue;
        for (size_t i = from; i < to; ++i) {
            EventListener* base = _dispatching[i];
            if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            if (!base->_registered || !base->isEnabled()) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            event.setCurrentTarget(l->_node);
            if (code == Code::BEGAN) {
                // Copies of the callbacks: a callback may replace itself on the listener.
                auto began = l->onTouchBegan;
                const bool claimed = began && began(touch, &event);
                // The callback may have removed its own listener, which cleared its claims; adding
                // one now would leave it behind on an unregistered listener.
                if (claimed && l->_registered) {
                    l->claimedTouches.push_back(touch);
                    if (l->isSwallowTouches()) {
                        // The break keeps the touch from the listeners further down, which then
                        // have no claim and get none of its later phases. The mark keeps it from
                        // the all-at-once listeners until the touch is forgotten.
                        _swallowed.push_back(touch);
                        break;
                    }
                }
            } else {
                auto claimed = std::find(l->claimedTouches.begin(), l->claimedTouches.end(), touch);
                if (claimed == l->claimedTouches.end()) continue;
                // Erased before the callback runs: the callback may unregister the listener, which
                // clears this list and would leave the iterator dangling.
                if (code == Code::ENDED || code == Code::CANCELLED) l->claimedTouches.erase(claimed);
                const auto& callback = code == Code::MOVED   ? l->onTouchMoved
                                       : code == Code::ENDED ? l->onTouchEnded
                                                             : l->onTouchCancelled;
                if (callback) {
                    auto call = callback;
                    call(touch, &event);
                }
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
    }

    // The touches no listener swallowed: all of them, as a rule, passed without a copy.
    const bool anySwallowed = std::any_of(event.getTouches().begin(), event.getTouches().end(),
                                          [this](const Touch* t) { return isSwallowed(t); });
    // Worked out after the first pass, so a touch swallowed during this very event is left out
    // too. If two fingers begin together and a button swallows one, the listeners below get a list
    // with just the other.
    std::vector<Touch*> unswallowed;
    if (anySwallowed)
        for (Touch* touch : event.getTouches())
            if (!isSwallowed(touch)) unswallowed.push_back(touch);
    const std::vector<Touch*>& remaining = anySwallowed ? unswallowed : event.getTouches();
    if (!remaining.empty() && !event.isStopped()) {
        for (size_t i = from; i < to; ++i) {
            EventListener* base = _dispatching[i];
            if (base->getType() != EventListener::Type::TOUCH_ALL_AT_ONCE) continue;
            if (!base->_registered || !base->isEnabled()) continue;
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            event.setCurrentTarget(l->_node);
            const auto& callback = code == Code::BEGAN   ? l->onTouchesBegan
                                   : code == Code::MOVED ? l->onTouchesMoved
                                   : code == Code::ENDED ? l->onTouchesEnded
                                                         : l->onTouchesCancelled;
            if (callback) {
                auto call = callback;
                call(remaining, &event);
            }
            if (event.isStopped()) break;
        }
    }

    for (size_t i = from; i < to; ++i) _dispatching[i]->release();
    // Cuts off only this dispatch's part; an outer dispatch still walks the entries before from.
    _dispatching.resize(from);
}

// Every plain pointer to the touch goes before the reference does, since the release may free it.
// The reference is given up only if the touch was still active, so forgetting it twice does no
// harm.
void EventDispatcher::forgetTouch(Touch* touch) {
    for (EventListener* base : _listeners) {
        if (base->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->claimedTouches;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
    _swallowed.erase(std::remove(_swallowed.begin(), _swallowed.end(), touch), _swallowed.end());
    auto it = std::find(_activeTouches.begin(), _activeTouches.end(), touch);
    if (it != _activeTouches.end()) {
        _activeTouches.erase(it);
        touch->release();
    }
}

void EventDispatcher::setKeyReceiver(KeyReceiver receiver, const void* owner) {
    _keys = std::move(receiver);
    _keysOwner = owner;
}

// Ignored when someone else has taken over: if A sets a receiver, then B does, a late removal by A
// leaves B's in place.
void EventDispatcher::removeKeyReceiver(const void* owner) {
    if (owner != _keysOwner) return;
    _keys = KeyReceiver{};
    _keysOwner = nullptr;
}

void EventDispatcher::dispatchKey(const KeyEvent& event) {
    // A copy: the receiver may replace itself while it runs.
    if (auto receive = _keys.key) receive(event);
}

void EventDispatcher::dispatchPad(const PadEvent& event) {
    if (auto receive = _keys.pad) receive(event);
}

// Listeners get no callback for this: their claims just vanish. The loop ends because forgetTouch
// takes the touch it is given out of the list.
void EventDispatcher::forgetAllTouches() {
    while (!_activeTouches.empty()) forgetTouch(_activeTouches.back());
}

void EventDispatcher::dispatchTouches(EventTouch::EventCode phase, const std::vector<TouchPoint>& points) {
    using Code = EventTouch::EventCode;
    // A finger on the screen is answered with a fresh frame, whatever the listeners change.
    if (!points.empty()) FrameServices::current().setNeedsRedraw();
    auto active = [this](intptr_t id) -> Touch* {
        for (Touch* t : _activeTouches)
            if (t->getID() == id) return t;
        return nullptr;
    };
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        Touch* touch = active(p.id);
        if (phase == Code::BEGAN) {
            // A new touch under an id still in use: the platform lost its end; start afresh.
            if (touch) forgetTouch(touch);
            // A touch that begins while disabled is never stored, so its later phases find nothing
            // and are skipped, even if dispatching is enabled again in between.
            if (!_enabled) continue;
            // The reference from new belongs to _activeTouches and is given up in forgetTouch.
            touch = new Touch(p.id, p.location);
            _activeTouches.push_back(touch);
        } else {
            if (!touch) continue;
            touch->moveTo(p.location);
        }
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    // Keep the touches alive through the dispatch, whatever the listeners do.
    for (Touch* t : touches) t->retain();
    // Touches that began earlier are still moved and, at their end, forgotten while disabled; just
    // the callbacks are left out.
    if (_enabled) {
        EventTouch event(phase, touches);
        dispatchTouchEvent(event);
    }
    // Only after the dispatch, because the listeners' claims and the swallow marks decide who
    // hears of the end.
    if (phase == Code::ENDED || phase == Code::CANCELLED)
        for (Touch* t : touches) forgetTouch(t);
    for (Touch* t : touches) t->release();
}

}  // namespace engine
