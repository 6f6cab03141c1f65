#include "TerrainMenu.h"

#include "Account.h"
#include "CarSpecification.h"
#include "Coins.h"
#include "GameMenu.h"
#include "MenuBox.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "Selected.h"
#include "TerrainData.h"

using namespace engine;
using namespace menuwidgets;

namespace {

const int kTerrainCount = 4;

}  // namespace

Scene* TerrainMenu::createScene() {
    Scene* scene = Scene::create();
    if (TerrainMenu* layer = TerrainMenu::create()) scene->addChild(layer);
    return scene;
}

TerrainMenu* TerrainMenu::create() { return createAutoreleased<TerrainMenu>(); }

TerrainMenu::TerrainMenu() = default;

TerrainMenu::~TerrainMenu() {
    // A scene that was built but never entered (or never left) still has its listener
    // registered, and the listener calls into this layer.
    if (photoListener) {
        if (photoListener->isRegistered()) getEventDispatcher()->removeEventListener(photoListener);
        photoListener->release();
    }
    delete terrainData;
    delete account;
    delete selected;
}

bool TerrainMenu::init() {
    if (!Layer::init()) return false;

    terrainData = new TerrainData();
    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    account = new Account();
    selected = new Selected();
    terrainId = selected->getSelectedTerrainId();

    padlockSprite = loadSprite("padlock.png");
    padlockSprite->setScale(0.5f);
    padlockSprite->setAnchorPoint(Vec2(0, 0));
    padlockSprite->setPosition(Vec2(320, 160));
    padlockSprite->setVisible(false);

    coinsAmountLabel = Label::createWithSystemFont(toString(account->getNumberOfCoins()), "Helvetica", 20,
                                                   Size(100, 20), TextHAlignment::LEFT, TextVAlignment::TOP);
    coinsAmountLabel->setAnchorPoint(Vec2(0, 0));
    coinsAmountLabel->setPosition(Vec2(65, 290));

    costLabel = Label::createWithSystemFont("", "Helvetica", 25, Size(512, 32), TextHAlignment::CENTER,
                                            TextVAlignment::TOP);
    costLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    costLabel->setPosition(Vec2(256, 30));
    costLabel->setVisible(false);

    terrainNameLabel = Label::createWithSystemFont("", "Helvetica", 25, Size(512, 32), TextHAlignment::CENTER,
                                               TextVAlignment::TOP);
    terrainNameLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    terrainNameLabel->setPosition(Vec2(240, 250));

    terrainNumberLabel = Label::createWithSystemFont(toString(terrainId) + "/4", "Helvetica", 15, Size(50, 20),
                                                 TextHAlignment::CENTER, TextVAlignment::TOP);
    terrainNumberLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    terrainNumberLabel->setPosition(Vec2(370, 100));

    Sprite* bar = loadSprite("redbar.png");
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(0, 276));
    Sprite* coinIcon = loadSprite("dolar_coi.png");
    if (coinIcon->getTexture()) coinIcon->getTexture()->setAntiAliasTexParameters();
    coinIcon->setAnchorPoint(Vec2(0, 0));
    coinIcon->setScale(0.3f);
    coinIcon->setPosition(Vec2(24, 280));

    terrainSprite = loadSprite("terrain_" + toString(terrainId) + ".png");
    terrainSprite->setScale(0.6f);
    terrainSprite->setAnchorPoint(Vec2(0.5f, 0.7f));
    terrainSprite->setPosition(Vec2(240, 200));

    showIfLocked();

    // Tapping the photo of a locked terrain opens the unlock dialog. The listener claims every
    // touch that the menus leave, inside the photo or not.
    photoListener = EventListenerTouchOneByOne::create();
    photoListener->retain();
    photoListener->setSwallowTouches(true);
    photoListener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isRunning()) return false;  // built, not yet shown: the touch is not ours
        if (terrainSprite->getBoundingBox().containsPoint(touch->getLocation())) popUp();
        return true;
    };
    terrainSprite->getEventDispatcher()->addEventListenerWithFixedPriority(photoListener, 30);

    addChild(bar);
    addChild(coinIcon);
    addChild(coinsAmountLabel);
    addChild(terrainSprite);
    terrainSprite->addChild(costLabel);
    addChild(padlockSprite);
    addChild(terrainNameLabel);
    addChild(terrainNumberLabel);

    MenuItemImage* videoItem = placed(imageButton("watch_button.png", "watch_button_p.png", menuHandler(this, &TerrainMenu::video)),
                                      0.5f, Vec2(0, 0), Vec2(176, 281));
    MenuItemImage* leftArrow = placed(imageButton("arrow.png", "arrow_pressed.png", menuHandler(this, &TerrainMenu::previousTerrain)),
                                      0.5f, Vec2(0, 0), Vec2(24, 150));
    MenuItemImage* rightArrow = placed(imageButton("r_arrow.png", "r_arrow_pressed.png", menuHandler(this, &TerrainMenu::nextTerrain)),
                                       0.5f, Vec2(1, 0), Vec2(456, 150));
    MenuItemImage* nextItem = captionButton("NEXT", menuHandler(this, &TerrainMenu::next), Vec2(328, 50));
    MenuItemImage* backItem = captionButton("BACK", menuHandler(this, &TerrainMenu::back), Vec2(24, 50));
    MenuItemImage* coinsItem = captionButton("COINS", menuHandler(this, &TerrainMenu::coins), Vec2(176, 50));

    Menu* menu = Menu::create(videoItem, leftArrow, rightArrow, nextItem, backItem, coinsItem);
    menu->setPosition(Vec2(0, 0));
    addChild(menu);

    menuBox = new (std::nothrow) MenuBox(2, menu, this);
    if (!menuBox) return false;
    addChild(menuBox);
    menuBox->release();  // the layer holds it now

    terrainNameLabel->setString(getTerrainName(terrainId));

    ProgressNotice::addTo(this);
    services::RewardedVideo::setListener(this);
    return true;
}

