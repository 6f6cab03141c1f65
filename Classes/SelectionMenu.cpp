/*
 * Runs a browse-and-unlock screen in which everything specific to one catalogue comes from kind.
 * init reads the stored id and has buildSelection create the widgets; after that the arrows change
 * itemId, store it and start a photo fade that ends with the lock display. A locked item leads to
 * the unlock dialog from both the photo and NEXT, while an unlocked one lets NEXT leave the scene.
 * Rewards arrive through onReward and either add coins or are passed to the dialog.
 */
#include "SelectionMenu.h"

#include "Account.h"
#include "Catalogue.h"
#include "MenuBox.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "Selected.h"

using namespace engine;
using namespace menuwidgets;

SelectionMenu::~SelectionMenu() {
    delete selected;
}

bool SelectionMenu::init() {
    if (!Layer::init()) return false;

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    // Must exist before storedId reads through it; the destructor frees it, also when init fails
    // later.
    selected = new Selected();
    itemId = kind.storedId(*selected);

    SelectionLayout layout;
    layout.balance = Account::getNumberOfCoins();
    layout.photoImage = kind.catalogue->photoImage(itemId);
    layout.numberText = kind.catalogue->numberText(itemId);
    layout.backCaption = kind.backCaption;
    layout.dialogKind = kind.dialogKind;
    layout.owner = this;
    layout.video = menuHandler(this, &SelectionMenu::video);
    layout.previous = [this](Ref*) { previousItem(); };
    layout.next = [this](Ref*) { nextItem(); };
    layout.forward = menuHandler(this, &SelectionMenu::next);
    layout.back = menuHandler(this, &SelectionMenu::back);
    layout.coins = menuHandler(this, &SelectionMenu::coins);
    // buildSelection calls this midway, when the padlock and cost label already exist but the
    // photo is not yet on the layer.
    layout.showIfLocked = [this] { showIfLocked(); };
    // Tapping the photo of a locked item opens the unlock dialog.
    layout.popUp = [this] { popUp(); };
    if (!buildSelection(this, layout,
                        {padlockSprite, coinsAmountLabel, costLabel, nameLabel, numberLabel, photoSprite, menuBox,
                         photoTouch}))
        return false;

    // The builder creates this label empty, so the first name is filled in here.
    nameLabel->setString(itemName(itemId));

    ProgressNotice::addTo(this);
    // Registered last, because onReward uses the balance label and the dialog that the build has
    // just made.
    services::RewardedVideo::setListener(this);
    return true;
}

void SelectionMenu::onEnter() {
    Layer::onEnter();
    photoTouch.enter(this, leaving);
}

void SelectionMenu::onExit() {
    photoTouch.exit(this);
    Layer::onExit();
}

void SelectionMenu::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void SelectionMenu::nextItem() {
    itemId += 1;
    // With 4 items, a press on item 4 gives 5 and is set back to 4; the fade still runs.
    if (itemId > kind.catalogue->count()) itemId = kind.catalogue->count();
    changePhoto();
    kind.storeId(*selected, itemId);
}

void SelectionMenu::previousItem() {
    itemId -= 1;
    if (itemId > 0) {
        changePhoto();
    } else {
        // A press on item 1 gives 0 and is set back to 1 without a fade, so the padlock and cost
        // line stay as they are.
        itemId = 1;
    }
    kind.storeId(*selected, itemId);
}

// Also reached through refreshPhoto(). The padlock and cost line are hidden first and return only
// if the item is still locked when the fade ends.
void SelectionMenu::changePhoto() {
    padlockSprite->setVisible(false);
    costLabel->setVisible(false);
    nameLabel->setString(itemName(itemId));
    numberLabel->setString(kind.catalogue->numberText(itemId));
    // Quick presses restart the fade from the photo's current opacity instead of stacking
    // fades that fight over it; each step reads itemId when it runs, so the last press wins.
    photoSprite->stopAllActions();
    // The texture is swapped after half a second, when the photo is fully faded out, and the lock
    // display follows after a full second.
    photoSprite->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([this] { change(); }),
                                            FadeIn::create(0.5f), CallFunc::create([this] { showIfLocked(); })));
}

void SelectionMenu::change() { photoSprite->setTexture(kind.catalogue->photoImage(itemId)); }

void SelectionMenu::showIfLocked() {
    if (!IsLocked(itemId)) return;
    padlockSprite->setVisible(true);
    costLabel->setString("COST: " + decimal(itemPrice(itemId)) + " COINS + VIDEO");
    costLabel->setVisible(true);
}

// Does nothing for an unlocked item, as the photo's touch callback calls this without checking the
// lock.
void SelectionMenu::popUp() {
    if (!IsLocked(itemId)) return;
    menuBox->setTextBar("UNLOCK " + itemName(itemId) + "?");
    int balance = Account::getNumberOfCoins();
    int price = itemPrice(itemId);
    // With a price of 5000 and a balance of 3200, the dialog gets the shortfall of 1800; a balance
    // equal to the price takes the other branch.
    if (balance < price) {
        menuBox->coinsButton(true);
        menuBox->setPrice(decimal(price), decimal(price - balance));
    } else {
        menuBox->coinsButton(false);
        menuBox->setPrice(decimal(price), "");
    }
    menuBox->show(itemId);
}

std::string SelectionMenu::itemName(int id) { return kind.catalogue->name(id); }
int SelectionMenu::itemPrice(int id) { return kind.catalogue->price(id); }
int SelectionMenu::getItemPrice(int id) { return itemPrice(id); }
// The first item of each catalogue is free.
bool SelectionMenu::IsLocked(int id) { return id == 1 ? false : kind.catalogue->isLocked(id); }


// Both branches need success, so a failed video changes nothing. The unlock step is a MenuBox
// member function chosen by kind, called on this scene's dialog.
void SelectionMenu::onReward(const services::AdInfo&, const std::string& currencyName, int amount, bool success) {
    if (currencyName == "Coins" && success) {
        creditCoins(coinsAmountLabel, amount);
    } else if (currencyName == kind.unlockCurrency && success) {
        (menuBox->*kind.unlock)(amount);
    }
}

void SelectionMenu::leaveTo(SceneId next) {
    // The same leaving flag is passed to photoTouch.enter, which keeps the photo listener from
    // being registered again on the way out.
    fadeToOnce(leaving, next, [this] { photoSprite->getEventDispatcher()->removeAllEventListeners(); });
}

void SelectionMenu::next(Ref*) {
    if (IsLocked(itemId)) {
        popUp();
        return;
    }
    leaveTo(kind.forward);
}

void SelectionMenu::back(Ref*) { leaveTo(kind.back); }
void SelectionMenu::coins(Ref*) { leaveTo(SceneId::CoinShop); }
