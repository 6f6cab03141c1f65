#include "GameMenu.h"

#include "Account.h"
#include "CarData.h"
#include "MenuBox.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "Selected.h"
#include "SelectionBuilder.h"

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

    SelectionLayout layout;
    layout.balance = account->getNumberOfCoins();
    layout.photoImage = "car_" + toString(carId) + ".png";
    layout.numberText = toString(carId) + "/51";
    layout.backCaption = "MENU";
    layout.dialogKind = 1;
    layout.owner = this;
    layout.video = menuHandler(this, &GameMenu::video);
    layout.previous = menuHandler(this, &GameMenu::previousCar);
    layout.next = menuHandler(this, &GameMenu::nextCar);
    layout.forward = menuHandler(this, &GameMenu::next);
    layout.back = menuHandler(this, &GameMenu::back);
    layout.coins = menuHandler(this, &GameMenu::coins);
    layout.showIfLocked = [this] { showIfLocked(); };
    // Tapping the photo of a locked vehicle opens the unlock dialog.
    layout.popUp = [this] { popUp(); };
    if (!buildSelection(this, layout,
                        {padlockSprite, coinsAmountLabel, costLabel, carNameLabel, carNumberLabel, carSprite, menuBox,
                         photoTouch}))
        return false;

    carNameLabel->setString(getCarName(carId));

    ProgressNotice::addTo(this);
    services::RewardedVideo::setListener(this);
    return true;
}

void GameMenu::onEnter() {
    Layer::onEnter();
    photoTouch.enter(this, leaving);
}

void GameMenu::onExit() {
    photoTouch.exit(this);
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
    fadePhotoTo(carSprite, [this] { return vehiclePhotoFile(carId); }, [this] { showIfLocked(); });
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

void GameMenu::leaveTo(SceneId next) {
    fadeToOnce(leaving, next, [this] { carSprite->getEventDispatcher()->removeAllEventListeners(); });
}

void GameMenu::next(Ref*) {
    if (IsLocked(carId)) {
        popUp();
        return;
    }
    leaveTo(SceneId::TerrainSelection);
}

void GameMenu::back(Ref*) { leaveTo(SceneId::SecondaryMenu); }
void GameMenu::coins(Ref*) { leaveTo(SceneId::CoinShop); }
