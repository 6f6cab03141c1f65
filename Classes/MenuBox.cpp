#include "MenuBox.h"

#include "Account.h"
#include "Coins.h"
#include "GameMenu.h"
#include "MenuWidgets.h"
#include "Progress.h"
#include "TerrainMenu.h"

using namespace engine;
using namespace menuwidgets;

MenuBox::MenuBox(int kind_, Menu* menu, Layer* layer) : ownerLayer(layer), sceneMenu(menu), kind(kind_) {
    Layer::init();

    boxSprite = loadSprite("message_box.png");
    boxSprite->setAnchorPoint(Vec2(0.5f, 1));
    boxSprite->setPosition(Vec2(240, 320));
    addChild(boxSprite);
    boxSprite->setVisible(false);

    MenuItemImage* cancelItem = imageButton("button.png", "button_pressed.png", menuHandler(this, &MenuBox::canel));
    cancelItem->setScale(0.5f);
    cancelItem->setAnchorPoint(Vec2(0, 0));
    cancelItem->setPosition(Vec2(28.5f, 28.5f));

    MenuItemImage* unlock = imageButton("button.png", "button_pressed.png", menuHandler(this, &MenuBox::unlockItem));
    unlock->setScale(0.5f);
    unlock->setAnchorPoint(Vec2(0, 0));
    unlock->setPosition(Vec2(213.5f, 28.5f));
    unlock->setVisible(false);
    unlock->setEnabled(false);
    unlockMenuItem = unlock;

    MenuItemImage* coinsItem = imageButton("button.png", "button_pressed.png", menuHandler(this, &MenuBox::coins));
    coinsItem->setScale(0.5f);
    coinsItem->setAnchorPoint(Vec2(0, 0));
    coinsItem->setPosition(Vec2(213.5f, 28.5f));
    coinsItem->setVisible(false);
    coinsItem->setEnabled(false);
    coinsMenuItem = coinsItem;

    addCaption(cancelItem, "CANCEL");
    addCaption(unlock, "UNLOCK");
    addCaption(coinsItem, "COINS");

    Menu* buttons = Menu::create(cancelItem, unlock, coinsItem);
    buttons->setPosition(Vec2(0, 0));
    boxSprite->addChild(buttons);

    textBarLabel = Label::createWithSystemFont("", "Helvetica", 18, Size(300, 20), TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
    textBarLabel->setAnchorPoint(Vec2(0, 0));
    textBarLabel->setPosition(Vec2(20, 280));
    boxSprite->addChild(textBarLabel);

    priceLabel = Label::createWithSystemFont("", "Helvetica", 16, Size(400, 80), TextHAlignment::LEFT,
                                             TextVAlignment::TOP);
    priceLabel->setAnchorPoint(Vec2(0, 0));
    priceLabel->setPosition(Vec2(20, 180));
    boxSprite->addChild(priceLabel);
}

MenuBox::~MenuBox() = default;

void MenuBox::setTextBar(const std::string& text) { textBarLabel->setString(text); }

void MenuBox::setPrice(const std::string& price, const std::string& missing) {
    std::string text = "Price: " + price + " coins \n";
    if (!missing.empty()) text += "You need " + missing + " more coins. \n";
    text += "Warning: Internet access required.";
    priceLabel->setString(text);
}

void MenuBox::coinsButton(bool offerCoins) {
    unlockMenuItem->setVisible(!offerCoins);
    unlockMenuItem->setEnabled(!offerCoins);
    coinsMenuItem->setVisible(offerCoins);
    coinsMenuItem->setEnabled(offerCoins);
}

void MenuBox::show(int id) {
    itemId = id;
    sceneMenu->setEnabled(false);
    boxSprite->setVisible(true);
}

void MenuBox::hide() {
    sceneMenu->setEnabled(true);
    boxSprite->setVisible(false);
}

void MenuBox::canel(Ref*) { hide(); }

void MenuBox::unlockItem(Ref*) { services::RewardedVideo::show(kind == 1 ? "car" : "terrain"); }

void MenuBox::coins(Ref*) {
    if (sceneChangePending()) return;
    Director* director = Director::getInstance();
    Sprite* photo = nullptr;
    if (kind == 1) {
        if (auto* owner = dynamic_cast<GameMenu*>(ownerLayer)) photo = owner->getCarSprite();
    } else if (auto* owner = dynamic_cast<TerrainMenu*>(ownerLayer)) {
        photo = owner->getTerrainSprite();
    }
    (photo ? photo->getEventDispatcher() : director->getEventDispatcher())->removeAllEventListeners();
    director->replaceScene(Coins::createScene());
}

// The reward may come long after the dialog opened (the video plays in between), so the
// balance is checked again here: an unlock that the balance no longer covers neither unlocks
// nor charges, and the dialog stays open. Only the open dialog unlocks: a reward that turns up
// after CANCEL, or for an item that is already unlocked (a reward reported twice), takes
// nothing.
void MenuBox::unclockVehicle(int) {
    auto* owner = dynamic_cast<GameMenu*>(ownerLayer);
    if (kind != 1 || !owner || !isShown() || itemId < 1 || !owner->IsLocked(itemId)) return;
    int price = owner->getCarPrice(itemId);
    if (owner->getAccount()->getNumberOfCoins() < price) return;

    Progress().unlockCar(itemId, price);  // the flag and the price, one commit
    owner->getCoinsAmountLabel()->setString(decimal(owner->getAccount()->getNumberOfCoins()));
    owner->changeCarPhoto();
    hide();
}

void MenuBox::unclockTerrain(int) {
    auto* owner = dynamic_cast<TerrainMenu*>(ownerLayer);
    if (kind != 2 || !owner || !isShown() || itemId < 1 || !owner->IsLocked(itemId)) return;
    int price = owner->getTerrainPrice(itemId);
    if (owner->getAccount()->getNumberOfCoins() < price) return;

    Progress().unlockTerrain(itemId, price);  // the flag and the price, one commit
    owner->getCoinsAmountLabel()->setString(decimal(owner->getAccount()->getNumberOfCoins()));
    owner->changeTerrainPhoto();
    hide();
}