void TerrainMenu::onEnter() {
    Layer::onEnter();
    // The listener is registered while the scene is built; should the engine take the layer
    // out and put it back (a transition does), it comes back with it.
    if (photoListener && !photoListener->isRegistered() && !leaving)
        getEventDispatcher()->addEventListenerWithFixedPriority(photoListener, 30);
}

void TerrainMenu::onExit() {
    // However the scene goes away, its photo listener must not outlive it.
    if (photoListener && photoListener->isRegistered()) getEventDispatcher()->removeEventListener(photoListener);
    Layer::onExit();
}

void TerrainMenu::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void TerrainMenu::nextTerrain(Ref*) {
    terrainId += 1;
    if (terrainId > kTerrainCount) terrainId = kTerrainCount;
    selected->setSelectedTerrainId(terrainId);
    changeTerrainPhoto();
}

void TerrainMenu::previousTerrain(Ref*) {
    terrainId -= 1;
    if (terrainId > 0) {
        changeTerrainPhoto();
    } else {
        terrainId = 1;
    }
    selected->setSelectedTerrainId(terrainId);
}

void TerrainMenu::changeTerrainPhoto() {
    padlockSprite->setVisible(false);
    costLabel->setVisible(false);
    terrainNameLabel->setString(getTerrainName(terrainId));
    terrainNumberLabel->setString(toString(terrainId) + "/4");
    // Quick presses restart the fade from the photo's current opacity instead of stacking
    // fades that fight over it; each step reads terrainId when it runs, so the last press wins.
    terrainSprite->stopAllActions();
    terrainSprite->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([this] { change(); }),
                                          FadeIn::create(0.5f), CallFunc::create([this] { showIfLocked(); })));
}

void TerrainMenu::change() { terrainSprite->setTexture("terrain_" + toString(terrainId) + ".png"); }

void TerrainMenu::showIfLocked() {
    if (!IsLocked(terrainId)) return;
    padlockSprite->setVisible(true);
    costLabel->setString("COST: " + toString(getTerrainPrice(terrainId)) + " COINS + VIDEO");
    costLabel->setVisible(true);
}

void TerrainMenu::popUp() {
    if (!IsLocked(terrainId)) return;
    menuBox->setTextBar("UNLOCK " + getTerrainName(terrainId) + "?");
    int balance = account->getNumberOfCoins();
    int price = getTerrainPrice(terrainId);
    if (balance < price) {
        menuBox->coinsButton(true);
        menuBox->setPrice(toString(price), toString(price - balance));
    } else {
        menuBox->coinsButton(false);
        menuBox->setPrice(toString(price), "");
    }
    menuBox->show(terrainId);
}

std::string TerrainMenu::getTerrainName(int id) { return terrainData->getTerrainName(id); }
int TerrainMenu::getTerrainPrice(int id) { return terrainData->getTerrainPrice(id); }
bool TerrainMenu::IsLocked(int id) { return id == 1 ? false : terrainData->isTerrainLocked(id); }

std::string TerrainMenu::toString(int value) { return decimal(value); }

void TerrainMenu::onReward(const services::AdInfo&, const std::string& currencyName, int amount, bool success) {
    if (currencyName == "Coins" && success) {
        creditCoins(account, coinsAmountLabel, amount);
    } else if (currencyName == "Terrain" && success) {
        menuBox->unclockTerrain(amount);
    }
}

void TerrainMenu::leaveTo(Scene* (*makeScene)()) {
    fadeToOnce(leaving, makeScene, [this] { terrainSprite->getEventDispatcher()->removeAllEventListeners(); });
}

void TerrainMenu::next(Ref*) {
    if (IsLocked(terrainId)) {
        popUp();
        return;
    }
    leaveTo(&CarSpecification::createScene);
}

void TerrainMenu::back(Ref*) { leaveTo(&GameMenu::createScene); }
void TerrainMenu::coins(Ref*) { leaveTo(&Coins::createScene); }
