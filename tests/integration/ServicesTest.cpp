// The desktop stand-ins of the rewarded-video and social-network services, run headless in
// the real frame loop: the cards, their countdown, touch swallowing, what is delivered when,
// and that nothing ever reaches a listener that is gone (run under AddressSanitizer in CI).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Account.h"
#include "CarSpecification.h"
#include "engine/app/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "services/RewardedVideo.h"
#include "services/ServiceCard.h"
#include "services/ServicesConfig.h"
#include "services/SocialNetwork.h"
#include "support/Headless.h"

using namespace engine;
using namespace services;

namespace {

const Vec2 kClose(240, 56);
const Vec2 kShare(160, 80);
const Vec2 kCancel(320, 80);
const int kFramesPerSecond = 60;

uint64_t frameNow() { return Director::getInstance()->getTotalFrames(); }

// Records every callback with the frame it arrived in. Acts like the game's scenes: on login
// it shares at once, on share success it logs out.
class Recorder : public RewardedVideoListener, public SocialListener {
public:
    struct Call {
        std::string what;
        uint64_t frame;
        std::string detail;
        int amount = 0;
        bool success = false;
    };
    std::vector<Call> calls;

    void onVideoStarted(const AdInfo& info) override { calls.push_back({"started", frameNow(), info.zone}); }
    void onVideoFinished(const AdInfo& info) override { calls.push_back({"finished", frameNow(), info.zone}); }
    void onReward(const AdInfo& info, const std::string& currency, int amount, bool success) override {
        calls.push_back({"reward", frameNow(), info.zone + "/" + currency, amount, success});
    }
    void onLogin(bool success, const std::string&) override {
        calls.push_back({"login", frameNow(), "", 0, success});
        ShareInfo info;
        info.link = SocialNetwork::shareLink();
        info.title = "Velmora";
        info.text = "Best Game";
        info.image = SocialNetwork::shareImage();
        SocialNetwork::share(info);
    }
    void onSharedSuccess(const std::string& message) override {
        calls.push_back({"shared", frameNow(), message});
        SocialNetwork::logout();
    }
    void onSharedFailed(const std::string& message) override { calls.push_back({"failed", frameNow(), message}); }
    void onSharedCancel() override { calls.push_back({"cancel", frameNow(), ""}); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.what);
        return out;
    }
};

// A scene's layer that is its services' listener, as the game's menu scenes are.
class ListenerLayer : public Layer, public Recorder {
public:
    static int destroyed;
    static ListenerLayer* create() { return createAutoreleased<ListenerLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        RewardedVideo::setListener(this);
        SocialNetwork::setListener(this);
        return true;
    }
    ~ListenerLayer() override { ++destroyed; }
};
int ListenerLayer::destroyed = 0;

// Counts the touches that reach the scene under a card, through every kind of listener.
class TouchCounter : public Layer {
public:
    int oneByOne = 0, fixedPriority = 0, allAtOnce = 0;
    static TouchCounter* create() { return createAutoreleased<TouchCounter>(); }
    void onEnter() override {
        Layer::onEnter();
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        auto* single = EventListenerTouchOneByOne::create();
        single->onTouchBegan = [this](Touch*, Event*) { ++oneByOne; return true; };
        dispatcher->addEventListenerWithSceneGraphPriority(single, this);
        _fixed = EventListenerTouchOneByOne::create();
        _fixed->onTouchBegan = [this](Touch*, Event*) { ++fixedPriority; return true; };
        dispatcher->addEventListenerWithFixedPriority(_fixed, 1);
        auto* all = EventListenerTouchAllAtOnce::create();
        all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) { allAtOnce += int(touches.size()); };
        dispatcher->addEventListenerWithSceneGraphPriority(all, this);
    }
    void onExit() override {
        // A fixed-priority listener is not tied to a node: it goes when the counter goes.
        Director::getInstance()->getEventDispatcher()->removeEventListener(_fixed);
        Layer::onExit();
    }
    int total() const { return oneByOne + fixedPriority + allAtOnce; }

private:
    EventListenerTouchOneByOne* _fixed = nullptr;  // held by the dispatcher while registered
};

ServiceCard* cardOnScreen() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* card = dynamic_cast<ServiceCard*>(child)) return card;
    return nullptr;
}

int cardsOnScreen() {
    int n = 0;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) n += dynamic_cast<ServiceCard*>(child) != nullptr;
    return n;
}

