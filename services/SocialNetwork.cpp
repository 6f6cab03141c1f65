// The desktop stand-in for the social network: asking for publish permission shows a
// confirm card; SHARE logs in, CANCEL cancels; a share by a logged-in player succeeds at the
// next frame.
#include "services/SocialNetwork.h"

#include "engine/base/Log.h"
#include "services/ServiceCard.h"
#include "services/ServicesConfig.h"

using namespace engine;

namespace services {

namespace {

class ShareCard;

struct SocialState {
    SocialListener* listener = nullptr;  // not owned; cleared by the listener's destructor
    ShareCard* card = nullptr;           // the card on screen, a child of the running scene
    bool loggedIn = false;
};
SocialState s_social;

class ShareCard : public ServiceCard {
public:
    static ShareCard* create(const std::vector<std::string>& permissions) {
        return engine::createAutoreleasedWith<ShareCard>(&ShareCard::initShare, permissions);
    }

    ~ShareCard() override {
        if (s_social.card == this) s_social.card = nullptr;
    }

    void onExit() override {
        if (s_social.card == this) s_social.card = nullptr;
        ServiceCard::onExit();
    }

private:
    bool initShare(const std::vector<std::string>& permissions) {
        if (!initCard("SHARE VELMORA?")) return false;
        std::string asked;
        for (const auto& p : permissions) asked += (asked.empty() ? "" : ", ") + p;
        _permissions = asked;
        const Size size = getContentSize();
        addText("Post a link to Velmora on your page", 16, Vec2(size.width / 2, size.height - 100));
        addText(SocialNetwork::shareLink(), 12, Vec2(size.width / 2, size.height - 124));
        // CANCEL first: when the button images are missing, a tap anywhere cancels.
        addButton("CANCEL", Vec2(size.width / 2 + 80, 80), [this] { answer(false); });
        addButton("SHARE", Vec2(size.width / 2 - 80, 80), [this] { answer(true); });
        return true;
    }

    void answer(bool share) {
        if (_answered) return;
        _answered = true;
        s_social.card = nullptr;
        dismiss();
        if (share) s_social.loggedIn = true;
        SocialListener* listener = SocialNetwork::getListener();
        if (!listener) return;
        if (share)
            listener->onLogin(true, "logged in with " + _permissions);
        else
            listener->onSharedCancel();
    }

    std::string _permissions;
    bool _answered = false;
};

}  // namespace

SocialListener::~SocialListener() {
    if (s_social.listener == this) s_social.listener = nullptr;
}

void SocialNetwork::init() { config(); }

void SocialNetwork::setListener(SocialListener* listener) { s_social.listener = listener; }

SocialListener* SocialNetwork::getListener() { return s_social.listener; }

void SocialNetwork::requestPublishPermissions(const std::vector<std::string>& permissions) {
    if (s_social.card) return;  // the player is already being asked
    ShareCard* card = ShareCard::create(permissions);
    if (!card || !card->showOnRunningScene()) return;
    s_social.card = card;
}

void SocialNetwork::share(const ShareInfo& info) {
    const std::string link = info.link;
    const bool loggedIn = s_social.loggedIn;
    bool queued = runNextFrame([link, loggedIn] {
        SocialListener* listener = SocialNetwork::getListener();
        if (!listener) return;
        if (loggedIn)
            listener->onSharedSuccess("shared " + link);
        else
            listener->onSharedFailed("not logged in");
    });
    if (!queued) log("social: share with no running scene; nothing is sent");
}

void SocialNetwork::logout() { s_social.loggedIn = false; }

bool SocialNetwork::isLoggedIn() { return s_social.loggedIn; }

bool SocialNetwork::isAsking() { return s_social.card != nullptr; }

const std::string& SocialNetwork::shareLink() { return config().shareLink; }

const std::string& SocialNetwork::shareImage() { return config().shareImage; }

}  // namespace services
