#pragma once
// The game-over panel: "GAME OVER", the distance and the coins of the run, and "CONTINUE"
// back to the upgrade scene. The object itself is never placed in the scene; its panel sprite
// is a child of the race layer (z-order 2000, hidden until the run ends).
#include "engine/engine.h"


class GameOver : public engine::Layer {
public:
    // Made with plain new by the race layer, which releases it when it goes.
    explicit GameOver(engine::Layer* raceLayer);
    ~GameOver() override;

    void setDistance(int meters);   // "DISTANCE: %d m"
    void setNewCoins(int coins);    // "COINS: +%d"
    void show();
    void continueAction(engine::Ref* sender);

    engine::Sprite* getPanel() const { return panel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getDistanceLabel() const { return distanceLabel; }
    engine::Menu* getMenu() const { return menu; }

protected:
    // The panel belongs to the race layer; the labels and the menu to the panel.
    engine::Sprite* panel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Label* distanceLabel = nullptr;
    engine::Menu* menu = nullptr;
};
