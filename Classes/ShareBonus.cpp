/*
 * Holds no state of its own: whether the bonus is open is asked from Progress before the
 * permission request, and settled there again at payment.
 */
#include "ShareBonus.h"

#include "Progress.h"

namespace sharebonus {

void requestPermission() {
    if (!Progress().isShareActive()) return;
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

bool claim() {
    // The flag and the coins are one commit (Progress::claimShareBonus).
    const bool paid = Progress().claimShareBonus(kReward);
    // Logs out whether or not the bonus was paid, so a repeated report ends the session too.
    services::SocialNetwork::logout();
    return paid;
}

}  // namespace sharebonus
