/*
 * Builds the coin shop screen and credits the coins earned on it. init() registers the layer for
 * video and social callbacks and keeps the balance label, which those callbacks rewrite. A video
 * is paid in onReward(); the share bonus goes from the permission request through onLogin() to the
 * claim in onSharedSuccess().
 */
#include "Coins.h"

#include "Account.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "ShareBonus.h"

using namespace engine;
using namespace menuwidgets;

Scene* Coins::createScene() {
    Scene* scene = Scene::create();
    // If no layer could be made, the caller gets an empty scene.
    if (Coins* layer = Coins::create()) scene->addChild(layer);
    return scene;
}

Coins* Coins::create() { return createAutoreleased<Coins>(); }

Coins::~Coins() = default;

bool Coins::init() {
    if (!Layer::init()) return false;

    services::RewardedVideo::setListener(this);
    services::SocialNetwork::setListener(this);

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    const BalanceBar balance = BalanceBar::make(Account::getNumberOfCoins());
    balanceLabel = balance.label;
    balance.addTo(this);

    MenuItemImage* videoItem = imageButton("watch_button.png", "watch_button_p.png", menuHandler(this, &Coins::video));
    videoItem->setScale(0.5f);
    videoItem->setAnchorPoint(Vec2(0, 0));
    videoItem->setPosition(Vec2(176, 281));

    MenuItemImage* likeItem = imageButton("like_button.png", "like_button_p.png", menuHandler(this, &Coins::likeButton));
    likeItem->setScale(0.5f);
    likeItem->setAnchorPoint(Vec2(0, 0));
    likeItem->setPosition(Vec2(334, 281));
    likeItem->setVisible(false);
    likeMenuItem = likeItem;

    MenuItemImage* backItem = imageButton("button.png", "button_pressed.png", menuHandler(this, &Coins::back));
    backItem->setScale(0.5f);
    backItem->setAnchorPoint(Vec2(0, 0));
    backItem->setPosition(Vec2(24, 10));
    addCaption(backItem, "BACK");

    Menu* menu = Menu::create(videoItem, likeItem, backItem);
    // At the origin, so that the item positions above are layer coordinates.
    menu->setPosition(Vec2(0, 0));
    addChild(menu);
    ProgressNotice::addTo(this);
    return true;
}

void Coins::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void Coins::likeButton(Ref*) {
    sharebonus::requestPermission();
}

void Coins::back(Ref*) {
    // The flag lives in the layer, so repeated presses of BACK lead to one fade.
    fadeToOnce(leaving, SceneId::VehicleSelection);
}


void Coins::onReward(const services::AdInfo&, const std::string&, int amount, bool success) {
    // A video reported as unsuccessful earns nothing.
    if (!success) return;
    creditCoins(balanceLabel, amount);
}

void Coins::onLogin(bool, const std::string&) { sharebonus::share(); }

void Coins::onSharedSuccess(const std::string&) {
    // The balance is read again only when the claim was granted.
    if (sharebonus::claim()) balanceLabel->setString(decimal(Account::getNumberOfCoins()));
}
