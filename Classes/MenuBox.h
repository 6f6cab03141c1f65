#pragma once
// The unlock dialog that the vehicle selection (kind 1) and terrain selection (kind 2) scenes
// open over themselves for a locked item: a title, the price with the coins still missing and
// a network warning, CANCEL and either UNLOCK (plays a rewarded video) or COINS (to the coin
// shop). The unlock itself happens when the owning scene hands over a successful reward.
// A child of the owning scene layer; it lives and dies with that scene. It reaches its owner
// only through the UnlockOwner interface.
#include <string>
#include "engine/engine.h"

class UnlockOwner;

class MenuBox : public engine::Layer {
public:
    // The hidden dialog. kind 1: a vehicle dialog (video zone "car"); kind 2: a terrain dialog
    // ("terrain"). `menu` is the owner's button menu, disabled while the dialog is shown.
    // Auto-released, or null when the layer cannot be made.
    static MenuBox* create(int kind, engine::Menu* menu, UnlockOwner* owner);
    MenuBox() = default;
    ~MenuBox() override;
    bool init(int kind, engine::Menu* menu, UnlockOwner* owner);
    using engine::Layer::init;  // the plain layer's set-up, which the one above runs first

    void setTextBar(const std::string& text);
    void setPrice(const std::string& price, const std::string& missing);
    void coinsButton(bool offerCoins);
    void show(int id);
    void hide();

    void canel(engine::Ref* sender);
    void unlockItem(engine::Ref* sender);
    void coins(engine::Ref* sender);

    // Unlock itemId for its price; the argument is the reward amount and plays no part.
    void unclockVehicle(int amount);
    void unclockTerrain(int amount);

    // Read access for the owning scene, tests and the tour.
    bool isShown() const { return boxSprite && boxSprite->isVisible(); }
    int getItemId() const { return itemId; }
    engine::Sprite* getBoxSprite() const { return boxSprite; }
    engine::Label* getTextBarLabel() const { return textBarLabel; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::MenuItem* getCoinsMenuItem() const { return coinsMenuItem; }
    engine::MenuItem* getUnlockMenuItem() const { return unlockMenuItem; }

private:
    // Unlocks itemId when the dialog is open for a locked item the balance still covers.
    void unlock(int expectedKind);

    UnlockOwner* ownerLayer = nullptr;       // the owning scene layer (our parent), not retained
    int itemId = 0;                          // 0 until the first show()
    engine::Sprite* boxSprite = nullptr;     // our child; every other part hangs from it
    engine::Menu* sceneMenu = nullptr;       // the owner's menu, a child of the owner
    engine::MenuItem* coinsMenuItem = nullptr;
    engine::MenuItem* unlockMenuItem = nullptr;
    engine::Label* textBarLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    int kind = 1;
};
