// The director's fade between two scenes of colour layers, drawn offscreen (the layers' own
// drawing is the scene floor's, engine/scene/LayerTest.cpp).
#include <gtest/gtest.h>
#include <array>
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/Layer.h"
#include "support/Display.h"
#include "support/PixelProbes.h"
#include "support/DirectorView.h"

using namespace engine;

namespace {

// Draws frames offscreen and reads back single pixels (design point = frame pixel here).
class LayerTest : public ::testing::Test, protected testsupport::PixelProbes {
protected:
    void SetUp() override {
        if (!testsupport::displayMissing().empty()) GTEST_SKIP() << testsupport::displayMissing();
        testsupport::startDirector(true);
        // With a display, a missing GL context is the fault, not a reason to skip.
        ASSERT_TRUE(testsupport::testView() && testsupport::testView()->isOpenGLReady()) << "no offscreen GL context";
        Director::getInstance()->setAfterDrawHook([this](uint64_t) { read(); });
    }
    void TearDown() override { testsupport::stopDirector(); }
    void frame() {
        clear();
        testsupport::runFrames(1);
    }
};

}  // namespace

TEST_F(LayerTest, FadeDarkensTheOldSceneToBlackThenLightensTheNewOne) {
    Scene* oldScene = Scene::create();
    oldScene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Director::getInstance()->runWithScene(oldScene);
    probes = {Vec2(240, 160)};
    frame();
    expectPixel(0, {255, 255, 255});
    Scene* newScene = Scene::create();
    newScene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    Director::getInstance()->replaceScene(TransitionFade::create(2.0f, newScene));
    std::vector<Pixel> at;  // after frames 30, 60, 90, 120 of the fade
    for (int f = 1; f <= 120; ++f) {
        frame();
        if (f % 30 == 0) at.push_back(values[0]);
    }
    ASSERT_EQ(at.size(), 4u);
    values = {at[0], at[1], at[2], at[3]};
    expectPixel(0, {127, 127, 127});
    expectPixel(1, {0, 0, 0});
    expectPixel(2, {0, 0, 127});
    expectPixel(3, {0, 0, 255});
}
