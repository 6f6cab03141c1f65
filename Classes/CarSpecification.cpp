#include "CarSpecification.h"

#include <sstream>

#include "Account.h"
#include "MenuWidgets.h"
#include "Selected.h"
#include "ShareBonus.h"

using namespace engine;
using namespace menuwidgets;

namespace {

const int kMaxLevel = 10;

const char* const kEngineKey = "_ENGINE";
const char* const kSuspensionKey = "_SUSPENSION";
const char* const kTyreKey = "_TYRE";
const char* const k4WDKey = "_4WD";
const int kEnginePrice = 5000;
const int kSuspensionPrice = 4000;
const int kTyrePrice = 3000;
const int k4WDPrice = 5000;

// The garage's small print is in the game's TrueType font; should that file be missing, the
// system font stands in rather than leaving the columns without text.
Label* smallPrint(const std::string& text) {
    if (Label* label = Label::createWithTTF(text, "fonts/arial.ttf", 10)) return label;
    return Label::createWithSystemFont(text, "Helvetica", 10);
}

std::string upgradeKey(int carId, const char* suffix) {
    std::ostringstream key;
    key << "CAR_" << carId << suffix;
    return key.str();
}

}  // namespace

Scene* CarSpecification::createScene() {
    Scene* scene = Scene::create();
    if (CarSpecification* layer = CarSpecification::create()) scene->addChild(layer);
    return scene;
}

CarSpecification* CarSpecification::create() { return createAutoreleased<CarSpecification>(); }

CarSpecification::CarSpecification() : selected(new Selected()) {}

CarSpecification::~CarSpecification() {
    delete account;
    delete selected;
}

bool CarSpecification::init() {
    if (!Layer::init()) return false;

    services::SocialNetwork::setListener(this);
    services::RewardedVideo::setListener(this);

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    account = new Account();
    const BalanceBar balance = BalanceBar::make(account->getNumberOfCoins());
    coinsLabel = balance.label;
    balance.addTo(this);

    MenuItemImage* videoItem =
        placed(imageButton("watch_button.png", "watch_button_p.png", menuHandler(this, &CarSpecification::video)), 0.5f,
               Vec2(0, 0), Vec2(176, 281));
    MenuItemImage* likeItem =
        placed(imageButton("like_button.png", "like_button_p.png", menuHandler(this, &CarSpecification::likeButton)),
               0.5f, Vec2(0, 0), Vec2(334, 281));
    likeItem->setVisible(false);
    likeMenuItem = likeItem;

    MenuItemImage* engineItem = placed(
        imageButton("piston.png", "piston_p.png", menuHandler(this, &CarSpecification::upgradeEngine)), 0.4f,
        Vec2(0, 0.5f), Vec2(12, 220));

    struct Column {
        float x;
        int level;
        const char* price;
        Label** levelLabel;
    };
    const Column columns[] = {
        {12, getEngine(), "Price: 5000 COINS", &engineLevelLabel},
        {130, getSuspension(), "Price: 4000 COINS", &suspensionLevelLabel},
        {248, getTyre(), "Price: 3000 COINS", &tyreLevelLabel},
        {366, getCar4WD(), "Price: 5000 COINS", &fourWdLevelLabel},
    };
    for (const Column& column : columns) {
        Sprite* square = loadSprite("red_square.png");
        square->setAnchorPoint(Vec2(0, 0));
        square->setPosition(Vec2(column.x, 105));
        addChild(square);

        Label* level = smallPrint("level: " + toString(column.level) + " / 10");
        level->setAnchorPoint(Vec2(0, 0));
        level->setPosition(Vec2(5, 40));
        square->addChild(level);
        *column.levelLabel = level;

        Label* price = smallPrint(column.price);
        price->setAnchorPoint(Vec2(0, 0));
        price->setPosition(Vec2(5, 25));
        square->addChild(price);
    }

    MenuItemImage* suspensionItem = placed(
        imageButton("suspension.png", "suspension_p.png", menuHandler(this, &CarSpecification::upgradeSuspension)),
        0.4f, Vec2(0, 0.5f), Vec2(130, 220));
    MenuItemImage* tyreItem =
        placed(imageButton("tyreB.png", "tyreB_p.png", menuHandler(this, &CarSpecification::upgradeTyre)), 0.4f,
               Vec2(0, 0.5f), Vec2(248, 220));
    MenuItemImage* fourWdItem =
        placed(imageButton("4wd.png", "4wd_p.png", menuHandler(this, &CarSpecification::upgrade4WD)), 0.4f,
               Vec2(0, 0.5f), Vec2(366, 220));

    MenuItemImage* startItem = captionButton("START", menuHandler(this, &CarSpecification::start), Vec2(328, 50));
    MenuItemImage* backItem = captionButton("BACK", menuHandler(this, &CarSpecification::back), Vec2(24, 50));
    MenuItemImage* coinsItem = captionButton("COINS", menuHandler(this, &CarSpecification::coins), Vec2(176, 50));

    Menu* menu = Menu::create(videoItem, likeItem, tyreItem, suspensionItem, engineItem, backItem, startItem, coinsItem,
                              fourWdItem);
    menu->setPosition(Vec2(0, 0));
    addChild(menu);
    return true;
}

