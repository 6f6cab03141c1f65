#pragma once
// The one-time bonus for sharing the game, as both the upgrade scene and the coin shop offer it
// through their (hidden) like buttons: the flag that says whether it is still to be paid, its
// amount, the share record, and the three steps — the like press asks the social network for
// permission while the bonus is open, the login shares the record, a successful share pays.
#include "services/SocialNetwork.h"

namespace sharebonus {

constexpr int kReward = 80000;

// The like button: asks for "publish_actions" while the bonus is still to be paid.
void requestPermission();
// The post the social network is asked to publish once logged in.
services::ShareInfo shareInfo();
// The login answered: shares the record.
void share();
// A share reported successful: pays the bonus into the balance once per installation (true
// when it was paid now) and logs out. A second report finds the flag cleared and pays nothing.
bool claim();

}  // namespace sharebonus
