#include "TerrainMenu.h"

#include "Account.h"
#include "MenuBox.h"
#include "MenuWidgets.h"
#include "ProgressNotice.h"
#include "Selected.h"
#include "SelectionBuilder.h"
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

    SelectionLayout layout;
    layout.balance = account->getNumberOfCoins();
    layout.photoImage = "terrain_" + toString(terrainId) + ".png";
    layout.numberText = toString(terrainId) + "/4";
    layout.backCaption = "BACK";
    layout.dialogKind = 2;
    layout.owner = this;
    layout.video = menuHandler(this, &TerrainMenu::video);
    layout.previous = menuHandler(this, &TerrainMenu::previousTerrain);
    layout.next = menuHandler(this, &TerrainMenu::nextTerrain);
    layout.forward = menuHandler(this, &TerrainMenu::next);
    layout.back = menuHandler(this, &TerrainMenu::back);
    layout.coins = menuHandler(this, &TerrainMenu::coins);
    layout.showIfLocked = [this] { showIfLocked(); };
    // Tapping the photo of a locked terrain opens the unlock dialog.
    layout.popUp = [this] { popUp(); };
    if (!buildSelection(this, layout,
                        {padlockSprite, coinsAmountLabel, costLabel, terrainNameLabel, terrainNumberLabel,
                         terrainSprite, menuBox, photoTouch}))
        return false;

    terrainNameLabel->setString(getTerrainName(terrainId));

    ProgressNotice::addTo(this);
    services::RewardedVideo::setListener(this);
    return true;
}

void TerrainMenu::onEnter() {
    Layer::onEnter();
    photoTouch.enter(this, leaving);
}

void TerrainMenu::onExit() {
    photoTouch.exit(this);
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
    fadePhotoTo(terrainSprite, [this] { return terrainPhotoFile(terrainId); }, [this] { showIfLocked(); });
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

void TerrainMenu::leaveTo(SceneId next) {
    fadeToOnce(leaving, next, [this] { terrainSprite->getEventDispatcher()->removeAllEventListeners(); });
}

void TerrainMenu::next(Ref*) {
    if (IsLocked(terrainId)) {
        popUp();
        return;
    }
    leaveTo(SceneId::Garage);
}

void TerrainMenu::back(Ref*) { leaveTo(SceneId::VehicleSelection); }
void TerrainMenu::coins(Ref*) { leaveTo(SceneId::CoinShop); }
