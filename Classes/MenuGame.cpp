/*
 * Lays out one menu layer in init and registers that layer as the rewarded-video listener, so a
 * video started by its button reports back to the same object. The outcome arrives in onReward,
 * which credits the stored balance and rewrites the label that init kept. Leaving is a faded scene
 * change guarded by the layer's own flag.
 */
#include "MenuGame.h"

#include "Account.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"

using namespace engine;
using namespace menuwidgets;

Scene* MenuGame::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (MenuGame* layer = MenuGame::create()) scene->addChild(layer);
    return scene;
}

MenuGame* MenuGame::create() { return createAutoreleased<MenuGame>(); }

MenuGame::~MenuGame() = default;

bool MenuGame::init() {
    if (!Layer::init()) return false;

    services::RewardedVideo::setListener(this);

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    const BalanceBar balance = BalanceBar::make(Account::getNumberOfCoins());
    // Kept for onReward; the pointer stays good because addTo makes the label a child of this
    // layer.
    coinsAmountLabel = balance.label;
    balance.addTo(this);

    MenuItemImage* videoItem = imageButton("watch_button.png", "watch_button_p.png", menuHandler(this, &MenuGame::video));
    videoItem->setScale(0.5f);
    videoItem->setAnchorPoint(Vec2(0, 0));
    videoItem->setPosition(Vec2(176, 281));

    MenuItemImage* otherGamesItem =
        imageButton("button.png", "button_pressed.png", menuHandler(this, &MenuGame::otherGames));
    otherGamesItem->setScale(0.5f);
    otherGamesItem->setAnchorPoint(Vec2(0.5f, 0.5f));
    otherGamesItem->setPosition(Vec2(240, 200));

    MenuItemImage* backItem = imageButton("button.png", "button_pressed.png", menuHandler(this, &MenuGame::back));
    backItem->setScale(0.5f);
    backItem->setAnchorPoint(Vec2(0.5f, 0.5f));
    backItem->setPosition(Vec2(240, 150));

    addCaption(otherGamesItem, "OTHER GAMES");
    addCaption(backItem, "BACK");

    Label* title = Label::createWithSystemFont("MENU", "Helvetica", 20, Size(58, 35), TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setPosition(Vec2(240, 240));
    addChild(title);

    // With the menu at the origin, the item positions set above are positions in the layer itself.
    Menu* menu = Menu::create(videoItem, backItem, otherGamesItem);
    menu->setPosition(Vec2(0, 0));
    addChild(menu);
    ProgressNotice::addTo(this);
    return true;
}

void MenuGame::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void MenuGame::otherGames(Ref*) {}

void MenuGame::coins(Ref*) {}

void MenuGame::back(Ref*) {
    // The flag stays true once the change starts, so further taps return early.
    fadeToOnce(leaving, SceneId::VehicleSelection);
}


void MenuGame::onReward(const services::AdInfo&, const std::string&, int amount, bool success) {
    if (!success) return;
    // The label shows what the account holds after the addition, not a sum made here.
    creditCoins(coinsAmountLabel, amount);
}
