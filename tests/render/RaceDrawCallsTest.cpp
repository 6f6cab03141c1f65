#include <gtest/gtest.h>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/RaceFixture.h"

namespace {

// The draw order of a frame, one entry per run of quads that share what is bound (the batches
// the renderer can form), to say where the calls go when there are too many.
std::string describeBatches(engine::Scene* scene) {
    engine::Renderer probe;
    scene->visit(&probe, engine::Mat4::IDENTITY, 0);
    std::string out;
    const engine::Texture2D* last = nullptr;
    bool lastWasQuad = false;
    for (const engine::Renderer::Item& item : probe.getQueue()) {
        if (item.type == engine::RenderCommand::Type::CUSTOM) {
            out += "  [custom]\n";
            lastWasQuad = false;
            continue;
        }
        const engine::Texture2D* bound =
            item.type == engine::RenderCommand::Type::QUAD ? item.texture->getBoundTexture() : nullptr;
        if (lastWasQuad && bound == last) continue;
        last = bound;
        lastWasQuad = true;
        if (!bound) out += "  [colour]\n";
        else
            out += "  " + (item.texture->getPath().empty() ? std::string("(pixels)") : item.texture->getPath()) + " " +
                   std::to_string(bound->getPixelsWide()) + "x" + std::to_string(bound->getPixelsHigh()) + "\n";
    }
    probe.clear();
    return out;
}

class RaceDrawCallsTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { testsupport::stopHeadless(); }
};

// A race frame with the ground, coins, the car, the pedals and the whole HUD on screen goes out
// in a handful of GL draw calls: the small images share atlas pages, so consecutive sprites
// stay in one batch.
TEST_P(RaceDrawCallsTest, RaceFrameNeedsAtMostSixteenDrawCalls) {
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    TestRace* race = racefixture::startRace(GetParam());
    ASSERT_NE(race, nullptr);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();

    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));  // accelerator held: pressed pedal drawn
    unsigned most = 0;
    int framesWithCoins = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        race->getCar()->refilFuel();
        testsupport::runFrames(1);
        bool coinShown = false;
        for (int s = 0; s < 5; ++s) {
            int idx = race->getGround()->getCoinSlot(s);
            coinShown = coinShown || (idx >= 0 && race->getGround()->getCoinSprite(idx)->isVisible());
        }
        if (coinShown) ++framesWithCoins;
        unsigned calls = renderer->getDrawCalls();
        if (calls > most) most = calls;
        if (calls > 16) {
            ADD_FAILURE() << calls << " draw calls at frame " << frame << ":\n"
                          << describeBatches(engine::Director::getInstance()->getRunningScene());
            break;
        }
    }
    EXPECT_GT(framesWithCoins, 0) << "no coin was on screen";
    EXPECT_GE(most, 4u) << "the frame was not drawn";
    EXPECT_LE(most, 16u);
}

INSTANTIATE_TEST_SUITE_P(Terrains, RaceDrawCallsTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
