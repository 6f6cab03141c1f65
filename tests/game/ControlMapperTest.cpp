// The key mapper on the engine's own key and controller events (as the browser's backend gives
// them), and the controls it writes: what the car reads, when held keys count, the pause key.
#include <gtest/gtest.h>

#include "ControlMapper.h"
#include "Controls.h"
#include "engine/engine.h"
#include "support/Headless.h"

namespace {

using engine::Key;
using engine::KeyEvent;

// Each test makes its own mapper as a local, so the mapper is gone before TearDown stops the
// engine, while the controls it writes to belong to the fixture and outlive it.
class ControlMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        controls.reset();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        // One frame lets the first scene take over, so no scene change is pending when a test
        // sends its first key.
        testsupport::runFrames(1);
        controls.setPauseHandler([this] { ++pauses; }, this);
    }
    void TearDown() override { testsupport::stopHeadless(); }
    // Dispatches at once, with no frame in between, so a check on the next line already sees the
    // effect.
    void key(Key k, bool down, bool repeat = false) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(KeyEvent{k, down, repeat});
    }
    Controls controls;
    int pauses = 0;
};

TEST_F(ControlMapperTest, KeysHoldTheirPedalUntilEveryKeyOnItIsLetGo) {
    ControlMapper mapper(controls);
    const struct { Key key; bool accel; } keys[] = {
        {Key::Right, true}, {Key::D, true}, {Key::Up, true}, {Key::Left, false}, {Key::A, false}, {Key::Down, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.key));
        key(k.key, true);
        EXPECT_EQ(controls.accelerating(), k.accel);
        EXPECT_EQ(controls.reversing(), !k.accel);
        key(k.key, true, true);  // the key's auto-repeat changes nothing
        key(k.key, false);
        EXPECT_FALSE(controls.accelerating() || controls.reversing());
    }
    // Right and D share a pedal and overlap here: letting go of the first must not clear what the
    // second still holds.
    key(Key::Right, true);
    key(Key::D, true);
    key(Key::Right, false);
    EXPECT_TRUE(controls.accelerating()) << "D still holds it";
    key(Key::D, false);
    EXPECT_FALSE(controls.accelerating());
}

TEST_F(ControlMapperTest, PauseKeysPressOncePerPressAndNotDuringASceneChange) {
    ControlMapper mapper(controls);
    key(Key::P, true);
    key(Key::P, true, true);
    key(Key::P, false);
    key(Key::Escape, true);
    // P and Escape give one press each; the repeat and the release of P add nothing, hence 2.
    EXPECT_EQ(pauses, 2);
    // The change stays due because no frame runs before the next key.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    key(Key::P, true);
    EXPECT_EQ(pauses, 2) << "a scene on its way in takes no input";
}

TEST_F(ControlMapperTest, TheGhostKeyPressesItsButtonOncePerPress) {
    ControlMapper mapper(controls);
    int ghostPresses = 0;
    // The handler refers to a local of this test, so it must be removed, under the same this,
    // before the test ends.
    controls.setButtonHandler(Controls::Button::Ghost, [&ghostPresses] { ++ghostPresses; }, this);
    key(Key::G, true);
    key(Key::G, true, true);
    key(Key::G, false);
    EXPECT_EQ(ghostPresses, 1);
    EXPECT_EQ(pauses, 0);
    controls.removeButtonHandler(Controls::Button::Ghost, this);
    key(Key::G, true);
    EXPECT_EQ(ghostPresses, 1);
}

TEST_F(ControlMapperTest, HeldKeysCountOnlyWhileTheRunningSceneTakesInputAndAddToTouches) {
    ControlMapper mapper(controls);
    key(Key::Left, true);
    EXPECT_TRUE(controls.reversing());
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    EXPECT_FALSE(controls.reversing()) << "held, but a scene change is due";
    // held() gives the keys as they are down, without the scene check that reversing() applies.
    EXPECT_TRUE(controls.held().reverse);
    controls.setTouched(Controls::Pedals{true, false});
    EXPECT_TRUE(controls.accelerating()) << "touches count at all times";
    // The frame completes the scene change. Left was never let go, so reversing returns without a
    // new key event.
    testsupport::runFrames(1);
    EXPECT_TRUE(controls.reversing());
    EXPECT_TRUE(controls.accelerating());
}

TEST_F(ControlMapperTest, ControllerButtonsTriggersAndRemovalAndTheMapperLettingGo) {
    using engine::PadEvent;
    using engine::PadPart;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    {
        // The inner block ends the mapper's life while the controls live on, so the checks after
        // it see what its destruction leaves behind.
        ControlMapper mapper(controls);
        PadEvent a;
        a.pad = 4;
        a.part = PadPart::ButtonA;
        a.down = true;
        dispatcher->dispatchPad(a);
        EXPECT_TRUE(controls.accelerating());
        PadEvent trigger;
        trigger.kind = PadEvent::Kind::Trigger;
        trigger.pad = 4;
        trigger.part = PadPart::TriggerLeft;
        trigger.travel = ControlMapper::kTriggerPress + 1;
        dispatcher->dispatchPad(trigger);
        EXPECT_TRUE(controls.reversing());
        // Pressing took kTriggerPress + 1, yet a travel of exactly kTriggerRelease must not let
        // go.
        trigger.travel = ControlMapper::kTriggerRelease;  // between the two thresholds: still held
        dispatcher->dispatchPad(trigger);
        EXPECT_TRUE(controls.reversing());
        PadEvent start;
        start.pad = 4;
        start.part = PadPart::ButtonStart;
        start.down = true;
        dispatcher->dispatchPad(start);
        EXPECT_EQ(pauses, 1);
        // Neither A nor the trigger has been let go, so the removal alone must clear both pedals;
        // it names pad 4, as their events did.
        PadEvent removed;
        removed.kind = PadEvent::Kind::Removed;
        removed.pad = 4;
        dispatcher->dispatchPad(removed);
        EXPECT_FALSE(controls.accelerating() || controls.reversing());

        // Right is deliberately left down when the block ends.
        key(Key::Right, true);
        EXPECT_TRUE(controls.accelerating());
    }
    EXPECT_FALSE(controls.accelerating()) << "a mapper that goes lets go of what it held";
    key(Key::Left, true);
    EXPECT_FALSE(controls.reversing()) << "and of the keys";
}

}  // namespace
