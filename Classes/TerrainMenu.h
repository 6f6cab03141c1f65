#pragma once
// The terrain selection scene: the vehicle selection's twin for the four terrains. NEXT goes
// on to the garage (or opens the unlock dialog for a locked terrain), BACK returns to the
// vehicle selection, COINS opens the coin shop. The shown id is stored on every arrow press.
#include <string>
#include "engine/engine.h"
#include "SceneFlow.h"
#include "SelectionBuilder.h"
#include "UnlockOwner.h"
#include "services/RewardedVideo.h"

class Account;
class Selected;
class TerrainData;
class MenuBox;

class TerrainMenu : public engine::Layer, public services::RewardedVideoListener, public UnlockOwner {
public:
    static engine::Scene* createScene();
    static TerrainMenu* create();
    TerrainMenu();
    ~TerrainMenu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void video(engine::Ref* sender);
    void previousTerrain(engine::Ref* sender);
    void nextTerrain(engine::Ref* sender);
    void next(engine::Ref* sender);
    void back(engine::Ref* sender);
    void coins(engine::Ref* sender);

    void changeTerrainPhoto();
    void change();
    void showIfLocked();
    void popUp();

    std::string getTerrainName(int id);
    int getTerrainPrice(int id);
    bool IsLocked(int id);

    Account* getAccount() override { return account; }
    engine::Label* getCoinsAmountLabel() override { return coinsAmountLabel; }
    engine::Sprite* getTerrainSprite() { return terrainSprite; }
    std::string toString(int value);

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;

    // The unlock dialog's view of this scene.
    int getItemPrice(int id) override { return getTerrainPrice(id); }
    bool isItemLocked(int id) override { return IsLocked(id); }
    void refreshPhoto() override { changeTerrainPhoto(); }
    engine::Sprite* getPhotoSprite() override { return getTerrainSprite(); }

    // Read access for tests and the tour.
    int getTerrainId() const { return terrainId; }
    MenuBox* getMenuBox() const { return menuBox; }
    engine::Sprite* getPadlockSprite() const { return padlockSprite; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getTerrainNameLabel() const { return terrainNameLabel; }
    engine::Label* getTerrainNumberLabel() const { return terrainNumberLabel; }

private:
    void leaveTo(SceneId next);

    TerrainData* terrainData = nullptr;
    Account* account = nullptr;
    Selected* selected = nullptr;
    MenuBox* menuBox = nullptr;
    engine::Sprite* terrainSprite = nullptr;
    engine::Sprite* padlockSprite = nullptr;
    int terrainId = 1;
    engine::Label* coinsAmountLabel = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Label* terrainNameLabel = nullptr;
    engine::Label* terrainNumberLabel = nullptr;

    PhotoTouch photoTouch;
    bool leaving = false;
};
