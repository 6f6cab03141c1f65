// A reset GPU device (SDL_RENDER_DEVICE_RESET) or a lost context: the view makes a new GL
// context, every GL object the engine made (programs, textures read again from their files,
// atlas pages, label textures, buffers) is made again in it, and the next frame is the same
// picture as before.
#include <gtest/gtest.h>
#include <SDL.h>

#include <functional>
#include <ostream>
#include <string>

#include "GameMenu.h"
#include "StoreKeys.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

struct SceneCase {
    const char* name;
    // Builds the scene and brings it to a state every further frame draws alike.
    std::function<bool()> start;
};

bool startGarage() {
    racefixture::storeInt(storekeys::selectedCar(), 3);
    engine::Scene* scene = GameMenu::createScene();
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(90);  // past its entrance
    return true;
}

bool startRace() {
    TestRace* race = racefixture::startRace(2);
    if (!race) return false;
    // Driving: the terrain has scrolled, the distance and coin labels have new text.
    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));
    testsupport::runFrames(150);
    race->pause();  // from here on every frame draws the same picture
    testsupport::runFrames(2);
    return true;
}

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class GLContextResetTest : public ::testing::TestWithParam<SceneCase> {
protected:
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_P(GLContextResetTest, NewContextDrawsTheSamePicture) {
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    ASSERT_TRUE(GetParam().start());
    engine::Director* director = engine::Director::getInstance();
    const testsupport::Frame before = testsupport::drawFrame();
    ASSERT_FALSE(before.empty());
    // At rest nothing is drawn (after the frame that taking the hook off asks for).
    testsupport::runFrames(1);
    uint64_t drawn = director->getDrawnFrames();
    testsupport::runFrames(1);
    ASSERT_EQ(director->getDrawnFrames(), drawn) << "the scene is not at rest";

    // The device is reset: SDL says so in its queue, the view's next event step acts on it.
    const unsigned generation = engine::currentGLGeneration();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    drawn = director->getDrawnFrames();
    testsupport::runFrames(1);
    EXPECT_NE(engine::currentGLGeneration(), generation) << "the context was not made anew";
    EXPECT_TRUE(testsupport::view()->isOpenGLReady());
    EXPECT_EQ(director->getDrawnFrames(), drawn + 1) << "the new context was left empty";

    const testsupport::Frame after = testsupport::drawFrame();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    size_t differing = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4)
        if (before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1] ||
            before.rgba[i + 2] != after.rgba[i + 2])
            ++differing;
    const std::string out = testsupport::testOutputDir() + "/context_reset_" + GetParam().name;
    if (differing) {
        engine::writePNG(out + "_before.png", before.width, before.height, before.rgba);
        engine::writePNG(out + "_after.png", after.width, after.height, after.rgba);
    }
    EXPECT_EQ(differing, 0u) << "pixels differ after the reset (pictures in " << out << "_*.png)";

    // The direct call does the same, twice in a row.
    ASSERT_TRUE(testsupport::view()->recreateGLContext());
    ASSERT_TRUE(testsupport::view()->recreateGLContext());
    const testsupport::Frame again = testsupport::drawFrame();
    EXPECT_TRUE(again.rgba == before.rgba) << "pixels differ after a second and third new context";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GLContextResetTest,
                         ::testing::Values(SceneCase{"garage", startGarage}, SceneCase{"race", startRace}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