int CarSpecification::storedLevel(const char* keySuffix) {
    std::string key = upgradeKey(selected->getSelectedCarId(), keySuffix);
    return SettingsStore::getInstance()->getIntegerForKey(key.c_str(), 1);
}

int CarSpecification::getEngine() { return storedLevel(kEngineKey); }
int CarSpecification::getSuspension() { return storedLevel(kSuspensionKey); }
int CarSpecification::getTyre() { return storedLevel(kTyreKey); }
int CarSpecification::getCar4WD() { return storedLevel(k4WDKey); }

std::string CarSpecification::toString(int value) { return decimal(value); }

void CarSpecification::buyUpgrade(const char* keySuffix, int price, Label* levelLabel) {
    if (account->getNumberOfCoins() < price) return;
    auto* store = SettingsStore::getInstance();
    std::string key = upgradeKey(selected->getSelectedCarId(), keySuffix);
    int level = store->getIntegerForKey(key.c_str(), 1);
    if (level + 1 > kMaxLevel) return;
    store->setIntegerForKey(key.c_str(), level + 1);
    store->flush();
    levelLabel->setString("level: " + toString(level + 1) + " / 10");
    account->subtractCoins(price);
    coinsLabel->setString(toString(account->getNumberOfCoins()));
}

void CarSpecification::upgradeEngine(Ref*) { buyUpgrade(kEngineKey, kEnginePrice, engineLevelLabel); }
void CarSpecification::upgradeSuspension(Ref*) { buyUpgrade(kSuspensionKey, kSuspensionPrice, suspensionLevelLabel); }
void CarSpecification::upgradeTyre(Ref*) { buyUpgrade(kTyreKey, kTyrePrice, tyreLevelLabel); }
void CarSpecification::upgrade4WD(Ref*) { buyUpgrade(k4WDKey, k4WDPrice, fourWdLevelLabel); }

void CarSpecification::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void CarSpecification::likeButton(Ref*) {
    sharebonus::requestPermission();
}

void CarSpecification::onReward(const services::AdInfo&, const std::string&, int amount, bool success) {
    if (!success) return;
    creditCoins(account, coinsLabel, amount);
}

void CarSpecification::onLogin(bool, const std::string&) { sharebonus::share(); }

void CarSpecification::onSharedSuccess(const std::string&) {
    if (sharebonus::claim(account)) coinsLabel->setString(toString(account->getNumberOfCoins()));
}

services::ShareInfo CarSpecification::makeShareInfo() { return sharebonus::shareInfo(); }

void CarSpecification::leaveTo(SceneId next) {
    fadeToOnce(leaving, next);
}

void CarSpecification::start(Ref*) { leaveTo(SceneId::Race); }
void CarSpecification::back(Ref*) { leaveTo(SceneId::TerrainSelection); }
void CarSpecification::coins(Ref*) { leaveTo(SceneId::CoinShop); }
