/*
 * Runs the dialog that offers a locked car or terrain, laid over a menu scene. The owner is asked
 * for the item's price and lock state, and show() notes the item and blocks the scene's menu.
 * UNLOCK only starts a rewarded video; the purchase happens in unlock(), reached through
 * unclockVehicle() or unclockTerrain(). COINS leaves for the coin shop instead, and CANCEL just
 * closes the box. A kind of 1 means cars and 2 terrains, and it has to match the entry point used.
 */
#include "MenuBox.h"

#include "Account.h"
#include "MenuWidgets.h"
#include "Progress.h"
#include "UnlockOwner.h"
#include "services/RewardedVideo.h"

using namespace engine;
using namespace menuwidgets;

MenuBox* MenuBox::create(int kind, Menu* menu, UnlockOwner* owner) {
    return createAutoreleased<MenuBox>(kind, menu, owner);
}

// Builds everything once and leaves the box hidden. The menu and the owner are kept as plain
// pointers, without a retain.
bool MenuBox::init(int kind_, Menu* menu, UnlockOwner* owner) {
    if (!Layer::init()) return false;
    ownerLayer = owner;
    sceneMenu = menu;
    kind = kind_;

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
    // Same place as the unlock button: the two share one slot and both start hidden and disabled,
    // until coinsButton() turns on exactly one.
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
    return true;
}

MenuBox::~MenuBox() = default;

void MenuBox::setTextBar(const std::string& text) { textBarLabel->setString(text); }

// A price of "5000" with "200" missing gives three lines: the price, the 200 coins still needed
// and the warning. An empty second argument drops the middle line.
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

// The scene's menu is disabled so that its items can't be pressed while the box is open; hide()
// has to enable it again.
void MenuBox::show(int id) {
    itemId = id;
    sceneMenu->setEnabled(false);
    boxSprite->setVisible(true);
}

// itemId keeps its old value, so a closed box still names an item; unlock() therefore tests
// isShown() as well.
void MenuBox::hide() {
    sceneMenu->setEnabled(true);
    boxSprite->setVisible(false);
}

void MenuBox::canel(Ref*) { hide(); }

// Nothing is charged or unlocked at this point; the string tells the video service which sort of
// item the reward is for.
void MenuBox::unlockItem(Ref*) { services::RewardedVideo::show(kind == 1 ? "car" : "terrain"); }

void MenuBox::coins(Ref*) {
    // A second tap while a scene change is already pending must not build another shop.
    if (sceneChangePending()) return;
    Director* director = Director::getInstance();
    Sprite* photo = ownerLayer ? ownerLayer->getPhotoSprite() : nullptr;
    (photo ? photo->getEventDispatcher() : director->getEventDispatcher())->removeAllEventListeners();
    if (Scene* shop = sceneflow::make(SceneId::CoinShop)) director->replaceScene(shop);
}

// The reward may come long after the dialog opened (the video plays in between), so the
// balance is checked again here: an unlock that the balance no longer covers neither unlocks
// nor charges, and the dialog stays open. Only the open dialog unlocks: a reward that turns up
// after CANCEL, or for an item that is already unlocked (a reward reported twice), takes
// nothing.
void MenuBox::unlock(int expectedKind) {
    UnlockOwner* owner = ownerLayer;
    // Item ids start at 1, so an itemId below that means there is no item to unlock.
    if (kind != expectedKind || !owner || !isShown() || itemId < 1 || !owner->isItemLocked(itemId)) return;
    int price = owner->getItemPrice(itemId);
    // A balance equal to the price is enough: at a price of 5000, 4999 coins stop here and 5000 go
    // through.
    if (Account::getNumberOfCoins() < price) return;

    // The flag and the price, one commit.
    if (kind == 1)
        Progress().unlockCar(itemId, price);
    else
        Progress().unlockTerrain(itemId, price);
    // Read again after the commit, so the label shows the balance with the price taken off.
    owner->getCoinsAmountLabel()->setString(decimal(Account::getNumberOfCoins()));
    owner->refreshPhoto();
    hide();
}

// The argument is ignored in both: the item is the one show() was given, and the number passed on
// is the kind this box must have.
void MenuBox::unclockVehicle(int) { unlock(1); }
void MenuBox::unclockTerrain(int) { unlock(2); }