bool cardShowsText(const std::string& text) {
    ServiceCard* card = cardOnScreen();
    if (!card) return false;
    for (Node* child : card->getChildren())
        if (auto* label = dynamic_cast<Label*>(child); label && label->isVisible() && label->getString() == text)
            return true;
    return false;
}

bool closeButtonShown() {
    ServiceCard* card = cardOnScreen();
    if (!card || card->getMenu()->getChildren().empty()) return false;
    return card->getMenu()->getChildren()[0]->isVisible();
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dataDir = testsupport::startHeadless();
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        RewardedVideo::setListener(nullptr);
        SocialNetwork::setListener(nullptr);
        SocialNetwork::logout();
    }
    void TearDown() override {
        RewardedVideo::setListener(nullptr);
        SocialNetwork::setListener(nullptr);
        testsupport::stopHeadless();
    }
    void writeConf(const std::string& text) {
        std::ofstream(_dataDir + "/services.conf") << text;
        reloadConfig();
    }
    // A running scene with the touch counter under everything; returns the counter.
    TouchCounter* runScene() {
        Scene* scene = Scene::create();
        TouchCounter* counter = TouchCounter::create();
        scene->addChild(counter);
        Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(1);
        return counter;
    }
    std::string _dataDir;
};

TEST_F(ServicesTest, VideoCardCountsDownSwallowsTouchesAndPaysOnClose) {
    TouchCounter* under = runScene();
    Recorder recorder;
    RewardedVideo::init();
    RewardedVideo::setListener(&recorder);

    RewardedVideo::show("v4vc");
    ASSERT_TRUE(RewardedVideo::isShowing());
    ASSERT_NE(cardOnScreen(), nullptr);
    EXPECT_EQ(cardOnScreen()->getLocalZOrder(), ServiceCard::kZOrder);
    const uint64_t shownAt = frameNow();
    EXPECT_TRUE(recorder.calls.empty());  // nothing inside show() itself

    testsupport::runFrames(1);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{"started"});
    EXPECT_EQ(recorder.calls[0].detail, "v4vc");

    // Three seconds of frames, counted by the frame loop: 180 at 60 per second.
    testsupport::runFrames(kFramesPerSecond);  // one second in
    EXPECT_TRUE(cardShowsText("2"));
    testsupport::tap(kClose);  // the close button is not there yet: nothing happens
    testsupport::tap(Vec2(20, 300));
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"started"});
    testsupport::runFrames(int(3 * kFramesPerSecond - (frameNow() - shownAt)) - 1);
    EXPECT_FALSE(closeButtonShown());
    testsupport::runFrames(1);
    EXPECT_TRUE(closeButtonShown());
    EXPECT_EQ(frameNow() - shownAt, uint64_t(3 * kFramesPerSecond));

    testsupport::tap(kClose);
    ASSERT_EQ(recorder.names(), (std::vector<std::string>{"started", "finished", "reward"}));
    const auto& reward = recorder.calls[2];
    EXPECT_EQ(reward.detail, "v4vc/Coins");
    EXPECT_EQ(reward.amount, 500);
    EXPECT_TRUE(reward.success);
    EXPECT_EQ(under->total(), 0);  // the card swallowed every touch

    testsupport::runFrames(1);
    EXPECT_FALSE(RewardedVideo::isShowing());
    EXPECT_EQ(cardOnScreen(), nullptr);
    testsupport::tap(kClose);  // with the card gone the scene gets its touches again
    EXPECT_GT(under->oneByOne, 0);
    EXPECT_GT(under->allAtOnce + under->fixedPriority, 0);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(ServicesTest, EachZonePaysItsConfiguredReward) {
    writeConf("reward.v4vc = Coins 150\nreward.terrain = Terrain 2\ncountdown = 0\n");
    runScene();
    Recorder recorder;
    RewardedVideo::setListener(&recorder);
    struct Case { const char* zone; const char* expected; int amount; };
    const Case cases[] = {{"v4vc", "v4vc/Coins", 150}, {"car", "car/Vehicle", 1}, {"terrain", "terrain/Terrain", 2}};
    for (const auto& c : cases) {
        recorder.calls.clear();
        RewardedVideo::show(c.zone);
        testsupport::runFrames(1);
        EXPECT_TRUE(closeButtonShown()) << c.zone;  // countdown 0: closable at once
        testsupport::tap(kClose);
        ASSERT_EQ(recorder.names(), (std::vector<std::string>{"started", "finished", "reward"})) << c.zone;
        EXPECT_EQ(recorder.calls[2].detail, c.expected);
        EXPECT_EQ(recorder.calls[2].amount, c.amount);
        testsupport::runFrames(1);
    }
    // A zone nobody configured brings nothing.
    recorder.calls.clear();
    RewardedVideo::show("bonus");
    testsupport::runFrames(10);
    EXPECT_FALSE(RewardedVideo::isShowing());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ServicesTest, NoFillShowsNothingAndDeliversNothing) {
    writeConf("nofill = true\n");
    TouchCounter* under = runScene();
    Recorder recorder;
    RewardedVideo::setListener(&recorder);
    testing::internal::CaptureStderr();
    RewardedVideo::show("v4vc");
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("no fill"), std::string::npos) << logged;
    EXPECT_FALSE(RewardedVideo::isShowing());
    EXPECT_EQ(cardOnScreen(), nullptr);
    testsupport::runFrames(10 * kFramesPerSecond);
    testsupport::tap(kClose);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(under->oneByOne, 1);  // nothing covers the scene
}

