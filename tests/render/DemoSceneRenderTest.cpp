#include <gtest/gtest.h>

#include "DemoScene.h"
#include "engine/engine.h"
#include "engine/render/FrameCapture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

using namespace engine;
using testsupport::colourDistance;

namespace {

class DemoSceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(true);
        ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
        demo = DemoScene::create();
        ASSERT_NE(demo, nullptr);
        Director::getInstance()->runWithScene(demo);
        testsupport::runFrames(1);
    }
    void TearDown() override { testsupport::stopHeadless(); }

    // The gradient's colour at a frame row (0 = top), as the layer interpolates it.
    static int gradientDistance(const uint8_t* p, int row) {
        const float t = (row + 0.5f) / 320.0f;
        const Color4B a = DemoScene::kTopColor, b = DemoScene::kBottomColor;
        return colourDistance(p, int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t));
    }
    // Share of the pixels inside a node's box (in design points) that are not the gradient.
    static float coveredShare(const testsupport::Frame& frame, const Rect& box) {
        int covered = 0, total = 0;
        for (int y = int(box.getMinY()) + 2; y < int(box.getMaxY()) - 2; ++y)
            for (int x = int(box.getMinX()) + 2; x < int(box.getMaxX()) - 2; ++x) {
                const int row = 319 - y;
                ++total;
                if (gradientDistance(frame.at(x, row), row) > 40) ++covered;
            }
        return total ? float(covered) / float(total) : 0.0f;
    }
    DemoScene* demo = nullptr;
};

TEST_F(DemoSceneRenderTest, DrawsTheGradientSpriteLabelAndButton) {
    testsupport::Frame frame = testsupport::drawFrame();
    ASSERT_EQ(frame.width, 480);
    ASSERT_EQ(frame.height, 320);
    engine::writePNG(testsupport::testOutputDir() + "/demo_scene.png", frame.width, frame.height, frame.rgba);

    // Corners show the gradient: its top colour at the top, the bottom colour at the bottom.
    const Color4B top = DemoScene::kTopColor, bottom = DemoScene::kBottomColor;
    EXPECT_LT(colourDistance(frame.at(4, 0), top.r, top.g, top.b), 8);
    EXPECT_LT(colourDistance(frame.at(475, 319), bottom.r, bottom.g, bottom.b), 8);
    EXPECT_LT(gradientDistance(frame.at(4, 160), 160), 8);

    // The vehicle, the button and the title cover their places.
    EXPECT_GT(coveredShare(frame, demo->getVehicle()->getBoundingBox()), 0.5f);
    const Rect button = demo->getButton()->getBoundingBox();
    EXPECT_GT(coveredShare(frame, button), 0.6f);
    const Rect title = demo->getTitle()->getBoundingBox();
    EXPECT_GT(coveredShare(frame, title), 0.05f);  // glyphs, not the whole box
}

TEST_F(DemoSceneRenderTest, TheButtonShowsItsPressAndChangesTheStatusLine) {
    const Rect box = demo->getButton()->getBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());
    const std::string before = demo->getStatus()->getString();
    // A point left of the caption, on the button's face.
    const int px = int(box.getMinX() + 10), row = 319 - int(centre.y);
    const int brightnessUp = [&] {
        auto f = testsupport::drawFrame();
        return f.at(px, row)[0] + f.at(px, row)[1] + f.at(px, row)[2];
    }();

    testsupport::view()->touchBegan(0, centre);
    testsupport::Frame pressed = testsupport::drawFrame();
    const int brightnessDown = pressed.at(px, row)[0] + pressed.at(px, row)[1] + pressed.at(px, row)[2];
    EXPECT_LT(brightnessDown, brightnessUp - 30);
    EXPECT_EQ(demo->getPressCount(), 0);  // not until the finger lifts
    testsupport::view()->touchEnded(0, centre);
    testsupport::runFrames(1);
    EXPECT_EQ(demo->getPressCount(), 1);
    EXPECT_EQ(demo->getStatus()->getString(), "Button pressed 1 time");
    EXPECT_NE(demo->getStatus()->getString(), before);

    testsupport::tap(Vec2(10, 10));  // away from the button
    EXPECT_EQ(demo->getPressCount(), 1);
    testsupport::tap(centre);
    EXPECT_EQ(demo->getStatus()->getString(), "Button pressed 2 times");
}

}  // namespace
