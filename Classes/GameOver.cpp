/*
 * Builds the end-of-run panel and attaches it, hidden, to the race layer. The race fills in the
 * distance and coins and then calls show(); the button leads to the garage. If the panel picture
 * cannot be loaded, construction stops early, the pointers stay null, and the setters and show()
 * do nothing.
 */
#include "GameOver.h"

#include <cstdio>
#include "SceneFlow.h"

namespace {
const char* const kFont = "fonts/arial.ttf";
// High enough to put the panel above race layer children with a lower z-order.
const int kPanelZOrder = 2000;

engine::Label* addLabel(engine::Node* panel, const char* text, float size, const engine::Vec2& anchor,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    panel->addChild(label);
    return label;
}
}  // namespace

GameOver::GameOver(engine::Layer* raceLayer) {
    panel = engine::Sprite::create("game_over.png");
    if (!panel) return;
    // Children inherit this scale, and their positions are in the panel's unscaled coordinates: a
    // text of size 20 appears as 30.
    panel->setScale(1.5f);
    panel->setPosition(240, 160);

    addLabel(panel, "GAME OVER", 20, engine::Vec2::ANCHOR_MIDDLE, engine::Vec2(75, 180));
    distanceLabel = addLabel(panel, "DISTANCE: 2m", 14, engine::Vec2::ANCHOR_BOTTOM_LEFT, engine::Vec2(20, 150));
    coinsLabel = addLabel(panel, "COINS: +5", 14, engine::Vec2::ANCHOR_BOTTOM_LEFT, engine::Vec2(20, 130));

    auto* button = engine::MenuItemImage::create("button.png", "button_pressed.png",
                                                 engine::menuHandler(this, &GameOver::continueAction));
    if (button) {
        button->setScale(0.5f);
        button->setPosition(0, 0);
        menu = engine::Menu::create(button);
        // The button sits at the menu's origin, so this point is its centre; the caption below
        // uses the same point to lie on it.
        menu->setPosition(75, 28.5f);
        panel->addChild(menu);
    }
    addLabel(panel, "CONTINUE", 20, engine::Vec2::ANCHOR_MIDDLE, engine::Vec2(75, 28.5f));

    if (raceLayer) raceLayer->addChild(panel, kPanelZOrder);
    panel->setVisible(false);
}

GameOver::~GameOver() = default;

void GameOver::setDistance(int meters) {
    if (!distanceLabel) return;
    char text[48];
    // The longest int takes 11 characters, making 24 with the words and the terminator, so 48 is
    // ample.
    std::snprintf(text, sizeof text, "DISTANCE: %d m", meters);
    distanceLabel->setString(text);
}

void GameOver::setNewCoins(int coins) {
    if (!coinsLabel) return;
    char text[48];
    std::snprintf(text, sizeof text, "COINS: +%d", coins);
    coinsLabel->setString(text);
}

void GameOver::show() {
    if (panel) panel->setVisible(true);
}

void GameOver::continueAction(engine::Ref* sender) {
    // The run was credited when it ended; this only leaves. One press is enough.
    if (menu) menu->setEnabled(false);
    engine::Scene* next = sceneflow::make(SceneId::Garage);
    if (!next) return;
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(next);
}
