// A menu's handler that changes the scene: the director's scene change, so it runs in the
// director's frames (the menu's own behaviour is the scene floor's, engine/scene/MenuTest.cpp).
#include <gtest/gtest.h>
#include "support/EngineTestUtil.h"
#include "engine/app/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "support/DirectorView.h"

using namespace engine;

namespace {

int g_menusAlive = 0;

class CountedMenu : public Menu {
public:
    static CountedMenu* create() {
        auto* menu = new CountedMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
    CountedMenu() { ++g_menusAlive; }
    ~CountedMenu() override { --g_menusAlive; }
};

// A 40 x 20 button whose centre is at `centre` in the menu.
MenuItem* makeItem(const Vec2& centre, std::vector<Ref*>* senders) {
    auto* item = new MenuItem();
    item->init();
    item->autorelease();
    item->setContentSize(Size(40, 20));
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(centre);
    item->setCallback([senders](Ref* sender) { senders->push_back(sender); });
    return item;
}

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
    EXPECT_EQ(g_menusAlive, 0);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}
