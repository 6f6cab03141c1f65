#pragma once
// The two pedals of a race: reverse at the bottom left (80, 40), accelerate at the bottom right
// (visible width - 80, 40), the same plate each, told apart by a mark over it: a green arrow
// forward on the accelerator, a red one back on reverse. Every began, moved or ended touch
// event decides both pedals anew from its own touches; an ended event releases both, a
// cancelled one changes nothing. The state goes to the game's controls (Controls.h), which the
// car reads; pedals held there by keys or a controller show pressed too. Nothing of the layer
// runs each frame while no key or controller holds a pedal, so a paused race stands still.
#include <vector>
#include "Controls.h"
#include "engine/engine.h"

class Control : public engine::Layer {
public:
    static Control* create();
    ~Control() override;
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void handleTouches(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // Sets the pedal's state and shows its pressed or released picture (pressed also while a
    // key or controller holds it).
    void accelerate(bool down);
    void reverse(bool down);
    bool isAccelerating();
    bool isReversing();
    // Shows the pedals that keys or a controller hold pressed (also while the race is paused).
    // It runs each frame from the moment they hold one (the controls tell this layer) until they
    // hold none and none shows held: what of it reaches the race also changes when a scene
    // change starts or ends, which nothing announces.
    void update(float dt) override;

    engine::Sprite* getAccelPedal() const { return accelPedal; }
    engine::Sprite* getAccelPedalDown() const { return accelPedalDown; }
    engine::Sprite* getReversePedal() const { return reversePedal; }
    engine::Sprite* getReversePedalDown() const { return reversePedalDown; }
    engine::Sprite* getAccelMark() const { return accelMark; }
    engine::Sprite* getReverseMark() const { return reverseMark; }

protected:
    bool reversing = false;
    bool accelerating = false;
    // Children of this layer.
    engine::Sprite* accelPedal = nullptr;
    engine::Sprite* accelPedalDown = nullptr;
    engine::Sprite* reversePedal = nullptr;
    engine::Sprite* reversePedalDown = nullptr;
    // The direction marks drawn over the pedals, in both states.
    engine::Sprite* accelMark = nullptr;
    engine::Sprite* reverseMark = nullptr;
    Controls::Pedals shownHeld;  // what keys and controllers held when the pictures last showed it
};