TEST_F(ServicesTest, ASecondShowWhileACardIsUpIsIgnored) {
    writeConf("countdown = 1\n");
    runScene();
    Recorder recorder;
    RewardedVideo::setListener(&recorder);
    RewardedVideo::show("v4vc");
    testsupport::runFrames(10);
    RewardedVideo::show("v4vc");
    RewardedVideo::show("car");
    EXPECT_EQ(cardsOnScreen(), 1);
    testsupport::runFrames(kFramesPerSecond);
    testsupport::tap(kClose);
    testsupport::runFrames(kFramesPerSecond * 3);
    testsupport::tap(kClose);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"started", "finished", "reward"}));
    EXPECT_EQ(recorder.calls[2].detail, "v4vc/Coins");
}

TEST_F(ServicesTest, ACardWhoseSceneIsReplacedDeliversNothing) {
    writeConf("countdown = 1\n");
    runScene();
    Recorder recorder;
    RewardedVideo::setListener(&recorder);
    RewardedVideo::show("v4vc");
    testsupport::runFrames(kFramesPerSecond / 2);
    Director::getInstance()->replaceScene(Scene::create());
    testsupport::runFrames(3 * kFramesPerSecond);
    testsupport::tap(kClose);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"started"});
    EXPECT_FALSE(RewardedVideo::isShowing());

    // The next scene can show a video of its own.
    RewardedVideo::show("v4vc");
    EXPECT_TRUE(RewardedVideo::isShowing());
    testsupport::runFrames(kFramesPerSecond + 1);
    testsupport::tap(kClose);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"started", "started", "finished", "reward"}));
}

// With the guard missing, each delivery below would call into freed memory (AddressSanitizer
// reports a heap-use-after-free; without it the result is undefined).
TEST_F(ServicesTest, NoCallbackReachesADestroyedListener) {
    writeConf("countdown = 1\n");
    ListenerLayer::destroyed = 0;
    {
        // The scene that set itself as listener is replaced and freed.
        Scene* first = Scene::create();
        first->addChild(ListenerLayer::create());
        Director::getInstance()->runWithScene(first);
        testsupport::runFrames(2);
        ASSERT_NE(RewardedVideo::getListener(), nullptr);
        Director::getInstance()->replaceScene(Scene::create());
        testsupport::runFrames(2);
        ASSERT_EQ(ListenerLayer::destroyed, 1);
        EXPECT_EQ(RewardedVideo::getListener(), nullptr);
        EXPECT_EQ(SocialNetwork::getListener(), nullptr);
    }
    RewardedVideo::show("v4vc");
    testsupport::runFrames(kFramesPerSecond + 1);
    testsupport::tap(kClose);
    SocialNetwork::requestPublishPermissions({"publish_actions"});
    testsupport::tap(kShare);
    SocialNetwork::share(ShareInfo{});
    testsupport::runFrames(2);

    // A listener destroyed while the card is up and while a share answer is pending.
    auto* gone = new Recorder();
    RewardedVideo::setListener(gone);
    SocialNetwork::setListener(gone);
    RewardedVideo::show("car");
    testsupport::runFrames(10);
    SocialNetwork::share(ShareInfo{});
    delete gone;
    EXPECT_EQ(RewardedVideo::getListener(), nullptr);
    EXPECT_EQ(SocialNetwork::getListener(), nullptr);
    testsupport::runFrames(kFramesPerSecond);
    testsupport::tap(kClose);
    testsupport::runFrames(2);
    EXPECT_FALSE(RewardedVideo::isShowing());

    // A listener that is replaced stays untouched when it is destroyed later.
    Recorder kept, replaced;
    RewardedVideo::setListener(&replaced);
    RewardedVideo::setListener(&kept);
    { Recorder temporary; }
    EXPECT_EQ(RewardedVideo::getListener(), &kept);
}

