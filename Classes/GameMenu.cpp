#include "GameMenu.h"

#include "Account.h"
#include "CarData.h"
#include "Coins.h"
#include "MenuBox.h"
#include "MenuGame.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "Selected.h"
#include "TerrainMenu.h"

using namespace engine;
using namespace menuwidgets;

namespace {

const int kCarCount = 51;

}  // namespace

Scene* GameMenu::createScene() {
    Scene* scene = Scene::create();
    if (GameMenu* layer = GameMenu::create()) scene->addChild(layer);
    return scene;
}

GameMenu* GameMenu::create() { return createAutoreleased<GameMenu>(); }

GameMenu::GameMenu() = default;

GameMenu::~GameMenu() {
    // A scene that was built but never entered (or never left) still has its listener
    // registered, and the listener calls into this layer.
    if (photoListener) {
        if (photoListener->isRegistered()) getEventDispatcher()->removeEventListener(photoListener);
        photoListener->release();
    }
    delete selected;
    delete account;
    delete carData;
}

bool GameMenu::init() {
    if (!Layer::init()) return false;

    addChild(LayerGradient::create(Color4B(1, 113, 188, 255), Color4B(41, 171, 226, 255)));

    account = new Account();
    selected = new Selected();
    carData = new CarData();
    carId = selected->getSelectedCarId();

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

    carNameLabel = Label::createWithSystemFont("", "Helvetica", 25, Size(512, 32), TextHAlignment::CENTER,
                                               TextVAlignment::TOP);
    carNameLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    carNameLabel->setPosition(Vec2(240, 250));

    carNumberLabel = Label::createWithSystemFont(toString(carId) + "/51", "Helvetica", 15, Size(50, 20),
                                                 TextHAlignment::CENTER, TextVAlignment::TOP);
    carNumberLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    carNumberLabel->setPosition(Vec2(370, 100));

    Sprite* bar = loadSprite("redbar.png");
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(0, 276));
    Sprite* coinIcon = loadSprite("dolar_coi.png");
    if (coinIcon->getTexture()) coinIcon->getTexture()->setAntiAliasTexParameters();
    coinIcon->setAnchorPoint(Vec2(0, 0));
    coinIcon->setScale(0.3f);
    coinIcon->setPosition(Vec2(24, 280));

    carSprite = loadSprite("car_" + toString(carId) + ".png");
    carSprite->setScale(0.6f);
    carSprite->setAnchorPoint(Vec2(0.5f, 0.7f));
    carSprite->setPosition(Vec2(240, 200));

    showIfLocked();

    // Tapping the photo of a locked vehicle opens the unlock dialog. The listener claims every
    // touch that the menus leave, inside the photo or not.
    photoListener = EventListenerTouchOneByOne::create();
    photoListener->retain();
    photoListener->setSwallowTouches(true);
    photoListener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isRunning()) return false;  // built, not yet shown: the touch is not ours
        if (carSprite->getBoundingBox().containsPoint(touch->getLocation())) popUp();
        return true;
    };
    carSprite->getEventDispatcher()->addEventListenerWithFixedPriority(photoListener, 30);

    addChild(bar);
    addChild(coinIcon);
    addChild(coinsAmountLabel);
    addChild(carSprite);
    carSprite->addChild(costLabel);
    addChild(padlockSprite);
    addChild(carNameLabel);
    addChild(carNumberLabel);

    MenuItemImage* videoItem = placed(imageButton("watch_button.png", "watch_button_p.png", menuHandler(this, &GameMenu::video)),
                                      0.5f, Vec2(0, 0), Vec2(176, 281));
    MenuItemImage* leftArrow = placed(imageButton("arrow.png", "arrow_pressed.png", menuHandler(this, &GameMenu::previousCar)),
                                      0.5f, Vec2(0, 0), Vec2(24, 150));
    MenuItemImage* rightArrow = placed(imageButton("r_arrow.png", "r_arrow_pressed.png", menuHandler(this, &GameMenu::nextCar)),
                                       0.5f, Vec2(1, 0), Vec2(456, 150));
    MenuItemImage* nextItem = captionButton("NEXT", menuHandler(this, &GameMenu::next), Vec2(328, 50));
    MenuItemImage* menuItem = captionButton("MENU", menuHandler(this, &GameMenu::back), Vec2(24, 50));
    MenuItemImage* coinsItem = captionButton("COINS", menuHandler(this, &GameMenu::coins), Vec2(176, 50));

    Menu* menu = Menu::create(videoItem, leftArrow, rightArrow, nextItem, menuItem, coinsItem);
    menu->setPosition(Vec2(0, 0));
    addChild(menu);

    menuBox = new (std::nothrow) MenuBox(1, menu, this);
    if (!menuBox) return false;
    addChild(menuBox);
    menuBox->release();  // the layer holds it now

    carNameLabel->setString(getCarName(carId));

    ProgressNotice::addTo(this);
    services::RewardedVideo::setListener(this);
    return true;
}

