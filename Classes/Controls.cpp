#include "Controls.h"

#include <algorithm>

#include "engine/engine.h"

namespace {
bool sceneTakesInput() {
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    return director->getRunningScene() && !director->isInTransition() && !director->getNextScene() && dispatcher &&
           dispatcher->isEnabled();
}
}  // namespace

Controls& Controls::shared() {
    // Never destroyed: a pedal layer freed during static destruction still takes its listener
    // out of it.
    static Controls* controls = new Controls();
    return *controls;
}

void Controls::setHeld(const Pedals& pedals) {
    if (pedals == _held) return;
    _held = pedals;
    engine::Director::getInstance()->setNeedsRedraw();  // the pedals show it
    // A listener may add or remove listeners (its own too): each owner is looked up again
    // before it is told, and the call holds a copy of what it calls.
    std::vector<const void*> owners;
    for (const Listener& l : _heldListeners) owners.push_back(l.owner);
    for (const void* owner : owners) {
        auto it = std::find_if(_heldListeners.begin(), _heldListeners.end(),
                               [owner](const Listener& l) { return l.owner == owner; });
        if (it == _heldListeners.end()) continue;
        const HeldListener listener = it->listener;
        listener();
    }
}

void Controls::addHeldListener(HeldListener listener, const void* owner) {
    if (!listener) return;
    removeHeldListener(owner);
    _heldListeners.push_back(Listener{std::move(listener), owner});
}

void Controls::removeHeldListener(const void* owner) {
    for (auto it = _heldListeners.begin(); it != _heldListeners.end();)
        it = it->owner == owner ? _heldListeners.erase(it) : it + 1;
}

Controls::Pedals Controls::heldNow() const {
    if ((_held.accelerate || _held.reverse) && sceneTakesInput()) return _held;
    return Pedals{};
}

Controls::Pedals Controls::pedals() const {
    const Pedals held = heldNow();
    return Pedals{_touched.accelerate || held.accelerate, _touched.reverse || held.reverse};
}

void Controls::setButtonHandler(Button button, PauseHandler handler, const void* owner) {
    Handler& h = _buttons[static_cast<int>(button)];
    h.handler = std::move(handler);
    h.owner = h.handler ? owner : nullptr;
}

void Controls::removeButtonHandler(Button button, const void* owner) {
    Handler& h = _buttons[static_cast<int>(button)];
    if (owner != h.owner) return;
    h = Handler{};
}

void Controls::pressButton(Button button) {
    if (!sceneTakesInput()) return;
    // A copy: the handler may leave the race, and its owner with it.
    if (PauseHandler handler = _buttons[static_cast<int>(button)].handler) handler();
}

void Controls::reset() {
    _touched = Pedals{};
    _held = Pedals{};
    for (Handler& h : _buttons) h = Handler{};
}