TEST_F(ServicesTest, ShareConfirmedLogsInAndSucceedsAtTheNextFrame) {
    TouchCounter* under = runScene();
    Recorder recorder;
    SocialNetwork::init();
    SocialNetwork::setListener(&recorder);

    SocialNetwork::requestPublishPermissions({"publish_actions"});
    ASSERT_TRUE(SocialNetwork::isAsking());
    EXPECT_EQ(cardOnScreen()->getTitle()->getString(), "SHARE VELMORA?");
    SocialNetwork::requestPublishPermissions({"publish_actions"});
    EXPECT_EQ(cardsOnScreen(), 1);
    EXPECT_TRUE(recorder.calls.empty());

    testsupport::tap(Vec2(240, 300));  // not on a button: swallowed, nothing happens
    EXPECT_TRUE(recorder.calls.empty());
    testsupport::tap(kShare);
    ASSERT_EQ(recorder.names(), std::vector<std::string>{"login"});
    EXPECT_TRUE(recorder.calls[0].success);
    // The game shares from its login callback; the answer comes one frame later.
    testsupport::runFrames(1);
    ASSERT_EQ(recorder.names(), (std::vector<std::string>{"login", "shared"}));
    EXPECT_EQ(recorder.calls[1].frame, recorder.calls[0].frame + 1);
    EXPECT_NE(recorder.calls[1].detail.find(SocialNetwork::shareLink()), std::string::npos);
    EXPECT_FALSE(SocialNetwork::isLoggedIn());  // the game logged out on success
    EXPECT_FALSE(SocialNetwork::isAsking());
    EXPECT_EQ(under->total(), 0);
}

TEST_F(ServicesTest, ShareCancelledOrWithoutLoginPaysNothing) {
    runScene();
    Recorder recorder;
    SocialNetwork::setListener(&recorder);
    SocialNetwork::requestPublishPermissions({"publish_actions"});
    testsupport::tap(kCancel);
    testsupport::runFrames(5);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"cancel"});
    EXPECT_FALSE(SocialNetwork::isLoggedIn());

    SocialNetwork::share(ShareInfo{});
    testsupport::runFrames(2);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"cancel", "failed"}));
}

// The whole path in the game: the upgrade scene's watch button, the card over it, CLOSE, and
// the reward in the stored balance and on the scene's label.
TEST_F(ServicesTest, TheUpgradeScenesVideoButtonPaysThroughTheCard) {
    Director::getInstance()->runWithScene(CarSpecification::createScene());
    testsupport::runFrames(1);
    testsupport::tap(Vec2(186, 291));  // the watch button, at (176, 281) with anchor (0, 0)
    ASSERT_TRUE(RewardedVideo::isShowing());
    testsupport::runFrames(3 * kFramesPerSecond);
    EXPECT_EQ(Account().getNumberOfCoins(), 0);
    testsupport::tap(kClose);
    EXPECT_EQ(Account().getNumberOfCoins(), 500);
    EXPECT_FALSE(RewardedVideo::isShowing());
    bool labelShowsBalance = false;
    for (Node* layer : Director::getInstance()->getRunningScene()->getChildren())
        for (Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) labelShowsBalance = labelShowsBalance || label->getString() == "500";
    EXPECT_TRUE(labelShowsBalance);
}

TEST_F(ServicesTest, ShareLinksComeFromTheSettingsFile) {
    const std::string defaultLink = ServicesConfig::defaults().shareLink;
    EXPECT_EQ(SocialNetwork::shareLink(), defaultLink);
    EXPECT_EQ(SocialNetwork::shareImage(), ServicesConfig::defaults().shareImage);
    writeConf("share.link = https://example.org/game\nshare.image = https://example.org/game.png\n");
    EXPECT_EQ(SocialNetwork::shareLink(), "https://example.org/game");
    EXPECT_EQ(SocialNetwork::shareImage(), "https://example.org/game.png");
}

}  // namespace
