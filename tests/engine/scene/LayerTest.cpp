#include <gtest/gtest.h>
#include <array>
#include <memory>
#include "engine/scene/Layer.h"
#include "support/Display.h"
#include "support/PixelProbes.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

// Draws frames offscreen and reads back single pixels (design point = frame pixel here).
class LayerTest : public ::testing::Test, protected testsupport::PixelProbes {
protected:
    void SetUp() override {
        if (!testsupport::displayMissing().empty()) GTEST_SKIP() << testsupport::displayMissing();
        frames = std::make_unique<testsupport::SceneFrame>(true);
        // With a display, a missing GL context is the fault, not a reason to skip.
        ASSERT_TRUE(frames->isGLReady()) << "no offscreen GL context";
        frames->setAfterDrawHook([this] { read(); });
    }
    void frame() {
        clear();
        frames->runFrames(1);
    }
    std::unique_ptr<testsupport::SceneFrame> frames;  // drawn in an offscreen GL context
};

}  // namespace

TEST_F(LayerTest, GradientRunsFromTheTopColourAtTheTopToTheBottomColourAtTheBottom) {
    Scene* scene = Scene::create();
    scene->addChild(LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)));
    frames->setScene(scene);
    probes = {Vec2(240, 319), Vec2(240, 0), Vec2(240, 160)};
    frame();
    expectPixel(0, {255, 0, 0});
    expectPixel(1, {0, 0, 255});
    expectPixel(2, {128, 0, 128}, 4);
}

TEST_F(LayerTest, ColourLayerBlendsWithItsCascadedOpacity) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Node* holder = Node::create();
    holder->setOpacity(128);
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255));
    green->setContentSize(Size(100, 100));
    holder->addChild(green);
    scene->addChild(holder);
    frames->setScene(scene);
    probes = {Vec2(50, 50), Vec2(300, 200)};
    frame();
    expectPixel(0, {127, 255, 127});  // half green over white
    expectPixel(1, {255, 255, 255});
    EXPECT_EQ(green->getFillColor().a, 255);
}
