/*
 * Checks sprites from image file to drawn quad, using small PNGs written into a fresh folder for
 * each test. Sprites are created by file name, which is found through the search path, and their
 * textures are shared through the texture cache of the frame services. The tests cover size in
 * points, failed loads, and when the cache lets a texture go. The drawing test calls draw() on a
 * local Renderer and reads the quads from its queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameServices.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/FrameCapture.h"
#include "support/DataDir.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

// A PNG of w x h pixels in one colour, in a folder that is on the search path.
class SpriteTest : public ::testing::Test {
protected:
    // The folder has to be on the search path before a test asks for an image by its bare name.
    // The last file exists but cannot be decoded, a different failure from a missing one.
    void SetUp() override {
        folder = testsupport::makeFreshDataDir();
        FileUtils::getInstance()->addSearchPath(folder);
        writeImage("box.png", 40, 20);
        writeImage("other.png", 8, 8);
        std::ofstream(folder + "/not_an_image.png") << "this is text, not a PNG";
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
    }
    void writeImage(const std::string& name, int w, int h) {
        // Four bytes a pixel, so box.png takes 40 x 20 x 4 = 3200. The colour is of no account:
        // the tests look at sizes and coordinates only.
        std::vector<uint8_t> px(size_t(w) * h * 4, 200);
        // A failed ASSERT returns from this helper only. SetUp carries on, though the test is
        // marked as failed.
        ASSERT_TRUE(writePNG(folder + "/" + name, w, h, px));
    }
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
    std::string folder;
};

TEST_F(SpriteTest, ContentSizeIsHalfThePixelSize) {
    Sprite* sprite = Sprite::create("box.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 40);
    // Two pixels make one point: 40 x 20 pixels give 20 x 10 points.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    // Changing the image changes the size with it.
    EXPECT_TRUE(sprite->setTexture("other.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    // A failed change returns false and leaves the size of the last good image, 8 / 2 = 4 points a
    // side.
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
}

// A failed load gives a null pointer, so callers must check the result before they use the sprite.
TEST_F(SpriteTest, MissingOrUnreadableImagesGiveNoSprite) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("not_an_image.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(describeImageLoadError("missing.png"), "missing");
    EXPECT_NE(describeImageLoadError("not_an_image.png"), "");
    EXPECT_EQ(describeImageLoadError("box.png"), "");
}

TEST_F(SpriteTest, TheCacheSharesTexturesAndDropsUnusedOnes) {
    TextureCache* cache = FrameServices::current().getTextureCache();
    Sprite* a = Sprite::create("box.png");
    Sprite* b = Sprite::create("box.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(cache->getTextureForKey("box.png"), a->getTexture());
    // The bare name and the full path lead to the same cache entry, so an image is not held twice
    // under two keys.
    EXPECT_EQ(cache->getTextureForKey(folder + "/box.png"), a->getTexture());

    ASSERT_NE(Sprite::create("other.png"), nullptr);
    // Keeps `a` alive when the pool lets go, and with it the texture of box.png. The sprite of
    // other.png has no such reference.
    a->retain();
    frames.runFrames(1);  // the pool lets go of b and the other sprite
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("box.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("other.png"), nullptr);
    // This was the last reference to `a`, so the sprite ends here without another frame, and its
    // texture becomes unused.
    a->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(SpriteTest, DrawEmitsOneTransformedQuad) {
    Sprite* sprite = Sprite::create("box.png");  // 20 x 10 points
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 50);
    sprite->setOpacity(128);
    Renderer renderer;
    // The sprite has no parent, so its own transform stands for the whole path to the scene.
    sprite->draw(&renderer, sprite->getNodeToParentTransform(), 0);
    ASSERT_EQ(renderer.getQueue().size(), 1u);
    const Quad& q = renderer.getQueue()[0].quad;
    EXPECT_EQ(renderer.getQueue()[0].texture, sprite->getTexture());
    // The anchor is the middle, so 20 x 10 points around (100, 50) run from 90 to 110 across and
    // from 45 to 55 up.
    EXPECT_FLOAT_EQ(q.bl.position.x, 90);
    EXPECT_FLOAT_EQ(q.bl.position.y, 45);
    EXPECT_FLOAT_EQ(q.tr.position.x, 110);
    EXPECT_FLOAT_EQ(q.tr.position.y, 55);
    // Opacity goes into the alpha alone. The colour stays at 255 and is not multiplied by it.
    EXPECT_EQ(q.bl.color, Color4B(255, 255, 255, 128));
    // Image rows run top to bottom: the top edge samples the top row. The quad covers the
    // image's rectangle in what is bound (its atlas page: a small image is placed on one).
    const Texture2D::TexRect& r = sprite->getTexture()->getTexRect();
    EXPECT_TRUE(sprite->getTexture()->isInAtlas());
    const Texture2D* page = sprite->getTexture()->getBoundTexture();
    // Texture coordinates are fractions of the page, so the span times the page's size gives back
    // the image's 40 x 20 pixels, whatever the page measures.
    EXPECT_FLOAT_EQ((r.u1 - r.u0) * float(page->getPixelsWide()), 40);
    EXPECT_FLOAT_EQ((r.v1 - r.v0) * float(page->getPixelsHigh()), 20);
    EXPECT_EQ(q.tl.texCoords, Vec2(r.u0, r.v0));
    EXPECT_EQ(q.br.texCoords, Vec2(r.u1, r.v1));

    sprite->setFlippedX(true);
    sprite->setOpacity(255);
    // Without this the earlier quad would stay in the queue, and index 0 would still be the
    // unflipped one.
    renderer.clear();
    sprite->draw(&renderer, sprite->getNodeToParentTransform(), 0);
    ASSERT_EQ(renderer.getQueue().size(), 1u);
    // Flipping in x swaps u0 and u1 and leaves v as it was: the top left corner now samples the
    // image's top right.
    EXPECT_EQ(renderer.getQueue()[0].quad.tl.texCoords, Vec2(r.u1, r.v0));
    EXPECT_EQ(renderer.getQueue()[0].quad.br.texCoords, Vec2(r.u0, r.v1));

    // Fully transparent sprites cost nothing.
    sprite->setOpacity(0);
    renderer.clear();
    sprite->draw(&renderer, sprite->getNodeToParentTransform(), 0);
    // At opacity 0 draw() adds no quad at all, rather than an invisible one.
    EXPECT_TRUE(renderer.getQueue().empty());
}

}  // namespace
