// A menu's handler that changes the scene: the director's scene change, so it runs in the
// director's frames (the menu's own behaviour is the scene floor's, engine/scene/MenuTest.cpp).
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/app/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "support/DirectorView.h"

using namespace engine;
using enginetest::CountedMenu;
using enginetest::makeItem;

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startDirector();
        scene = Scene::create();
        menu = CountedMenu::create();
        scene->addChild(menu);
        Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopDirector(); }
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    std::vector<Ref*> senders;
};

}  // namespace

TEST_F(MenuTest, HandlerMayTearDownTheMenuAndItsScene) {
    int calls = 0;
    MenuItem* item = makeItem(Vec2(100, 100), &senders);
    item->setCallback([&](Ref*) {
        ++calls;
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        menu->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
    });
    menu->addItem(item);
    testsupport::tapView(Vec2(100, 100));
    EXPECT_EQ(calls, 1);
    testsupport::runFrames(2);
    EXPECT_EQ(CountedMenu::alive, 0);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}
