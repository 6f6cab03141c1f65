/*
 * Checks how terrain points become textured strips, and what a style loads. The fixture's build
 * lays 48 points and a first mesh; the tests then move the node and call generateMeshes with a
 * start index, or update, which shifts the drawn window itself. A mesh build adds the node's
 * movement since the previous build to the texture scroll, so the order of calls matters. The
 * style tests skip build and call setGround on a bare terrain without a world.
 */
#include <GLES2/gl2.h>

#include "GroundFixture.h"

struct RoundCase {
    float value;
    int digits;
    float expected;
};

class GroundRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(GroundRound, HalfAwayFromZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Ground::round(c.value, c.digits), c.expected) << c.value;
}

// 0.125 and 2.5 are exact in binary, so they are true ties: 0.125 must give 0.13 and -2.5 must
// give -3, where rounding half to even would give 0.12 and -2.
INSTANTIATE_TEST_SUITE_P(Values, GroundRound,
                         ::testing::Values(RoundCase{0.125f, 2, 0.13f}, RoundCase{-0.125f, 2, -0.13f},
                                           RoundCase{0.375f, 2, 0.38f}, RoundCase{1.004f, 2, 1.0f},
                                           RoundCase{-1.006f, 2, -1.01f}, RoundCase{2.5f, 0, 3.0f},
                                           RoundCase{-2.5f, 0, -3.0f}, RoundCase{0.0f, 2, 0.0f},
                                           RoundCase{1391.996f, 2, 1392.0f}));

TEST_F(GroundTest, MeshesAreTheWindowsStripsWithScrolledTextureCoordinates) {
    build(0);
    // Overrides the height taken from the style's texture, so that the v expected below is p.y /
    // 256.
    ground->mesh.setGroundTextureHeight(256.0f);
    ground->setPosition(-100.0f, 0.0f);
    ground->generateMeshes(3);
    const float scroll = ground->getTexScroll();
    EXPECT_EQ(scroll, 100.0f);
    const auto& points = ground->getPoints();
    for (int i = 0; i < 24; ++i) {
        const engine::Vec2& p = points[3 + i];
        // p.x - 100 is the point's x after the node's shift, cut to a whole number; adding the
        // scroll back ties the texture to the ground. For i = 0, p.x is 72: (-28 + 100) / 512 =
        // 0.140625.
        const float u = (float(int(p.x - 100.0f)) + scroll) / 512.0f;
        SCOPED_TRACE(i);
        EXPECT_EQ(ground->getGroundVertices()[2 * i], engine::Vec2(p.x, 0.0f));
        EXPECT_EQ(ground->getGroundVertices()[2 * i + 1], engine::Vec2(p.x, Ground::round(p.y, 2)));
        EXPECT_EQ(ground->getGroundTexCoords()[2 * i], engine::Vec2(u, 0.0f));
        EXPECT_EQ(ground->getGroundTexCoords()[2 * i + 1], engine::Vec2(u, p.y / 256.0f));
        // The surface strip is a band 31 points high that straddles the terrain line, its lower
        // edge first in each vertex pair.
        EXPECT_EQ(ground->getSurfaceVertices()[2 * i], engine::Vec2(p.x, Ground::round(p.y - 18.0f, 2)));
        EXPECT_EQ(ground->getSurfaceVertices()[2 * i + 1], engine::Vec2(p.x, Ground::round(p.y + 13.0f, 2)));
        EXPECT_EQ(ground->getSurfaceTexCoords()[2 * i], engine::Vec2(u, 1.0f));
        EXPECT_EQ(ground->getSurfaceTexCoords()[2 * i + 1], engine::Vec2(u, 0.0f));
    }
    EXPECT_EQ(ground->getLastPosX(), -100.0f);

    // The same window at the same position builds the same meshes.
    std::vector<engine::Vec2> before(ground->getGroundVertices(), ground->getGroundVertices() + 48);
    std::vector<engine::Vec2> beforeTex(ground->getSurfaceTexCoords(), ground->getSurfaceTexCoords() + 48);
    ground->generateMeshes(3);
    EXPECT_EQ(std::vector<engine::Vec2>(ground->getGroundVertices(), ground->getGroundVertices() + 48), before);
    EXPECT_EQ(std::vector<engine::Vec2>(ground->getSurfaceTexCoords(), ground->getSurfaceTexCoords() + 48), beforeTex);
}

TEST_F(GroundTest, TextureScrollFollowsTheNodeAndResetsOnlyAbove1024) {
    build(0);
    struct Move {
        float nodeX;
        float scroll;
    };
    // Forward (the node moving left) raises the scroll; past 1024 it restarts at 0 (u moves by
    // exactly 2 repeats); driving back lowers it without bound.
    const Move moves[] = {{-300, 300}, {-1000, 1000}, {-1100, 0}, {-1100, 0}, {4000, -5100}, {9000, -10100}};
    // The moves build on each other, starting from node x 0. At -1100 the scroll reaches 1000 +
    // 100 = 1100 and drops to 0; the same position again adds nothing; going to 4000 then gives 0
    // - 5100.
    for (const Move& m : moves) {
        ground->setPosition(m.nodeX, 0.0f);
        ground->generateMeshes(0);
        EXPECT_EQ(ground->getTexScroll(), m.scroll) << m.nodeX;
    }
}

