#pragma once
// The vehicle selection scene (the first scene): the photo, name and number of one of the 51
// vehicles, the balance, a padlock and cost line for a locked vehicle, arrows to browse,
// NEXT (terrain selection, or the unlock dialog for a locked vehicle), MENU, COINS and a
// rewarded-video button. The shown id is stored as the selection on every arrow press.
#include <string>
#include "engine/engine.h"
#include "SceneFlow.h"
#include "SelectionBuilder.h"
#include "UnlockOwner.h"
#include "services/RewardedVideo.h"

class Account;
class Selected;
class CarData;
class MenuBox;

class GameMenu : public engine::Layer, public services::RewardedVideoListener, public UnlockOwner {
public:
    static engine::Scene* createScene();
    static GameMenu* create();
    GameMenu();
    ~GameMenu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void video(engine::Ref* sender);
    void previousCar(engine::Ref* sender);
    void nextCar(engine::Ref* sender);
    void next(engine::Ref* sender);
    void back(engine::Ref* sender);
    void coins(engine::Ref* sender);

    void changeCarPhoto();
    void change();
    void showIfLocked();
    void popUp();

    std::string getCarName(int id);
    int getCarPrice(int id);
    bool IsLocked(int id);

    Account* getAccount() override { return account; }
    engine::Label* getCoinsAmountLabel() override { return coinsAmountLabel; }
    engine::Sprite* getCarSprite() { return carSprite; }
    std::string toString(int value);

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;

    // The unlock dialog's view of this scene.
    int getItemPrice(int id) override { return getCarPrice(id); }
    bool isItemLocked(int id) override { return IsLocked(id); }
    void refreshPhoto() override { changeCarPhoto(); }
    engine::Sprite* getPhotoSprite() override { return getCarSprite(); }

    // Read access for tests and the tour.
    int getCarId() const { return carId; }
    MenuBox* getMenuBox() const { return menuBox; }
    engine::Sprite* getPadlockSprite() const { return padlockSprite; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getCarNameLabel() const { return carNameLabel; }
    engine::Label* getCarNumberLabel() const { return carNumberLabel; }

private:
    // Clears every input listener and fades to the scene `makeScene` builds; ignored once a
    // scene change has been asked for.
    void leaveTo(SceneId next);

    Selected* selected = nullptr;
    Account* account = nullptr;
    MenuBox* menuBox = nullptr;
    engine::Sprite* carSprite = nullptr;
    engine::Sprite* padlockSprite = nullptr;
    int carId = 1;
    engine::Label* coinsAmountLabel = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Label* carNameLabel = nullptr;
    engine::Label* carNumberLabel = nullptr;
    CarData* carData = nullptr;

    PhotoTouch photoTouch;
    bool leaving = false;
};
