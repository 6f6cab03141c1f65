/*
 * Builds the garage screen and sells upgrades for the selected vehicle. init() lays out the
 * balance, the four columns and the buttons, and keeps the labels that later callbacks rewrite. An
 * upgrade button goes through buyUpgrade(), which has Progress store the purchase and then
 * refreshes the labels. Coins also come in through the listeners: a rewarded video is credited in
 * onReward(), while the like button asks for permission, onLogin() starts the sharing and
 * onSharedSuccess() claims the bonus. START, BACK and COINS all leave through leaveTo().
 */
#include "CarSpecification.h"

#include <sstream>

#include "Account.h"
#include "MenuWidgets.h"
#include "Progress.h"
#include "ProgressNotice.h"
#include "Selected.h"
#include "ShareBonus.h"

using namespace engine;
using namespace menuwidgets;

namespace {

// The captions in init() spell these four prices out as text, so a changed price has to be changed
// there too.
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

}  // namespace

Scene* CarSpecification::createScene() {
    Scene* scene = Scene::create();
    // Without a layer the scene is still returned, only empty.
    if (CarSpecification* layer = CarSpecification::create()) scene->addChild(layer);
    return scene;
}

CarSpecification* CarSpecification::create() { return createAutoreleased<CarSpecification>(); }

// The selection has to exist before init() runs, because init() already reads the four levels and
// storedLevel() takes the vehicle id from it.
CarSpecification::CarSpecification() : selected(new Selected()) {}

CarSpecification::~CarSpecification() {
    delete selected;
}

bool CarSpecification::init() {
    if (!Layer::init()) return false;

    services::SocialNetwork::setListener(this);
    services::RewardedVideo::setListener(this);

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    const BalanceBar balance = BalanceBar::make(Account::getNumberOfCoins());
    // Kept from the bar because purchases, rewards and the share bonus rewrite this label's text
    // later.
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

    // The x of 12 repeats the first entry of the column table below, as 130, 248 and 366 do for
    // the other three buttons. Moving a column means changing both places, or the button no longer
    // lines up with its square.
    MenuItemImage* engineItem = placed(
        imageButton("piston.png", "piston_p.png", menuHandler(this, &CarSpecification::upgradeEngine)), 0.4f,
        Vec2(0, 0.5f), Vec2(12, 220));

    struct Column {
        float x;
        int level;
        const char* price;
        // Address of the member that receives this column's level label, so that one loop can fill
        // four different members.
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

        Label* level = smallPrint("level: " + decimal(column.level) + " / 10");
        level->setAnchorPoint(Vec2(0, 0));
        // Counted from the square's lower left corner, as the label is its child: in the first
        // column (5, 40) lands at (12 + 5, 105 + 40) = (17, 145) in the layer.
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
    // With the menu at the origin, the items' positions are layer coordinates like those of the
    // squares.
    menu->setPosition(Vec2(0, 0));
    addChild(menu);
    ProgressNotice::addTo(this);
    return true;
}

int CarSpecification::storedLevel(storekeys::Upgrade upgrade) {
    // The vehicle id is asked for at each call and not cached in the layer.
    return Progress().getUpgradeLevel(selected->getSelectedCarId(), upgrade);
}

int CarSpecification::getEngine() { return storedLevel(storekeys::Upgrade::Engine); }
int CarSpecification::getSuspension() { return storedLevel(storekeys::Upgrade::Suspension); }
int CarSpecification::getTyre() { return storedLevel(storekeys::Upgrade::Tyre); }
int CarSpecification::getCar4WD() { return storedLevel(storekeys::Upgrade::FourWd); }


void CarSpecification::buyUpgrade(storekeys::Upgrade upgrade, int price, Label* levelLabel) {
    // The level and the price are one commit (Progress::buyUpgrade).
    int level = Progress().buyUpgrade(selected->getSelectedCarId(), upgrade, price);
    // 0 means that nothing was bought, so both labels keep their text. A purchase that takes the
    // level from 3 to 4 returns 4 and shows "level: 4 / 10".
    if (level == 0) return;
    levelLabel->setString("level: " + decimal(level) + " / 10");
    // Read back from the account, not worked out from the price, so the label shows the balance as
    // it stands after the commit.
    coinsLabel->setString(decimal(Account::getNumberOfCoins()));
}

void CarSpecification::upgradeEngine(Ref*) { buyUpgrade(storekeys::Upgrade::Engine, kEnginePrice, engineLevelLabel); }
void CarSpecification::upgradeSuspension(Ref*) {
    buyUpgrade(storekeys::Upgrade::Suspension, kSuspensionPrice, suspensionLevelLabel);
}
void CarSpecification::upgradeTyre(Ref*) { buyUpgrade(storekeys::Upgrade::Tyre, kTyrePrice, tyreLevelLabel); }
void CarSpecification::upgrade4WD(Ref*) { buyUpgrade(storekeys::Upgrade::FourWd, k4WDPrice, fourWdLevelLabel); }

// Only starts the video; the coins are credited in onReward().
void CarSpecification::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void CarSpecification::likeButton(Ref*) {
    sharebonus::requestPermission();
}

void CarSpecification::onReward(const services::AdInfo&, const std::string&, int amount, bool success) {
    if (!success) return;
    creditCoins(coinsLabel, amount);
}

void CarSpecification::onLogin(bool, const std::string&) { sharebonus::share(); }

void CarSpecification::onSharedSuccess(const std::string&) {
    // When claim() returns false the balance text stays as it is.
    if (sharebonus::claim()) coinsLabel->setString(decimal(Account::getNumberOfCoins()));
}

services::ShareInfo CarSpecification::makeShareInfo() { return sharebonus::shareInfo(); }

void CarSpecification::leaveTo(SceneId next) {
    // The three exits share one flag, so BACK pressed during the fade to the race does not start a
    // second scene change.
    fadeToOnce(leaving, next);
}

void CarSpecification::start(Ref*) { leaveTo(SceneId::Race); }
void CarSpecification::back(Ref*) { leaveTo(SceneId::TerrainSelection); }
void CarSpecification::coins(Ref*) { leaveTo(SceneId::CoinShop); }
