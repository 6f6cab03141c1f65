#pragma once
// The secondary menu: the balance, a "MENU" title, a rewarded-video button, OTHER GAMES (which
// does nothing) and BACK to the vehicle selection.
#include <string>
#include "engine/engine.h"
#include "services/RewardedVideo.h"


class MenuGame : public engine::Layer, public services::RewardedVideoListener {
public:
    static engine::Scene* createScene();
    static MenuGame* create();
    ~MenuGame() override;
    bool init() override;

    void video(engine::Ref* sender);
    void otherGames(engine::Ref* sender);
    void back(engine::Ref* sender);
    void coins(engine::Ref* sender);  // attached to no button

    void onReward(const services::AdInfo& info, const std::string& currencyName, int amount, bool success) override;

    engine::Label* getCoinsAmountLabel() const { return coinsAmountLabel; }

private:
    engine::Label* coinsAmountLabel = nullptr;

    bool leaving = false;
};
