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
    static void show(const std::string& zone);                 // "v4vc", "car", "terrain"
};

}  // namespace services
