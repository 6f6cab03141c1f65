#pragma once
// Keys and game-controller inputs as a platform backend reports them, in the engine's own
// terms: the few keys and controller parts anything above the engine answers to. What they
// mean (a pedal, the pause button) is decided above the engine.
#include <cstdint>

namespace engine {

enum class Key : uint8_t { Unknown, Left, Right, Up, Down, A, D, P, Escape, G };

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = false;
    bool repeat = false;  // the key's own auto-repeat while held
};

// A game controller's part, by its place on a standard controller (Xbox layout).
enum class PadPart : uint8_t { ButtonA, ButtonB, ButtonStart, TriggerLeft, TriggerRight };

struct PadEvent {
    enum class Kind : uint8_t { Button, Trigger, Removed };
    Kind kind = Kind::Button;
    int32_t pad = 0;             // the controller, as long as it stays plugged in
    PadPart part = PadPart::ButtonA;
    bool down = false;           // a button
    int travel = 0;              // a trigger, 0 (at rest) .. kTriggerMax (pulled all the way)
    static constexpr int kTriggerMax = 32767;
};

}  // namespace engine
