// The game's start-up sequence, run on a headless view.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GameMenu.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(false);
        // A design size other than the game's, so the test sees the delegate set it.
        testsupport::view()->setDesignResolutionSize(100, 100, ResolutionPolicy::EXACT_FIT);
        Director::getInstance()->setDisplayStats(true);
        Director::getInstance()->setAnimationInterval(0.5);
    }
    void TearDown() override {
        AppDelegate::setFirstSceneFactory(saved);
        testsupport::stopHeadless();
    }
    std::function<Scene*()> saved;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheDirectorAndRunsTheFirstScene) {
    Scene* first = nullptr;
    AppDelegate::setFirstSceneFactory([&first] { return first = Scene::create(); });
    AppDelegate app;
    app.initGLContextAttrs();
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), testsupport::view());  // the existing view is used
    EXPECT_EQ(director->getVisibleSize(), Size(480, 320));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getAnimationInterval(), double(1.0f / 60));
    ASSERT_NE(first, nullptr);
    testsupport::runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);  // no transition

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(AppDelegateTest, WithoutAFactoryTheVehicleSelectionComesFirstAndANullSceneFails) {
    AppDelegate::setFirstSceneFactory(nullptr);
    AppDelegate app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    Director::getInstance()->mainLoop();
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<GameMenu*>(running->getChildren().front()), nullptr);

    testsupport::stopHeadless();
    testsupport::startHeadless(false);
    AppDelegate::setFirstSceneFactory([] { return static_cast<Scene*>(nullptr); });
    EXPECT_FALSE(app.applicationDidFinishLaunching());
}

}  // namespace
