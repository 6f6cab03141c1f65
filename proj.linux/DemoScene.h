#pragma once
// A small scene to look at the window with before the game's own scenes are in: a sky
// gradient, a vehicle sprite, a title and a button that counts its presses in the status line.
#include "engine/engine.h"

class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;

    static const engine::Color4B kTopColor;     // the gradient's top edge
    static const engine::Color4B kBottomColor;  // and its bottom edge
    static const engine::Color3B kButtonColor;  // the button when no button image is found

    engine::LayerGradient* getBackground() const { return _background; }
    engine::Sprite* getVehicle() const { return _vehicle; }
    engine::Label* getTitle() const { return _title; }
    engine::Label* getStatus() const { return _status; }
    engine::MenuItem* getButton() const { return _button; }
    int getPressCount() const { return _presses; }

private:
    void onButton(engine::Ref* sender);

    engine::LayerGradient* _background = nullptr;  // children of the scene
    engine::Sprite* _vehicle = nullptr;
    engine::Label* _title = nullptr;
    engine::Label* _status = nullptr;
    engine::MenuItem* _button = nullptr;
    int _presses = 0;
};
