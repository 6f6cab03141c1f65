// Screens that have nothing left to change let the host stop drawing (the browser stops asking
// for animation frames): a menu once the kept-run note has gone, a race standing paused, also
// after keys were held and let go there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AppDelegate.h"
#include "Control.h"
#include "Controls.h"
#include "KeptRunNote.h"
#include "StoreKeys.h"
#include "engine/scene/FrameServices.h"
#include "game/RaceFixture.h"

namespace {

using engine::Director;

engine::Scheduler* scheduler() { return engine::FrameServices::current().getScheduler(); }

// Nothing of the node is due in the scheduler: no update, no keyed callback.
bool nothingScheduledFor(engine::Node* node) {
    return !scheduler()->isUpdateScheduled(node) && !scheduler()->isScheduled(KeptRunNote::kHideKey, node);
}

double secondsToTimer() {
    double seconds = -1;
    return Director::getInstance()->isAtRest(&seconds) ? seconds : -1;
}

// The first menu after a start that kept a run: the note shows for its six seconds and goes at
// the same frame as it always did; meanwhile the menu rests until then, and afterwards for good.
TEST(RestingScreens, AMenuRestsWhileTheKeptRunNoteShowsAndForGoodOnceItHasGone) {
    testsupport::startHeadless();
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::pendingRun(), 1);
    store->setIntegerForKey(storekeys::pendingRunCoins(), 40);
    store->setIntegerForKey(storekeys::pendingRunTerrain(), 0);
    store->setIntegerForKey(storekeys::pendingRunDistance(), 12);
    store->flush();
    engine::SettingsStore::destroyInstance();
    testing::internal::CaptureStderr();
    AppDelegate app;
    ASSERT_EQ(app.run(120), 0);
    testing::internal::GetCapturedStderr();
    KeptRunNote* note = nullptr;
    for (engine::Node* node : Director::getInstance()->getRunningScene()->getChildren())
        if (auto* n = dynamic_cast<KeptRunNote*>(node)) note = n;
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());

    // 120 frames are gone of the 360 it shows for (six seconds of 1/60 s frames).
    const double toTimer = secondsToTimer();
    EXPECT_NEAR(toTimer, KeptRunNote::kShownSeconds - 120.0 / 60, 1e-3) << "the menu rests until the note goes";
    testsupport::runFrames(239);
    EXPECT_TRUE(note->isVisible()) << "still shown in its 360th frame's predecessor";
    testsupport::runFrames(1);
    EXPECT_FALSE(note->isVisible()) << "gone with the 360th frame";
    EXPECT_TRUE(nothingScheduledFor(note));
    testsupport::runFrames(2);
    EXPECT_EQ(secondsToTimer(), INFINITY) << "nothing on the menu is due any more";
    testsupport::stopHeadless();
}

// A paused race has nothing that moves: the pedals follow the keys when they change, not every
// frame. Keys pressed and let go while paused show on the pedals, and the race rests again.
TEST(RestingScreens, APausedRaceRestsAndItsPedalsStillFollowTheKeys) {
    testsupport::startHeadless();
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    Control* pedals = race->getControl();
    testsupport::runFrames(120);
    race->getHud()->pauseGame(nullptr);
    testsupport::runFrames(120);
    ASSERT_TRUE(race->isPaused());
    EXPECT_TRUE(nothingScheduledFor(pedals));
    EXPECT_GT(secondsToTimer(), 0) << "a paused race rests";

    Controls::shared().setHeld(Controls::Pedals{true, false});
    EXPECT_LT(secondsToTimer(), 0) << "a key held: the pedal is to be shown pressed";
    testsupport::runFrames(1);
    EXPECT_TRUE(pedals->getAccelPedalDown()->isVisible());
    EXPECT_FALSE(pedals->getAccelPedal()->isVisible());
    EXPECT_FALSE(pedals->getReversePedalDown()->isVisible());

    Controls::shared().setHeld(Controls::Pedals{});
    testsupport::runFrames(1);
    EXPECT_FALSE(pedals->getAccelPedalDown()->isVisible());
    EXPECT_TRUE(pedals->getAccelPedal()->isVisible());
    testsupport::runFrames(1);
    EXPECT_TRUE(nothingScheduledFor(pedals));
    EXPECT_GT(secondsToTimer(), 0) << "at rest again once the key is let go";
    testsupport::stopHeadless();
}

// Fingers and keys on the same pedals: a pedal shows pressed while either holds it, each step
// in the frame it comes, and once both let go the layer runs nothing more.
TEST(RestingScreens, FingersAndKeysCombineOnThePedalPictures) {
    using Code = engine::EventTouch::EventCode;
    testsupport::startHeadless();
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    Control* pedals = race->getControl();
    const engine::Vec2 accel = pedals->getAccelPedal()->getPosition();
    const engine::Vec2 reverse = pedals->getReversePedal()->getPosition();
    struct Step {
        const char* what;
        int touch;  // -1 none, else the event's code
        std::vector<std::pair<intptr_t, engine::Vec2>> fingers;
        int keys;  // -1 unchanged, else bit 1 accelerate, bit 2 reverse
        bool accelShown, reverseShown;
    };
    const int kNone = -1, kBegan = int(Code::BEGAN), kEnded = int(Code::ENDED);
    const std::vector<Step> steps = {
        {"a key on the accelerator", kNone, {}, 1, true, false},
        {"and a finger on it", kBegan, {{1, accel}}, -1, true, false},
        {"the key let go: the finger holds it", kNone, {}, 0, true, false},
        {"the finger lifted", kEnded, {{1, accel}}, -1, false, false},
        {"a finger on reverse, a key on the accelerator", kBegan, {{2, reverse}}, 1, true, true},
        {"the finger lifted: the key holds the accelerator", kEnded, {{2, reverse}}, -1, true, false},
        {"a key on reverse too", kNone, {}, 3, true, true},
        {"both keys let go", kNone, {}, 0, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.touch != kNone) testsupport::view()->touchesPhase(step.touch, step.fingers);
        if (step.keys >= 0) Controls::shared().setHeld(Controls::Pedals{(step.keys & 1) != 0, (step.keys & 2) != 0});
        testsupport::runFrames(1);
        EXPECT_EQ(pedals->getAccelPedalDown()->isVisible(), step.accelShown);
        EXPECT_EQ(pedals->getAccelPedal()->isVisible(), !step.accelShown);
        EXPECT_EQ(pedals->getReversePedalDown()->isVisible(), step.reverseShown);
        EXPECT_EQ(pedals->getReversePedal()->isVisible(), !step.reverseShown);
        EXPECT_EQ(Controls::shared().accelerating(), step.accelShown);
        EXPECT_EQ(Controls::shared().reversing(), step.reverseShown);
    }
    testsupport::runFrames(1);
    EXPECT_TRUE(nothingScheduledFor(pedals));
    testsupport::stopHeadless();
}

}  // namespace
