/*
 * Turns key and controller events into pedal state by keeping, for each pedal, the set of inputs
 * now holding it. key() and pad() reduce a pedal event to a source, press() adds or removes that
 * source, and publish() sends the state of both pedals to Controls. Pause and ghost bypass the
 * sets and go straight to Controls. Controls is held by reference, so it must outlive the mapper.
 */
#include "ControlMapper.h"

#include "Controls.h"
#include "engine/app/Director.h"
#include "engine/scene/EventDispatcher.h"

using engine::Key;
using engine::KeyEvent;
using engine::PadEvent;
using engine::PadPart;

namespace {
// Where a held input comes from.
enum SourceKind { kKey = 1, kButton = 2, kTrigger = 3 };

// Puts the controller above the low 8 bits: pad 2, part 5 gives 2 * 256 + 5 = 517, and 517 >> 8 is
// 2 again. The part must fit in 0..255 for releasePad to recover the pad.
int64_t padPart(int32_t pad, PadPart part) { return (int64_t(pad) << 8) | int64_t(part); }
}  // namespace

ControlMapper::ControlMapper(Controls& controls) : _controls(controls) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Both lambdas capture this, so the destructor has to remove the receiver, using the same
    // pointer as its owner.
    dispatcher->setKeyReceiver({[this](const KeyEvent& e) { key(e); }, [this](const PadEvent& e) { pad(e); }},
                               this);
}

ControlMapper::~ControlMapper() {
    engine::Director::getInstance()->getEventDispatcher()->removeKeyReceiver(this);
    // With nothing held here, the pedals in Controls are left as they are.
    if (acceleratorHeld() || reverseHeld()) _controls.setHeld(Controls::Pedals{});
}

void ControlMapper::key(const KeyEvent& event) {
    const Source source{kKey, int64_t(event.key)};
    switch (event.key) {
        case Key::Right:
        case Key::D:
        case Key::Up:
            // Auto-repeat needs no check here: inserting a source already in the set changes
            // nothing.
            press(Pedal::Accelerate, source, event.down);
            return;
        case Key::Left:
        case Key::A:
        case Key::Down:
            press(Pedal::Reverse, source, event.down);
            return;
        case Key::P:
        case Key::Escape:
            if (event.down && !event.repeat) _controls.pressPause();
            return;
        case Key::G:
            if (event.down && !event.repeat) _controls.pressButton(Controls::Button::Ghost);
            return;
        default:
            return;
    }
}

void ControlMapper::pad(const PadEvent& event) {
    switch (event.kind) {
        case PadEvent::Kind::Removed:
            releasePad(event.pad);
            return;
        case PadEvent::Kind::Button: {
            const Source source{kButton, padPart(event.pad, event.part)};
            if (event.part == PadPart::ButtonA) press(Pedal::Accelerate, source, event.down);
            else if (event.part == PadPart::ButtonB) press(Pedal::Reverse, source, event.down);
            else if (event.part == PadPart::ButtonStart && event.down) _controls.pressPause();
            return;
        }
        case PadEvent::Kind::Trigger: {
            if (event.part != PadPart::TriggerRight && event.part != PadPart::TriggerLeft) return;
            const Pedal pedal = event.part == PadPart::TriggerRight ? Pedal::Accelerate : Pedal::Reverse;
            const Source source{kTrigger, padPart(event.pad, event.part)};
            const std::set<Source>& held = pedal == Pedal::Accelerate ? _accelSources : _reverseSources;
            // The set serves as the trigger's memory: travel of 25 % keeps a held trigger held and
            // a released one released.
            const bool wasDown = held.count(source) > 0;
            // Two thresholds, so a trigger resting near one of them does not flicker.
            if (!wasDown && event.travel > kTriggerPress) press(pedal, source, true);
            else if (wasDown && event.travel < kTriggerRelease) press(pedal, source, false);
            return;
        }
    }
}

void ControlMapper::press(Pedal pedal, const Source& source, bool down) {
    std::set<Source>& held = pedal == Pedal::Accelerate ? _accelSources : _reverseSources;
    if (down)
        held.insert(source);
    else
        held.erase(source);
    publish();
}

void ControlMapper::releasePad(int32_t pad) {
    // An unplugged controller lets go of whatever it held.
    for (std::set<Source>* held : {&_accelSources, &_reverseSources})
        for (auto it = held->begin(); it != held->end();) {
            // Key ids are bare key codes, so the kind is tested first: a code of 300 would
            // otherwise pass for pad 1.
            const bool fromPad = it->first != kKey && (it->second >> 8) == int64_t(pad);
            it = fromPad ? held->erase(it) : std::next(it);
        }
    publish();
}

void ControlMapper::publish() { _controls.setHeld(Controls::Pedals{acceleratorHeld(), reverseHeld()}); }
