/*
 * Drives a menu with simulated touches and checks which items react. The fixture puts one empty
 * menu into a running scene whose frames advance only when a test asks. Item handlers append their
 * sender to a shared list, so its contents and order show what was activated. Tests either send a
 * whole tap or step through the touch phases one at a time, to look at the state between press and
 * release.
 */
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "support/SceneFrame.h"

using namespace engine;
using enginetest::CountedMenu;
using enginetest::makeItem;

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = frames.scene();
        menu = CountedMenu::create();
        scene->addChild(menu);
        frames.runFrames(1);
    }
    // Runs a frame after delivering the phase, so the effect can be checked on return. The same
    // leading 1 goes with every call, which makes successive calls the phases of one finger.
    void touch(int phase, const Vec2& at) {
        frames.touches(EventTouch::EventCode(phase), {{1, at}});
        frames.runFrames(1);
    }
    testsupport::SceneFrame frames;  // the running scene, its frames run by hand
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    // Compared by pointer, in order of activation; it is not cleared within a test, so later
    // checks count earlier taps too.
    std::vector<Ref*> senders;
};

constexpr int kBegan = int(EventTouch::EventCode::BEGAN);
constexpr int kMoved = int(EventTouch::EventCode::MOVED);
constexpr int kEnded = int(EventTouch::EventCode::ENDED);

}  // namespace

TEST_F(MenuTest, TapOnAnItemCallsItsHandlerWithItAsSenderAndSwallowsTheTouch) {
    MenuItem* play = makeItem(Vec2(100, 100), &senders);
    MenuItem* quit = makeItem(Vec2(300, 100), &senders);
    menu->addItem(play);
    menu->addItem(quit);
    int heardBehind = 0;
    auto* behind = EventListenerTouchAllAtOnce::create();
    behind->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++heardBehind; };
    // This listener counts only touches that the menu lets through, which makes swallowing
    // observable.
    frames.dispatcher()->addEventListenerWithFixedPriority(behind, 1);
    // With the menu at the origin, item positions and tap positions share the same coordinates.
    EXPECT_EQ(menu->getPosition(), Vec2::ZERO);

    frames.tap(Vec2(310, 95));
    EXPECT_EQ(senders, std::vector<Ref*>{quit});
    EXPECT_EQ(heardBehind, 0);
    frames.tap(Vec2(120, 110));  // the corner counts as inside
    EXPECT_EQ(senders, (std::vector<Ref*>{quit, play}));
    frames.tap(Vec2(200, 200));  // no item: the touch goes on to others
    EXPECT_EQ(senders.size(), 2u);
    EXPECT_EQ(heardBehind, 1);
}

TEST_F(MenuTest, HiddenOrDisabledItemsAndMenusNeverReact) {
    MenuItem* item = makeItem(Vec2(100, 100), &senders);
    menu->addItem(item);
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true: make it not react
    };
    const Case cases[] = {
        {"hidden item", [&](bool off) { item->setVisible(!off); }},
        {"disabled item", [&](bool off) { item->setEnabled(!off); }},
        {"disabled menu", [&](bool off) { menu->setEnabled(!off); }},
        {"hidden menu", [&](bool off) { menu->setVisible(!off); }},
        {"hidden scene", [&](bool off) { scene->setVisible(!off); }},
    };
    // Each case switches one thing off, taps, and restores it before the next, so a failure points
    // to that single switch.
    for (const Case& c : cases) {
        c.set(true);
        frames.tap(Vec2(100, 100));
        EXPECT_TRUE(senders.empty()) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        c.set(false);
    }
    // Proves that every switch was restored and that the item does react; without it the empty
    // list above could have another cause.
    frames.tap(Vec2(100, 100));
    EXPECT_EQ(senders.size(), 1u);

    // Disabled while the finger is down: no activation at the end.
    touch(kBegan, Vec2(100, 100));
    item->setEnabled(false);
    touch(kEnded, Vec2(100, 100));
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, PressedImageShowsWhileTheFingerIsOnTheItem) {
    MenuItemImage* button = MenuItemImage::create("arrow.png", "arrow_pressed.png",
                                                  [this](Ref* sender) { senders.push_back(sender); });
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getContentSize(), button->getNormalImage()->getContentSize());
    button->setPosition(200, 160);
    menu->addItem(button);
    const Size size = button->getContentSize();
    // The outside point is derived from the image size, so the test does not depend on the
    // dimensions of the picture.
    const Vec2 on(200, 160), off(200 + size.width, 160 + size.height);
    // Requires exactly the pressed image: showing both images, or neither, counts as not pressed.
    auto pressedShown = [&] {
        return button->getSelectedImage()->isVisible() && !button->getNormalImage()->isVisible();
    };
    EXPECT_FALSE(pressedShown());
    touch(kBegan, on);
    EXPECT_TRUE(pressedShown());
    touch(kMoved, off);
    EXPECT_FALSE(pressedShown());
    touch(kMoved, on);
    EXPECT_TRUE(pressedShown());
    touch(kMoved, off);
    touch(kEnded, off);  // released away from the button
    EXPECT_FALSE(pressedShown());
    EXPECT_TRUE(senders.empty());

    // Leaving and returning before the release still activates. The single entry expected below
    // also confirms that the earlier release outside added nothing.
    touch(kBegan, on);
    touch(kMoved, off);
    touch(kMoved, on);
    touch(kEnded, on);
    EXPECT_FALSE(pressedShown());
    EXPECT_EQ(senders, std::vector<Ref*>{button});
}

TEST_F(MenuTest, MenuListensOnlyWhileInTheRunningScene) {
    EventDispatcher* dispatcher = frames.dispatcher();
    const size_t withMenu = dispatcher->getListenerCount();
    // Removal gives up the scene's reference, so the test holds its own until the menu has been
    // added back.
    menu->retain();
    menu->removeFromParent();
    // Counts are relative to the starting one, so other listeners in the dispatcher do not matter.
    EXPECT_EQ(dispatcher->getListenerCount(), withMenu - 1);
    scene->addChild(menu);
    EXPECT_EQ(dispatcher->getListenerCount(), withMenu);
    menu->release();
}
