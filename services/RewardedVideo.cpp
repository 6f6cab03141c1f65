// The desktop stand-in for the rewarded-video service: a full-screen card with a countdown,
// then a CLOSE button; closing it pays the zone's configured reward.
#include "services/RewardedVideo.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "services/ServiceCard.h"
#include "services/ServicesConfig.h"

using namespace engine;

namespace services {

namespace {

class VideoCard;

struct VideoState {
    RewardedVideoListener* listener = nullptr;  // not owned; cleared by the listener's destructor
    VideoCard* card = nullptr;                  // the card on screen, a child of the running scene
};
VideoState s_video;

class VideoCard : public ServiceCard {
public:
    static VideoCard* create(const std::string& zone, const VideoReward& reward, int countdown) {
        return engine::createAutoreleasedWith<VideoCard>(&VideoCard::initVideo, zone, reward, countdown);
    }

    ~VideoCard() override {
        if (s_video.card == this) s_video.card = nullptr;
    }

    void onEnter() override {
        ServiceCard::onEnter();
        scheduleUpdate();
    }

    void onExit() override {
        // Replaced with its scene before it was closed: the video was never watched.
        if (s_video.card == this) s_video.card = nullptr;
        ServiceCard::onExit();
    }

    void update(float dt) override {
        started();
        if (_remaining <= 0) return;
        _remaining -= dt;
        // A hair of tolerance so 180 steps of 1/60 s make exactly three seconds.
        if (_remaining <= 1e-4) {
            _remaining = 0;
            countdownEnded();
        } else if (_number) {
            _number->setString(std::to_string(static_cast<int>(std::ceil(_remaining - 1e-4))));
        }
    }

    bool isCountdownOver() const { return _remaining <= 0; }

private:
    bool initVideo(const std::string& zone, const VideoReward& reward, int countdown) {
        if (!initCard("REWARDED VIDEO")) return false;
        _zone = zone;
        _reward = reward;
        _remaining = countdown;
        const Size size = getContentSize();
        addText("Watch to earn " + std::to_string(reward.amount) + " " + reward.currency, 16,
                Vec2(size.width / 2, size.height - 86));
        _number = addText(std::to_string(countdown), 96, Vec2(size.width / 2, size.height / 2 + 4));
        _close = addButton("CLOSE", Vec2(size.width / 2, 56), [this] { closeTapped(); });
        if (_close) _close->setVisible(false);
        if (countdown <= 0) countdownEnded();
        return true;
    }

    void started() {
        if (_started) return;
        _started = true;
        if (RewardedVideoListener* listener = RewardedVideo::getListener()) listener->onVideoStarted(AdInfo{_zone});
    }

    void countdownEnded() {
        if (_number) _number->setVisible(false);
        if (_close) _close->setVisible(true);
    }

    void closeTapped() {
        if (!isCountdownOver() || _closed) return;
        _closed = true;
        started();
        s_video.card = nullptr;  // a show() from inside the callbacks may open a new card
        dismiss();
        const AdInfo info{_zone};
        // Looked up again before each call: a callback may change or destroy the listener.
        if (RewardedVideoListener* listener = RewardedVideo::getListener()) listener->onVideoFinished(info);
        if (RewardedVideoListener* listener = RewardedVideo::getListener())
            listener->onReward(info, _reward.currency, _reward.amount, true);
    }

    std::string _zone;
    VideoReward _reward;
    double _remaining = 0;
    bool _started = false;
    bool _closed = false;
    Label* _number = nullptr;        // children of the card
    MenuItemImage* _close = nullptr;
};

}  // namespace

RewardedVideoListener::~RewardedVideoListener() {
    if (s_video.listener == this) s_video.listener = nullptr;
}

void RewardedVideo::init() { config(); }

void RewardedVideo::setListener(RewardedVideoListener* listener) { s_video.listener = listener; }

RewardedVideoListener* RewardedVideo::getListener() { return s_video.listener; }

void RewardedVideo::show(const std::string& zone) {
    if (s_video.card) return;  // one video at a time
    const ServicesConfig& settings = config();
    if (settings.noFill) {
        log("rewarded video: no fill, nothing is shown for \"%s\"", zone.c_str());
        return;
    }
    auto reward = settings.rewards.find(zone);
    if (reward == settings.rewards.end()) {
        log("rewarded video: no reward is set for the zone \"%s\"; nothing is shown", zone.c_str());
        return;
    }
    VideoCard* card = VideoCard::create(zone, reward->second, settings.countdown);
    if (!card || !card->showOnRunningScene()) return;
    s_video.card = card;
}

bool RewardedVideo::isShowing() { return s_video.card != nullptr; }

}  // namespace services
