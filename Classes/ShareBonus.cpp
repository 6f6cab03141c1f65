#include "ShareBonus.h"

#include "Account.h"
#include "engine/engine.h"

namespace {

const char* const kShareActiveKey = "13435SHAREACTIVE";

bool bonusOpen() { return engine::SettingsStore::getInstance()->getBoolForKey(kShareActiveKey, true); }

}  // namespace

namespace sharebonus {

void requestPermission() {
    if (!bonusOpen()) return;
    services::SocialNetwork::requestPublishPermissions({"publish_actions"});
}

services::ShareInfo shareInfo() {
    services::ShareInfo info;
    info.kind = 1;
    info.link = services::SocialNetwork::shareLink();
    info.title = "Velmora";
    info.text = "Best Game";
    info.image = services::SocialNetwork::shareImage();
    return info;
}

void share() { services::SocialNetwork::share(shareInfo()); }

bool claim(Account* account) {
    bool paid = false;
    if (bonusOpen()) {
        auto* store = engine::SettingsStore::getInstance();
        store->setBoolForKey(kShareActiveKey, false);
        store->flush();
        account->addCoins(kReward);
        paid = true;
    }
    services::SocialNetwork::logout();
    return paid;
}

}  // namespace sharebonus
