#pragma once
// Keys and game controllers as the player's controls (Classes/Controls.h), the same for every
// host that has them (the desktop and the browser):
//
//   Right, D, Up / controller A, right trigger   hold the accelerate pedal
//   Left, A, Down / controller B, left trigger   hold the reverse pedal
//   P, Escape / controller Start                 press the pause button (RESUME while paused)
//   G                                            show or hide the best run's ghost
//
// A pedal is held while any of its keys or buttons is; two keys on one pedal need both to be
// let go. The pause keys act once per press, not on the key's auto-repeat. The backends hand
// over their keys and controllers in the engine's terms (engine/input/KeyEvent.h), through
// the event dispatcher's key receiver, which the mapper takes for its life.
#include <cstdint>
#include <set>
#include <utility>

#include "engine/input/KeyEvent.h"

class Controls;

class ControlMapper {
public:
    // Trigger travel: pressed above 30 %, released below 20 %.
    static constexpr int kTriggerPress = engine::PadEvent::kTriggerMax * 30 / 100;
    static constexpr int kTriggerRelease = engine::PadEvent::kTriggerMax * 20 / 100;

    // Writes `controls`; takes the director's key receiver.
    explicit ControlMapper(Controls& controls);
    // Lets go of every pedal it held and of the key receiver.
    ~ControlMapper();
    ControlMapper(const ControlMapper&) = delete;
    ControlMapper& operator=(const ControlMapper&) = delete;

    void key(const engine::KeyEvent& event);
    void pad(const engine::PadEvent& event);

    bool acceleratorHeld() const { return !_accelSources.empty(); }
    bool reverseHeld() const { return !_reverseSources.empty(); }

private:
    enum class Pedal { Accelerate, Reverse };
    // A held input: the source kind and its id (the key, or the controller and its part).
    using Source = std::pair<int, int64_t>;
    void press(Pedal pedal, const Source& source, bool down);
    void releasePad(int32_t pad);
    void publish();

    Controls& _controls;
    std::set<Source> _accelSources;
    std::set<Source> _reverseSources;
};
