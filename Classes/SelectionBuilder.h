#pragma once
// What the vehicle and the terrain selection scenes share: the screen they are both built
// from, step by step in the order they share it, and the touch on their photo.
//
// Each scene keeps its own members under its own names; the builder fills them in as it goes,
// so that a scene's own step run in the middle of the build (showIfLocked) finds them.
#include <functional>
#include <string>

#include "engine/engine.h"

class MenuBox;
class UnlockOwner;

// The touch on a selection scene's photo: a single-touch listener with touch swallowing at
// fixed priority 30, not attached to a node. While the scene runs, a touch that begins inside
// the photo runs the scene's callback (the unlock dialog of a locked item) and every touch
// that begins is claimed; the listener goes with the scene, entered or not.
class PhotoTouch {
public:
    PhotoTouch() = default;
    ~PhotoTouch();
    PhotoTouch(const PhotoTouch&) = delete;
    PhotoTouch& operator=(const PhotoTouch&) = delete;

    // Creates and registers the listener (retained here until destruction) for the photo of
    // `scene`, the scene's layer that holds this object.
    void create(engine::Node* scene, engine::Sprite* photo, std::function<void()> onPhoto);
    // The scene's layer entered: registered again should the engine have taken the layer out
    // and put it back (a transition does), unless the scene is being left.
    void enter(engine::Node* layer, bool leaving);
    // The scene's layer left: however the scene goes away, the listener must not outlive it.
    void exit(engine::Node* layer);

private:
    engine::EventListenerTouchOneByOne* listener = nullptr;
};

// What differs between the two scenes.
struct SelectionLayout {
    int balance = 0;                     // the coins shown
    std::string photoImage;              // "car_<id>.png", "terrain_<id>.png"
    std::string numberText;              // "<id>/51", "<id>/4"
    std::string backCaption;             // the button at (24, 50): "MENU" or "BACK"
    int dialogKind = 1;                  // the unlock dialog's kind
    UnlockOwner* owner = nullptr;        // the scene, for the unlock dialog
    // Button handlers: the video button, the left and right arrows, NEXT, the back button, COINS.
    engine::MenuCallback video, previous, next, forward, back, coins;
    std::function<void()> showIfLocked;  // the scene's lock display, run once the photo exists
    std::function<void()> popUp;         // run by a touch on the photo
};

// The scene's members the build fills in.
struct SelectionWidgets {
    engine::Sprite*& padlockSprite;
    engine::Label*& coinsAmountLabel;
    engine::Label*& costLabel;
    engine::Label*& nameLabel;
    engine::Label*& numberLabel;
    engine::Sprite*& photoSprite;
    MenuBox*& menuBox;
    PhotoTouch& photoTouch;
};

// Builds the screen on `layer`, after the scene's gradient and data objects: padlock, balance
// label, cost line, name and number labels, balance bar and coin icon, photo, the lock
// display, the photo touch, the children in drawing order, the six buttons in one menu, and
// the unlock dialog over everything. False when the dialog cannot be made.
bool buildSelection(engine::Layer* layer, const SelectionLayout& layout, const SelectionWidgets& widgets);
