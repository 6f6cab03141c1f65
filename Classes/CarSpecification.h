#pragma once
// The upgrade scene (garage): four upgrade columns for the selected vehicle, the balance,
// a rewarded-video button, a hidden like button for the share bonus, START/BACK/COINS.
#include "SceneFlow.h"
#include "StoreKeys.h"
#include "engine/engine.h"
#include "services/RewardedVideo.h"
#include "services/SocialNetwork.h"

class Selected;

class CarSpecification : public engine::Layer,
                         public services::RewardedVideoListener,
                         public services::SocialListener {
public:
    static engine::Scene* createScene();
    static CarSpecification* create();
    CarSpecification();
    ~CarSpecification() override;
    bool init() override;

    int getEngine();
    int getSuspension();
    int getTyre();
    int getCar4WD();

    void upgradeEngine(engine::Ref* sender);
    void upgradeSuspension(engine::Ref* sender);
    void upgradeTyre(engine::Ref* sender);
    void upgrade4WD(engine::Ref* sender);
    void video(engine::Ref* sender);
    void likeButton(engine::Ref* sender);
    void start(engine::Ref* sender);
    void back(engine::Ref* sender);
    void coins(engine::Ref* sender);

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;
    void onLogin(bool success, const std::string& message) override;
    void onSharedSuccess(const std::string& message) override;

    // The post the share bonus asks the social network to publish (sharebonus::shareInfo).
    static services::ShareInfo makeShareInfo();

    // Read access for tests and the tour.
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getEngineLevelLabel() const { return engineLevelLabel; }
    engine::Label* getSuspensionLevelLabel() const { return suspensionLevelLabel; }
    engine::Label* getTyreLevelLabel() const { return tyreLevelLabel; }
    engine::Label* getFourWdLevelLabel() const { return fourWdLevelLabel; }
    engine::MenuItem* getLikeMenuItem() const { return likeMenuItem; }

protected:
    Selected* selected = nullptr;
    engine::Label* engineLevelLabel = nullptr;
    engine::Label* tyreLevelLabel = nullptr;
    engine::Label* suspensionLevelLabel = nullptr;
    engine::Label* fourWdLevelLabel = nullptr;
    engine::Label* coinsLabel = nullptr;

private:
    // One level up for the selected vehicle, when the balance covers the price and the level
    // is below 10.
    void buyUpgrade(storekeys::Upgrade upgrade, int price, engine::Label* levelLabel);
    int storedLevel(storekeys::Upgrade upgrade);
    void leaveTo(SceneId next);

    engine::MenuItem* likeMenuItem = nullptr;
    bool leaving = false;  // a scene change has been asked for; later exits are ignored
};
