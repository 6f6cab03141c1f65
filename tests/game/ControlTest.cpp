/*
 * Sends touches through the view, as the platform would, and checks which pedals the Control
 * reports as held and which pictures it shows. The control sits in a running scene, and a frame is
 * run after each event before anything is read. An event that begins or moves touches sets both
 * pedals from the touches it carries, an ending releases both, and a cancellation leaves them
 * alone.
 */
#include <gtest/gtest.h>

#include "Control.h"
#include "support/Headless.h"

namespace {

using Code = engine::EventTouch::EventCode;
// The centres of the two pedals, and a point that lies on neither.
const engine::Vec2 kAccel(400, 40);
const engine::Vec2 kReverse(80, 40);
const engine::Vec2 kElsewhere(240, 200);

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        engine::Scene* scene = engine::Scene::create();
        control = Control::create();
        // Fatal, because the lines below use the pointer straight away.
        ASSERT_NE(control, nullptr);
        scene->addChild(control, 1000);
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopHeadless(); }

    // Delivers all the given touches as a single event. Each is a finger id with its position, and
    // it matters whether two fingers come in one call or in two, since an event looks only at its
    // own touches.
    void send(Code code, const std::vector<std::pair<intptr_t, engine::Vec2>>& touches) {
        testsupport::view()->touchesPhase(static_cast<int>(code), touches);
        testsupport::runFrames(1);
    }
    // Checks state and pictures together: each pedal must show exactly one of its two pictures, so
    // a flag that changes without its picture fails here.
    void expectPedals(bool accelerating, bool reversing) {
        EXPECT_EQ(control->isAccelerating(), accelerating);
        EXPECT_EQ(control->isReversing(), reversing);
        // the pressed picture shows exactly while the pedal is held
        EXPECT_EQ(control->getAccelPedalDown()->isVisible(), accelerating);
        EXPECT_EQ(control->getAccelPedal()->isVisible(), !accelerating);
        EXPECT_EQ(control->getReversePedalDown()->isVisible(), reversing);
        EXPECT_EQ(control->getReversePedal()->isVisible(), !reversing);
    }

    Control* control = nullptr;
};

TEST_F(ControlTest, StartsReleasedWithThePedalsInTheirCorners) {
    expectPedals(false, false);
    EXPECT_EQ(control->getReversePedal()->getPosition(), kReverse);
    EXPECT_EQ(control->getAccelPedal()->getPosition(), kAccel);
    // The held picture lies exactly over the released one, so swapping them does not make the
    // pedal jump.
    EXPECT_EQ(control->getAccelPedalDown()->getPosition(), kAccel);
    EXPECT_FLOAT_EQ(control->getAccelPedal()->getScale(), 0.35f);
}

// Both pedals are the same two pictures in different places; each carries its own direction
// mark, centred on it above both pictures so it shows released and held, and the marks do not
// take touches of their own.
TEST_F(ControlTest, BothPedalsShareTheirPicturesAndEachWearsItsMark) {
    ASSERT_NE(control->getAccelPedal()->getTexture(), nullptr);
    // Equal texture pointers mean the pictures are shared and not loaded as separate copies.
    EXPECT_EQ(control->getReversePedal()->getTexture(), control->getAccelPedal()->getTexture());
    EXPECT_EQ(control->getReversePedalDown()->getTexture(), control->getAccelPedalDown()->getTexture());
    EXPECT_NE(control->getAccelPedal()->getTexture(), control->getAccelPedalDown()->getTexture());

    const std::vector<engine::Node*>& children = control->getChildren();
    const engine::Node* const pedals[] = {control->getReversePedal(), control->getReversePedalDown(),
                                          control->getAccelPedal(), control->getAccelPedalDown()};
    // Fatal, so that the loop below cannot index past the end. More children may follow, such as
    // the marks.
    ASSERT_GE(children.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(children[i], pedals[i]) << "child " << i;

    for (auto [mark, pedal] : {std::pair{control->getAccelMark(), control->getAccelPedal()},
                               std::pair{control->getReverseMark(), control->getReversePedal()}}) {
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getParent(), control);
        EXPECT_EQ(mark->getPosition(), pedal->getPosition());
        EXPECT_FLOAT_EQ(mark->getScale(), pedal->getScale());
        // The higher z order puts the mark in front of the pedal, so the picture does not cover
        // it.
        EXPECT_GT(mark->getLocalZOrder(), pedal->getLocalZOrder());
        EXPECT_TRUE(pedal->getBoundingBox().containsPoint(mark->getBoundingBox().origin)) << "the mark lies on its pedal";
    }
    EXPECT_NE(control->getAccelMark()->getTexture(), control->getReverseMark()->getTexture());

    // holding a pedal keeps its mark on show; a touch on the mark is a touch on the pedal
    send(Code::BEGAN, {{1, kAccel}});
    expectPedals(true, false);
    EXPECT_TRUE(control->getAccelMark()->isVisible());
    send(Code::MOVED, {{1, kReverse}});
    expectPedals(false, true);
    EXPECT_TRUE(control->getReverseMark()->isVisible());
    // The accelerator is released by now, and its mark has to stay visible in that state too.
    EXPECT_TRUE(control->getAccelMark()->isVisible());
}

