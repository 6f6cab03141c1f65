// The window interface (GLView) on a view of the tests' own: stretch-to-fill conversions between
// frame pixels and design points, and touches from the platform in design points.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/DirectorView.h"
#include "support/EngineTestUtil.h"

using namespace engine;

namespace {

class GLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startDirector(false);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        touches.listenOn(Director::getInstance()->getEventDispatcher());
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopDirector(); }

    Scene* scene = nullptr;
    enginetest::TouchLog touches;
};

TEST_F(GLViewTest, EachAxisIsStretchedOnItsOwn) {
    GLView* view = testsupport::testView();
    struct Case {
        Size frame;
        Vec2 framePoint, designPoint;
    };
    const Case cases[] = {
        {{480, 320}, {0, 0}, {0, 320}},          // top left of the frame is the design's top left
        {{480, 320}, {480, 320}, {480, 0}},
        {{1000, 600}, {500, 300}, {240, 160}},   // centre stays the centre
        {{1000, 600}, {1000, 0}, {480, 320}},
        {{960, 1280}, {96, 1280}, {48, 0}},      // a tall frame: y squeezed, x stretched
    };
    for (const Case& c : cases) {
        view->setFrameSize(c.frame.width, c.frame.height);
        const Vec2 d = view->frameToDesign(c.framePoint);
        EXPECT_NEAR(d.x, c.designPoint.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(d.y, c.designPoint.y, 1e-3) << c.frame.width << "x" << c.frame.height;
        const Vec2 back = view->designToFrame(d);
        EXPECT_NEAR(back.x, c.framePoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.framePoint.y, 1e-3);
    }
    view->setFrameSize(1000, 600);
    EXPECT_FLOAT_EQ(view->getScale().x, 1000.f / 480);
    EXPECT_FLOAT_EQ(view->getScale().y, 600.f / 320);
    view->setFrameSize(0, 600);  // ignored (a minimised window)
    EXPECT_EQ(view->getFrameSize(), Size(1000, 600));
}

TEST_F(GLViewTest, PlatformTouchesArriveInDesignPoints) {
    GLView* view = testsupport::testView();
    view->setFrameSize(1000, 600);
    view->handleTouches(int(EventTouch::EventCode::BEGAN), {{7, Vec2(250, 150)}, {8, Vec2(1000, 600)}});
    view->handleTouches(int(EventTouch::EventCode::ENDED), {{7, Vec2(250, 150)}});
    ASSERT_EQ(touches.seen.size(), 3u);
    EXPECT_EQ(touches.seen[0].phase, "began");
    EXPECT_EQ(touches.seen[0].id, 7);
    EXPECT_NEAR(touches.seen[0].at.x, 120, 1e-3);
    EXPECT_NEAR(touches.seen[0].at.y, 240, 1e-3);
    EXPECT_NEAR(touches.seen[1].at.x, 480, 1e-3);
    EXPECT_NEAR(touches.seen[1].at.y, 0, 1e-3);
    EXPECT_EQ(touches.seen[2].phase, "ended");
}

}  // namespace
