#pragma once
// The pieces every menu screen is built from: images that never take a screen down when a
// file is missing (an empty sprite or button stands in, after the engine's log line), image
// buttons with a caption, and the balance text.
#include <functional>
#include <sstream>
#include <string>
#include "Account.h"
#include "SceneFlow.h"
#include "engine/engine.h"

namespace menuwidgets {

inline engine::Sprite* loadSprite(const std::string& file) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
    return engine::createAutoreleased<engine::Sprite>();
}

inline engine::MenuItemImage* imageButton(const std::string& normal, const std::string& pressed,
                                          const engine::MenuCallback& callback) {
    if (engine::MenuItemImage* item = engine::MenuItemImage::create(normal, pressed, callback)) return item;
    auto* item = engine::createAutoreleased<engine::MenuItemImage>();
    if (item) item->setCallback(callback);
    return item;
}

// A button caption: "Helvetica" 26 in a 256 x 82 box, centred and top aligned, anchored at its
// left middle, at (0, 16) in the button's own space.
inline void addCaption(engine::MenuItem* button, const std::string& text) {
    engine::Label* caption = engine::Label::createWithSystemFont(
        text, "Helvetica", 26, engine::Size(256, 82), engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(engine::Vec2(0, 16));
    button->addChild(caption);
}

// Scale, anchor and position in one step, the way the layouts give them.
template <class T>
T* placed(T* node, float scale, const engine::Vec2& anchor, const engine::Vec2& position) {
    node->setScale(scale);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

// A "button.png" button with its caption, scale 0.5, anchored at its bottom left.
inline engine::MenuItemImage* captionButton(const std::string& caption, const engine::MenuCallback& callback,
                                            const engine::Vec2& position) {
    engine::MenuItemImage* item = imageButton("button.png", "button_pressed.png", callback);
    placed(item, 0.5f, engine::Vec2(0, 0), position);
    addCaption(item, caption);
    return item;
}

inline std::string decimal(int value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The balance at the top left of every menu screen: the red bar, the coin icon and the balance
// as a bare decimal number. The label and the two images are made in two steps, because the
// selection scenes make the label some steps before the images; the three are added together.
struct BalanceBar {
    engine::Sprite* bar = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* label = nullptr;

    // "Helvetica" 20 in a 100 x 20 box, left and top aligned, anchored at its bottom left at
    // (65, 290).
    static engine::Label* makeLabel(int coins) {
        engine::Label* label = engine::Label::createWithSystemFont(
            decimal(coins), "Helvetica", 20, engine::Size(100, 20), engine::TextHAlignment::LEFT,
            engine::TextVAlignment::TOP);
        return placed(label, 1.0f, engine::Vec2(0, 0), engine::Vec2(65, 290));
    }
    // The bar at (0, 276) and the icon (scale 0.3, filtered linearly) at (24, 280), for `label`.
    static BalanceBar around(engine::Label* label) {
        BalanceBar balance;
        balance.label = label;
        balance.bar = placed(loadSprite("redbar.png"), 1.0f, engine::Vec2(0, 0), engine::Vec2(0, 276));
        balance.coinIcon = loadSprite("dolar_coi.png");
        if (balance.coinIcon->getTexture()) balance.coinIcon->getTexture()->setAntiAliasTexParameters();
        placed(balance.coinIcon, 0.3f, engine::Vec2(0, 0), engine::Vec2(24, 280));
        return balance;
    }
    static BalanceBar make(int coins) { return around(makeLabel(coins)); }

    // Adds the bar, the icon and the label, in this order.
    void addTo(engine::Node* parent) const {
        parent->addChild(bar);
        parent->addChild(coinIcon);
        parent->addChild(label);
    }
};

// True while a scene change is queued or fading: no second change may start then.
inline bool sceneChangePending() {
    engine::Director* director = engine::Director::getInstance();
    return director->getNextScene() || director->isInTransition();
}

// Leaves the running scene once, through the 2 s fade, to a freshly made scene `next`. A
// second tap while this scene is being left (or while any change is pending) does nothing, so
// two scenes are never queued. `beforeLeaving` runs just before the new scene is made.
inline void fadeToOnce(bool& leaving, SceneId next, const std::function<void()>& beforeLeaving = nullptr) {
    if (leaving || sceneChangePending()) return;
    leaving = true;
    if (beforeLeaving) beforeLeaving();
    if (engine::Scene* scene = sceneflow::make(next))
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(2.0f, scene));
}

// A coin reward: added to the stored balance, which the label then shows.
inline void creditCoins(engine::Label* balanceLabel, int amount) {
    Account::addCoins(amount);
    balanceLabel->setString(decimal(Account::getNumberOfCoins()));
}

}  // namespace menuwidgets