// Plays one continuous sequence on a single control, so each step starts from the state the
// previous one left. The control keeps no memory per finger: in the second step finger 1 is still
// down, but the event carries only finger 2, so the accelerator is released.
TEST_F(ControlTest, EachEventDecidesBothPedalsFromItsOwnTouches) {
    struct Step {
        const char* what;
        Code code;
        std::vector<std::pair<intptr_t, engine::Vec2>> touches;
        bool accelerating, reversing;
    };
    // Each row gives the event, its touches and the expected accelerator and reverse states. The
    // cancelled row expects the same states as the row before it, and the two ENDED rows expect
    // both pedals released even though the lifted finger was on one.
    const std::vector<Step> steps = {
        {"finger 1 on the accelerator", Code::BEGAN, {{1, kAccel}}, true, false},
        {"finger 2 on the reverse pedal releases the accelerator", Code::BEGAN, {{2, kReverse}}, false, true},
        {"a move carrying both holds both", Code::MOVED, {{1, kAccel}, {2, kReverse}}, true, true},
        {"lifting one finger releases both", Code::ENDED, {{2, kReverse}}, false, false},
        {"the finger left on the accelerator counts again once it moves", Code::MOVED, {{1, kAccel + engine::Vec2(3, 2)}}, true, false},
        {"sliding across onto the reverse pedal switches", Code::MOVED, {{1, kReverse}}, false, true},
        {"a cancelled touch changes nothing", Code::CANCELLED, {{1, kReverse}}, false, true},
        {"a new finger on the accelerator", Code::BEGAN, {{3, kAccel}}, true, false},
        {"sliding off both releases both", Code::MOVED, {{3, kElsewhere}}, false, false},
        {"sliding back on", Code::MOVED, {{3, kAccel}}, true, false},
        {"ending on a pedal releases it", Code::ENDED, {{3, kAccel}}, false, false},
        {"another finger on the accelerator", Code::BEGAN, {{4, kAccel}}, true, false},
        {"a new touch outside both releases both", Code::BEGAN, {{5, kElsewhere}}, false, false},
    };
    for (const Step& step : steps) {
        // Names the step in any failure message, since all rows share the same checks.
        SCOPED_TRACE(step.what);
        send(step.code, step.touches);
        expectPedals(step.accelerating, step.reversing);
    }
}

// Hiding the released picture must not take its touch area away, or a held pedal would let go at
// the first small movement of the finger.
TEST_F(ControlTest, TheTouchAreaIsTheReleasedPictureAlsoWhileItIsHidden) {
    engine::Rect area = control->getAccelPedal()->getBoundingBox();
    ASSERT_GT(area.size.width, 0);
    // Half a point inside the top right corner, to show that the area is the full rectangle. The
    // second point is one past the right edge at mid height.
    engine::Vec2 corner(area.getMaxX() - 0.5f, area.getMaxY() - 0.5f);
    engine::Vec2 outside(area.getMaxX() + 1.0f, area.getMidY());
    send(Code::BEGAN, {{1, corner}});
    expectPedals(true, false);  // the released picture is hidden now
    // The same point again, now that the released picture is hidden: the pedal stays held only if
    // the hidden picture's box is still tested.
    send(Code::MOVED, {{1, corner}});
    expectPedals(true, false);
    send(Code::MOVED, {{1, outside}});
    expectPedals(false, false);
}

}  // namespace
