// The game's start-up sequence, run on a headless view.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GameMenu.h"
#include "StageMenu.h"
#include "StoreKeys.h"
#include "game/RaceFixture.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// Starts from settings that differ from what a launch should leave behind, so the assertions
// cannot pass on values that were there before.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(false);
        // A design size other than the game's, so the test sees the delegate set it.
        testsupport::view()->setDesignResolutionSize(100, 100, ResolutionPolicy::EXACT_FIT);
        // The launch has to turn the statistics off and replace the half-second interval.
        Director::getInstance()->setDisplayStats(true);
        Director::getInstance()->setAnimationInterval(0.5);
    }
    void TearDown() override {
        // saved is empty, so this removes the test's factory. The factories are lambdas that may
        // refer to a test's local variables, and they must not stay installed after the test has
        // ended.
        AppDelegate::setFirstSceneFactory(saved);
        testsupport::stopHeadless();
    }
    std::function<Scene*()> saved;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheDirectorAndRunsTheFirstScene) {
    Scene* first = nullptr;
    // Keeps the pointer so that the running scene can later be compared with the very object the
    // factory made.
    AppDelegate::setFirstSceneFactory([&first] { return first = Scene::create(); });
    AppDelegate app;
    app.initGLContextAttrs();
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    // Only the sum of the colour bits matters here, not how they are divided among the channels.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), testsupport::view());  // the existing view is used
    EXPECT_EQ(director->getVisibleSize(), Size(480, 320));
    EXPECT_FALSE(director->isDisplayStats());
    // The division is done in float and then widened. The double 1.0 / 60 is a slightly different
    // number and would fail this exact comparison.
    EXPECT_EQ(director->getAnimationInterval(), double(1.0f / 60));
    ASSERT_NE(first, nullptr);
    // A frame is run before the running scene is looked at. Had the scene been wrapped in a
    // transition, the transition would be found here instead.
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

    // The second launch gets a new headless view but uses the same delegate object again.
    testsupport::stopHeadless();
    testsupport::startHeadless(false);
    // A factory that returns null is not the same as no factory: the launch has to fail instead of
    // falling back to the vehicle selection.
    AppDelegate::setFirstSceneFactory([] { return static_cast<Scene*>(nullptr); });
    EXPECT_FALSE(app.applicationDidFinishLaunching());
}

// With no view yet the delegate opens its window through the factory the host installed, with
// the fallback size; without a factory (no platform backend) launching fails.
TEST_F(AppDelegateTest, WithoutAViewTheWindowComesFromTheInstalledFactory) {
    AppDelegate::setFirstSceneFactory([] { return Scene::create(); });
    // SetUp has already installed a view. It is taken away so that the delegate has to ask for
    // one.
    Director::getInstance()->setOpenGLView(nullptr);
    AppDelegate::setFallbackWindowSize(Size(640, 360));
    Rect asked;
    GLView::setFactory([&asked](const std::string&, const Rect& rect, float, bool) -> GLView* {
        asked = rect;
        return GLViewHeadless::create(rect.size, false);
    });
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(asked.size, Size(640, 360));
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(640, 360));

    // Now neither a view nor a factory is left, so there is no way to get a window.
    Director::getInstance()->setOpenGLView(nullptr);
    GLView::setFactory(nullptr);
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    // The fallback size is set on the class and outlives the delegate, so it is set to another
    // value before the test ends.
    AppDelegate::setFallbackWindowSize(Size(1000, 600));
}

// Ends a race in three ways, each of which has to pay the 525 coins exactly once. The balance goes
// from 495 to 1020; a second payment would make it 1545.
TEST_F(AppDelegateTest, ClosingTheWindowInARaceCreditsTheRunOnce) {
    enum class Ending { WindowClosed, AfterGameOver, AfterExit };
    for (Ending ending : {Ending::WindowClosed, Ending::AfterGameOver, Ending::AfterExit}) {
        SCOPED_TRACE(int(ending));
        testsupport::startHeadless(false);
        racefixture::storeInt(storekeys::balance(), 495);
        TestRace* race = nullptr;
        AppDelegate::setFirstSceneFactory([&race] {
            Scene* scene = Scene::create();
            race = createAutoreleased<TestRace>();
            scene->addChild(race);
            return scene;
        });
        Director* director = Director::getInstance();
        int expectedBalance = 495 + 525;
        // The touch from frame 0 stays down, so the car has covered some distance when the run is
        // ended at frame 300.
        director->setAfterDrawHook([&](uint64_t frame) {
            if (frame == 0) testsupport::view()->touchBegan(1, Vec2(400, 40));
            if (frame != 300) return;
            race->setRunCoins(525);
            if (ending == Ending::AfterGameOver) {
                race->getCar()->setFuelLiters(0.05f);  // out in two frames: the run ends and is credited
                testsupport::view()->touchEnded(1, Vec2(400, 40));
            } else if (ending == Ending::AfterExit) {
                race->getHud()->pauseGame(nullptr);
                race->getHud()->getStageMenu()->exitGame(nullptr);  // credits it, then the window closes
            }
            if (ending != Ending::AfterGameOver) testsupport::view()->requestClose();
        });
        AppDelegate app;
        if (ending == Ending::AfterGameOver) {
            // Nobody closes the window in this case, so the loop needs a frame limit. It leaves
            // about 20 frames after frame 300 for the fuel to run out.
            EXPECT_EQ(app.run(320), 0);
        } else {
            EXPECT_EQ(app.run(), 0);
        }
        // The hook refers to local variables of this loop pass, so it has to go before they do.
        director->setAfterDrawHook(nullptr);
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(racefixture::storedInt(storekeys::balance(), -1), expectedBalance);
        // Positions are counted from 200 and divided by 100, and the fraction is dropped: 1250
        // gives 10.5 and so 10. The stored best distance has to be the same whole number.
        const int distance = (race->getCar()->getPosition() - 200) / 100;
        EXPECT_GT(distance, 0);
        EXPECT_EQ(racefixture::storedInt(storekeys::bestDistance(0).c_str(), -1), distance);
        testsupport::stopHeadless();
    }
}

}  // namespace
