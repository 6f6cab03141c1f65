#pragma once
// The rewarded-video service the game calls: initialise, set the one listener, show a video
// for a zone, and the callbacks it answers with. Every callback arrives on the main thread,
// during the frame loop. A listener that is destroyed unregisters itself, so no callback ever
// reaches a destroyed scene.
#include <string>
#include <map>

namespace services {

struct AdInfo {
    std::string zone;  // the zone the video was shown for
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener();
    virtual void onAdsAvailabilityChange(const AdInfo& info, bool available) {}
    virtual void onVideoStarted(const AdInfo& info) {}
    virtual void onVideoFinished(const AdInfo& info) {}
    virtual void onReward(const AdInfo& info, const std::string& currencyName, int amount, bool success) {}
};

class RewardedVideo {
public:
    static void init();
    static void setListener(RewardedVideoListener* listener);  // the last one set wins
    static RewardedVideoListener* getListener();
    // "v4vc", "car", "terrain". The desktop stand-in puts a card with a countdown over the
    // running scene; closing it calls onVideoStarted (already at the card's first frame),
    // onVideoFinished and onReward with the zone's reward from services.conf. In "no fill"
    // mode, for a zone without a reward, or while a card is up, nothing is shown or delivered.
    static void show(const std::string& zone);
    static bool isShowing();  // a video card is on screen
};

}  // namespace services
