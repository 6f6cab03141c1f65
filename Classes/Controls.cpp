#include "Controls.h"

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
    static Controls controls;
    return controls;
}

void Controls::setHeld(const Pedals& pedals) {
    if (pedals == _held) return;
    _held = pedals;
    engine::Director::getInstance()->setNeedsRedraw();  // the pedals show it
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
