#pragma once
// What the player asks of a race: accelerate, reverse, pause. Written by the race's touch
// pedals (Control) and by the host's keys and game controllers (ControlMapper); the car reads
// the pedals once per frame, the race's HUD answers a pause.
//
// The pedals are held when either side holds them. Keys and controllers count only while the
// running scene takes input (no scene change under way), as fingers do: a key held in a menu or
// through a fade presses the race's pedal once the race runs.
#include <functional>
#include <vector>

class Controls {
public:
    struct Pedals {
        bool accelerate = false;
        bool reverse = false;
        bool operator==(const Pedals& o) const { return accelerate == o.accelerate && reverse == o.reverse; }
        bool operator!=(const Pedals& o) const { return !(*this == o); }
    };

    // The game's one set: the pedal layer of whichever race runs writes it, the host's keys too.
    static Controls& shared();

    // The touch pedals, as their last touch event left them.
    void setTouched(const Pedals& pedals) { _touched = pedals; }
    const Pedals& touched() const { return _touched; }
    // Keys and controllers, as held now.
    void setHeld(const Pedals& pedals);
    const Pedals& held() const { return _held; }
    // What of that reaches the race now (nothing while the running scene takes no input).
    Pedals heldNow() const;
    // Told after each change of what keys and controllers hold (the pedal pictures follow it),
    // each listener under its owner until that owner removes it.
    using HeldListener = std::function<void()>;
    void addHeldListener(HeldListener listener, const void* owner);
    void removeHeldListener(const void* owner);

    // The pedals as the race sees them now.
    Pedals pedals() const;
    bool accelerating() const { return pedals().accelerate; }
    bool reversing() const { return pedals().reverse; }

    // Buttons pressed once (by a key): the race that runs answers them. The pause button, and
    // the switch that shows or hides the best run's ghost.
    enum class Button { Pause, Ghost };
    using PauseHandler = std::function<void()>;
    void setButtonHandler(Button button, PauseHandler handler, const void* owner);
    void removeButtonHandler(Button button, const void* owner);
    void pressButton(Button button);
    void setPauseHandler(PauseHandler handler, const void* owner) { setButtonHandler(Button::Pause, handler, owner); }
    void removePauseHandler(const void* owner) { removeButtonHandler(Button::Pause, owner); }
    void pressPause() { pressButton(Button::Pause); }

    // Both sides let go, no handler (a fresh start of the game). The held listeners stay: their
    // owners remove them.
    void reset();

private:
    Pedals _touched;
    Pedals _held;
    struct Handler {
        PauseHandler handler;
        const void* owner = nullptr;
    };
    Handler _buttons[2];
    struct Listener {
        HeldListener listener;
        const void* owner = nullptr;
    };
    std::vector<Listener> _heldListeners;
};
