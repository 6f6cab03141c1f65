#pragma once
// The coin shop: the balance, a rewarded-video button that earns coins, a hidden like button
// for the one-time share bonus, and BACK to the vehicle selection.
#include <string>
#include "engine/engine.h"
#include "services/RewardedVideo.h"
#include "services/SocialNetwork.h"


class Coins : public engine::Layer, public services::RewardedVideoListener, public services::SocialListener {
public:
    static engine::Scene* createScene();
    static Coins* create();
    ~Coins() override;
    bool init() override;

    void video(engine::Ref* sender);
    void likeButton(engine::Ref* sender);
    void back(engine::Ref* sender);

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;
    void onLogin(bool success, const std::string& message) override;
    void onSharedSuccess(const std::string& message) override;

    // Read access for tests and the tour.
    engine::Label* getBalanceLabel() const { return balanceLabel; }
    engine::MenuItem* getLikeMenuItem() const { return likeMenuItem; }

private:
    engine::Label* balanceLabel = nullptr;

    engine::MenuItem* likeMenuItem = nullptr;
    bool leaving = false;
};
