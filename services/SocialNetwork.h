#pragma once
// The social-network service the game calls: initialise, set the listener, ask for publish
// permission (which logs the player in and answers with onLogin), share a post, log out.
// Callbacks arrive on the main thread; a destroyed listener unregisters itself.
#include <string>
#include <vector>

namespace services {

struct ShareInfo {
    int kind = 1;
    std::string link, title, text, image;
};

class SocialListener {
public:
    virtual ~SocialListener();
    virtual void onLogin(bool success, const std::string& message) {}
    virtual void onPermission(bool granted, const std::string& message) {}
    virtual void onAPI(const std::string& key, const std::string& json) {}
    virtual void onSharedSuccess(const std::string& message) {}
    virtual void onSharedFailed(const std::string& message) {}
    virtual void onSharedCancel() {}
    virtual void onFetchFriends(bool ok, const std::string& message) {}
    virtual void onRequestInvitableFriends(const std::string& json) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool result, const std::string& message) {}
    virtual void onInviteFriendsResult(bool result, const std::string& message) {}
    virtual void onGetUserInfo(const std::string& json) {}
};

class SocialNetwork {
public:
    static void init();
    static void setListener(SocialListener* listener);
    static SocialListener* getListener();
    // The desktop stand-in asks the player in a card "SHARE VELMORA?": SHARE logs in and
    // answers onLogin(true, ...), CANCEL answers onSharedCancel(). A second request while the
    // card is up is ignored.
    static void requestPublishPermissions(const std::vector<std::string>& permissions);
    // Answers at the next frame: onSharedSuccess when logged in, else onSharedFailed.
    static void share(const ShareInfo& info);
    static void logout();
    static bool isLoggedIn();
    static bool isAsking();  // the confirm card is on screen

    // The store-page link and the share image link the game posts (share.link and share.image
    // in services.conf, with defaults).
    static const std::string& shareLink();
    static const std::string& shareImage();
};

}  // namespace services
