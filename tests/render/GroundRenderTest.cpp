// The terrain's own GL drawing, offscreen: a ground strip under the surface line and the
// surface band along it, with solid-colour textures so each pixel tells which mesh drew it.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Ground.h"
#include "Random.h"
#include "support/Headless.h"

namespace {

class SolidGround : public Ground {
public:
    static SolidGround* make() {
        SolidGround* ground = new SolidGround();
        ground->init();
        ground->autorelease();
        return ground;
    }
    // Red ground, green band, drawn with the built-in textured program as a style would.
    void useSolidTextures() {
        mesh.setTextures(solidSprite(255, 0, 0), solidSprite(0, 255, 0));
        setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(
            engine::GLProgram::SHADER_POSITION_TEXTURE));
    }

private:
    static engine::Sprite* solidSprite(uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
        engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithPixels(8, 8, pixels));
        return sprite;  // auto-released; the mesh retains it
    }
};

struct Rgb {
    int r, g, b;
};

}  // namespace

TEST(GroundRender, StripBelowTheSurfaceLineAndBandAlongIt) {
    testsupport::startHeadless(true);
    engine::GLViewHeadless* view = testsupport::view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isOpenGLReady()) << "no offscreen GL context";

    b2World world(b2Vec2(0.0f, -10.0f));
    Random generator;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)));
    SolidGround* ground = SolidGround::make();
    ground->setRandomSource([&generator](int a, int b) { return generator.rand(a, b); });
    ground->useSolidTextures();
    ground->initWorld(&world);
    // The first points lie about 1392 points up: bring the surface to mid-screen.
    const float shiftY = 160.0f - ground->getPoints()[10].y;
    ground->setPosition(0.0f, shiftY);
    ground->generateMeshes(0);
    scene->addChild(ground);

    std::vector<uint8_t> frame(480 * 320 * 4);
    unsigned drawCalls = 0;
    engine::Director* director = engine::Director::getInstance();
    director->setAfterDrawHook([&](uint64_t) {
        glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    });
    director->runWithScene(scene);
    testsupport::runFrames(2);
    drawCalls = director->getRenderer()->getDrawCalls();
    view->saveFramePNG(testsupport::testOutputDir() + "/ground-solid.png");

    auto pixel = [&](int x, int y) {
        const uint8_t* p = &frame[(size_t(y) * 480 + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    const auto& points = ground->getPoints();
    int checked = 0;
    for (int i = 1; i < 20; ++i) {
        const int x = int(points[i].x) + 12;  // between two points
        const float surface = (points[i].y + points[i + 1].y) / 2 + shiftY;
        if (surface < 60 || surface > 280) continue;
        SCOPED_TRACE(x);
        const Rgb below = pixel(x, int(surface) - 40);
        const Rgb band = pixel(x, int(surface));
        const Rgb above = pixel(x, int(surface) + 30);
        EXPECT_GT(below.r, 200);
        EXPECT_LT(below.g, 60);
        EXPECT_GT(band.g, 200);
        EXPECT_LT(band.r, 60);
        EXPECT_GT(above.b, 200);
        EXPECT_LT(above.r + above.g, 60);
        ++checked;
    }
    EXPECT_GT(checked, 10);
    // The terrain's two strips: the blue layer covers the whole frame in one colour, so it is
    // the frame's clear rather than a quad of its own.
    EXPECT_EQ(drawCalls, 2u);

    director->setAfterDrawHook(nullptr);
    testsupport::stopHeadless();
}

class GroundStyleRender : public ::testing::TestWithParam<int> {};

// Each style's own images: the ground and the band are drawn where the strips lie (not the
// sky colour), coins and planks over and under them, and the frame is kept for a look.
TEST_P(GroundStyleRender, DrawsTheStyleImagesWithPickupsAndABridge) {
    const int style = GetParam();
    testsupport::startHeadless(true);
    engine::GLViewHeadless* view = testsupport::view();
    ASSERT_TRUE(view && view->isOpenGLReady()) << "no offscreen GL context";

    b2World world(b2Vec2(0.0f, -10.0f));
    Random generator;
    if (style == 3) Random::setSeed(100);
    engine::Scene* scene = engine::Scene::create();
    const engine::Color4B sky(255, 0, 255, 255);  // a colour no style image uses
    scene->addChild(engine::LayerColor::create(sky));
    Ground* ground = Ground::create();
    ground->setRandomSource([&generator](int a, int b) { return generator.rand(a, b); });
    ground->setGround(style);
    ground->initWorld(&world);
    ground->generateMeshes(0);
    scene->addChild(ground);
    // Lay the first coins and a bridge: drive the generation to the first coins, put a bridge
    // of planks in view and follow the first coin.
    for (int i = 0; i < 10; ++i) {
        ground->setPosition(-ground->getPoints().back().x, 0.0f);
        ground->update(0);
    }
    // points now holds x = 10 ... 57; show x = 36 ... 56 with the window x = 33 ... 56.
    const float viewX = 24.0f * 36.0f;
    const float surfaceY = ground->getPoints()[44 - 10].y;
    ground->setPosition(-viewX, 140.0f - surfaceY);
    ground->makeBridge(42.0f, (surfaceY - 192.0f) / 24.0f + 8.0f, 5);
    ground->bridgeUpdate();
    ground->generateMeshes(23);

    std::vector<uint8_t> frame(480 * 320 * 4);
    engine::Director* director = engine::Director::getInstance();
    director->setAfterDrawHook([&](uint64_t) {
        glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    });
    director->runWithScene(scene);
    testsupport::runFrames(2);
    view->saveFramePNG(testsupport::testOutputDir() + "/ground-style-" + std::to_string(style) + ".png");

    auto isSky = [&](int x, int y) {
        const uint8_t* p = &frame[(size_t(y) * 480 + x) * 4];
        return p[0] == sky.r && p[1] == sky.g && p[2] == sky.b;
    };
    const auto& points = ground->getPoints();
    const float shiftX = ground->getPositionX(), shiftY = ground->getPositionY();
    int checked = 0;
    for (int i = 23; i < 46; ++i) {
        const int x = int(points[i].x + shiftX) + 12;
        const float surface = (points[i].y + points[i + 1].y) / 2 + shiftY;
        if (x < 0 || x >= 480 || surface < 40 || surface > 280) continue;
        SCOPED_TRACE(x);
        EXPECT_FALSE(isSky(x, int(surface) - 30)) << "ground strip missing";
        EXPECT_FALSE(isSky(x, int(surface) - 5)) << "surface band missing";
        EXPECT_TRUE(isSky(x, std::min(319, int(surface) + 40))) << "drawn above the surface";
        ++checked;
    }
    EXPECT_GT(checked, 12);

    director->setAfterDrawHook(nullptr);
    testsupport::stopHeadless();
}

INSTANTIATE_TEST_SUITE_P(Styles, GroundStyleRender, ::testing::Values(0, 1, 2, 3));
