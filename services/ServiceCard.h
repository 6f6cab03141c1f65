#pragma once
// The full-screen cards the desktop stand-ins put over the running scene: a dark backdrop
// with a title, texts and image buttons with captions. A card swallows every touch, so
// nothing under it reacts while it is up.
//
// A card is a child of the running scene (at kZOrder, above everything the game adds), so
// it goes away with that scene; whatever it was about to deliver is then never delivered.
#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace services {

class ServiceCard : public engine::LayerColor {
public:
    static constexpr int kZOrder = 1 << 24;
    static const char* const kFont;

    bool initCard(const std::string& title);
    ~ServiceCard() override;

    // A centred line of text; null when the font cannot be loaded (the card still works).
    engine::Label* addText(const std::string& text, float fontSize, const engine::Vec2& position);
    // An image button with a centred caption. When the button images are missing, a tap
    // anywhere on the card stands in for the first button added, so a card can always be left.
    engine::MenuItemImage* addButton(const std::string& caption, const engine::Vec2& position,
                                     const std::function<void()>& onTap);
    // Puts the card over the running scene; false when nothing is running.
    bool showOnRunningScene();
    // Takes the card off the screen; safe from inside the card's own handlers.
    void dismiss();

    engine::Label* getTitle() const { return _title; }
    engine::Menu* getMenu() const { return _menu; }

    void onEnter() override;
    void onExit() override;

protected:
    engine::Label* _title = nullptr;                        // children of the card
    engine::Menu* _menu = nullptr;
    engine::EventListenerTouchOneByOne* _swallow = nullptr;  // retained; registered while running
    std::function<void()> _fallbackTap;
    bool _dismissed = false;
};

// Runs `function` once, during the frame after the current one, as long as the scene that is
// running now is still running then. False (and nothing runs) when no scene is running.
bool runNextFrame(const std::function<void()>& function);

}  // namespace services