void GameMenu::onEnter() {
    Layer::onEnter();
    // The listener is registered while the scene is built; should the engine take the layer
    // out and put it back (a transition does), it comes back with it.
    if (photoListener && !photoListener->isRegistered() && !leaving)
        getEventDispatcher()->addEventListenerWithFixedPriority(photoListener, 30);
}

void GameMenu::onExit() {
    // However the scene goes away, its photo listener must not outlive it.
    if (photoListener && photoListener->isRegistered()) getEventDispatcher()->removeEventListener(photoListener);
    Layer::onExit();
}

void GameMenu::video(Ref*) { services::RewardedVideo::show("v4vc"); }

void GameMenu::nextCar(Ref*) {
    carId += 1;
    if (carId > kCarCount) carId = kCarCount;
    changeCarPhoto();
    selected->setSelectedCarId(carId);
}

void GameMenu::previousCar(Ref*) {
    carId -= 1;
    if (carId > 0) {
        changeCarPhoto();
    } else {
        carId = 1;
    }
    selected->setSelectedCarId(carId);
}

void GameMenu::changeCarPhoto() {
    padlockSprite->setVisible(false);
    costLabel->setVisible(false);
    carNameLabel->setString(getCarName(carId));
    carNumberLabel->setString(toString(carId) + "/51");
    // Quick presses restart the fade from the photo's current opacity instead of stacking
    // fades that fight over it; each step reads carId when it runs, so the last press wins.
    carSprite->stopAllActions();
    carSprite->runAction(Sequence::create(FadeOut::create(0.5f), CallFunc::create([this] { change(); }),
                                          FadeIn::create(0.5f), CallFunc::create([this] { showIfLocked(); })));
}

void GameMenu::change() { carSprite->setTexture("car_" + toString(carId) + ".png"); }

void GameMenu::showIfLocked() {
    if (!IsLocked(carId)) return;
    padlockSprite->setVisible(true);
    costLabel->setString("COST: " + toString(getCarPrice(carId)) + " COINS + VIDEO");
    costLabel->setVisible(true);
}

void GameMenu::popUp() {
    if (!IsLocked(carId)) return;
    menuBox->setTextBar("UNLOCK " + getCarName(carId) + "?");
    int balance = account->getNumberOfCoins();
    int price = getCarPrice(carId);
    if (balance < price) {
        menuBox->coinsButton(true);
        menuBox->setPrice(toString(price), toString(price - balance));
    } else {
        menuBox->coinsButton(false);
        menuBox->setPrice(toString(price), "");
    }
    menuBox->show(carId);
}

std::string GameMenu::getCarName(int id) { return carData->getCarName(id); }
int GameMenu::getCarPrice(int id) { return carData->getCarPrice(id); }
bool GameMenu::IsLocked(int id) { return id == 1 ? false : carData->isCarLocked(id); }

std::string GameMenu::toString(int value) { return decimal(value); }

void GameMenu::onReward(const services::AdInfo&, const std::string& currencyName, int amount, bool success) {
    if (currencyName == "Coins" && success) {
        creditCoins(account, coinsAmountLabel, amount);
    } else if (currencyName == "Vehicle" && success) {
        menuBox->unclockVehicle(amount);
    }
}

void GameMenu::leaveTo(Scene* (*makeScene)()) {
    fadeToOnce(leaving, makeScene, [this] { carSprite->getEventDispatcher()->removeAllEventListeners(); });
}

void GameMenu::next(Ref*) {
    if (IsLocked(carId)) {
        popUp();
        return;
    }
    leaveTo(&TerrainMenu::createScene);
}

void GameMenu::back(Ref*) { leaveTo(&MenuGame::createScene); }
void GameMenu::coins(Ref*) { leaveTo(&Coins::createScene); }