TEST_F(GroundTest, DrawnWindowSlidesOneStepPerFrameInsideThe48Points) {
    build(0);
    // The mesh end is the index of the last drawn point, so the window starts as points 0 to 23.
    EXPECT_EQ(ground->getMeshEnd(), 23);
    // Nothing is generated while the node stays right of -628 (the newest point is at 1128).
    ground->setPosition(-40.0f, 0.0f);  // 520 + 40 reaches points[23] at 552
    ground->update(0);
    EXPECT_EQ(ground->getMeshEnd(), 24);
    EXPECT_EQ(ground->getGroundVertices()[0].x, 24.0f);
    ground->setPosition(0.0f, 0.0f);    // -0 lies at or left of points[1]: back one step
    ground->update(0);
    EXPECT_EQ(ground->getMeshEnd(), 23);
    EXPECT_EQ(ground->getGroundVertices()[0].x, 0.0f);
    ground->update(0);                  // already at the start: stays there
    EXPECT_EQ(ground->getMeshEnd(), 23);
    ground->setPosition(-620.0f, 0.0f);
    // Going from 23 to 47 takes 24 updates; the 6 left over show that the window stops at the
    // newest point, although 520 + 620 = 1140 lies past its x of 1128.
    for (int i = 0; i < 30; ++i) ground->update(0);
    EXPECT_EQ(ground->getMeshEnd(), 47);
    EXPECT_EQ(ground->getCurrentX(), 48.0f);
}

// GroundTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class GroundStyle : public GroundTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroundStyle, LoadsTexturesPickupsAndPlanks) {
    const int style = GetParam();
    static const char* const kImages[4][2] = {{"stound.png", "kgrass.png"},
                                              {"arctic-ground.png", "arctic-surface.png"},
                                              {"desert-ground.png", "desert-surface.png"},
                                              {"terrain-forest-ground.png", "terrain-forest-surface.png"}};
    ground = TestGround::make();
    ground->setGround(style);
    EXPECT_EQ(ground->getGroundStyle(), style);

    engine::Texture2D* groundTexture = ground->getGroundTexture();
    engine::Texture2D* surfaceTexture = ground->getSurfaceTexture();
    ASSERT_NE(groundTexture, nullptr);
    ASSERT_NE(surfaceTexture, nullptr);
    EXPECT_NE(groundTexture->getPath().find(kImages[style][0]), std::string::npos);
    EXPECT_NE(surfaceTexture->getPath().find(kImages[style][1]), std::string::npos);
    EXPECT_EQ(groundTexture->getTexParameters().wrapS, unsigned(GL_REPEAT));
    EXPECT_EQ(groundTexture->getTexParameters().wrapT, unsigned(GL_REPEAT));
    EXPECT_EQ(surfaceTexture->getTexParameters().wrapS, unsigned(GL_REPEAT));
    // The surface's v runs just from 0 to 1, and clamping keeps filtering from blending in the
    // opposite edge. The ground's v is height over texture height, which can pass 1, so it has to
    // repeat.
    EXPECT_EQ(surfaceTexture->getTexParameters().wrapT, unsigned(GL_CLAMP_TO_EDGE));
    // The repeat upwards is counted in points: the content height, half the pixel height.
    EXPECT_EQ(ground->getGroundTextureHeight(), groundTexture->getContentSize().height);
    EXPECT_EQ(ground->getGroundTextureHeight(), groundTexture->getPixelsHigh() / 2.0f);
    EXPECT_NE(ground->getGLProgram(), nullptr);

    // Can, 20 coins, 21 planks, each its own child.
    EXPECT_EQ(ground->getChildrenCount(), 1u + 20u + 21u);
    engine::Sprite* can = ground->getFuelCanSprite();
    EXPECT_FALSE(can->isVisible());
    EXPECT_EQ(can->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(can->getScale(), 0.35f);
    const char* const coinImages[4] = {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png"};
    for (int i = 0; i < 20; ++i) {
        engine::Sprite* coin = ground->getCoinSprite(i);
        EXPECT_EQ(coin->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(coin->getScale(), 0.3f);
        EXPECT_NE(coin->getTexture()->getPath().find(coinImages[i / 5]), std::string::npos) << i;
    }
    for (int i = 0; i < 21; ++i) {
        engine::Sprite* plank = ground->getPlankSprite(i);
        EXPECT_EQ(plank->getLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(plank->getScale(), 0.5f);
        // The plank at index 20 has an image of its own, and neither file name contains the other,
        // so a mix-up fails here.
        EXPECT_NE(plank->getTexture()->getPath().find(i < 20 ? "bridgeBlock.png" : "bridgeBlock_21.png"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, GroundStyle, ::testing::Values(0, 1, 2, 3));

TEST_F(GroundTest, UnknownStyleStoresItAndLoadsNothing) {
    ground = TestGround::make();
    // Other tests build style 9 for a flat track without art, which relies on an unknown style
    // being accepted like this.
    ground->setGround(7);
    EXPECT_EQ(ground->getGroundStyle(), 7);
    EXPECT_EQ(ground->getGroundTexture(), nullptr);
    EXPECT_EQ(ground->getChildrenCount(), 0u);
}
