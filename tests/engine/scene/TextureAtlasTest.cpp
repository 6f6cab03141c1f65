#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <random>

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
#include "engine/fonts/FontCache.h"
#include "engine/render/TextureAtlas.h"
#include "support/Pixels.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {


// An image whose every pixel differs from its neighbours, with a bright frame, so any
// sampling outside its own rectangle or off by a texel shows.
Texture2D* patternTexture(int w, int h, uint8_t tint) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            p[0] = edge ? 255 : uint8_t(x * 37 + y * 11);
            p[1] = edge ? tint : uint8_t(x * 5 + y * 53);
            p[2] = edge ? 0 : uint8_t(tint ^ (x * y));
            p[3] = 255;
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { FontCache::installIfNone(); }  // labels' glyphs, as the backends install
    testsupport::SceneFrame frames{true};  // drawn in an offscreen GL context

    // Draws one sprite per texture (scaled, turned, flipped as given) and returns the frame.
    testsupport::Frame draw(const std::vector<Texture2D*>& textures) {
        Scene* scene = Scene::create();
        for (size_t i = 0; i < textures.size(); ++i) {
            Sprite* sprite = Sprite::createWithTexture(textures[i]);
            sprite->setPosition(80 + 110 * float(i % 4), 80 + 150 * float(i / 4));
            sprite->setScale(i % 2 ? 2.7f : 0.61f);
            sprite->setRotation(float(i) * 17.0f);
            sprite->setFlippedX(i % 3 == 1);
            scene->addChild(sprite);
        }
        frames.setScene(scene);
        frames.runFrames(1);
        return frames.drawFrame();
    }
};

// Images drawn from a shared page look exactly as from textures of their own: scaled up and
// down, turned and flipped, their edges do not pick up the neighbours on the page; and the
// sprites, being on one page, go out in one draw call.
TEST_F(TextureAtlasTest, ImagesOnAPageDrawAsOnTheirOwnInOneCall) {
    ASSERT_TRUE(frames.isGLReady());
    std::vector<Texture2D*> own, packed;
    TextureAtlas atlas;
    for (int i = 0; i < 6; ++i) {
        const int w = 9 + i * 7, h = 31 - i * 3;
        own.push_back(patternTexture(w, h, uint8_t(40 * i)));
        packed.push_back(patternTexture(w, h, uint8_t(40 * i)));
        own.back()->retain();
        packed.back()->retain();
        ASSERT_TRUE(atlas.add(packed.back()));
    }
    ASSERT_EQ(atlas.getPageCount(), 1u);
    for (Texture2D* t : packed) {
        EXPECT_EQ(t->getBoundTexture(), atlas.getPage(0));
        EXPECT_EQ(t->getName(), atlas.getPage(0)->getName());
    }
    EXPECT_EQ(packed[2]->getPixelsWide(), 23);  // sizes are the image's own
    EXPECT_EQ(packed[2]->getContentSize(), own[2]->getContentSize());

    testsupport::Frame alone = draw(own);
    EXPECT_EQ(frames.renderer()->getDrawCalls(), 6u);
    testsupport::Frame shared = draw(packed);
    EXPECT_EQ(frames.renderer()->getDrawCalls(), 1u);
    ASSERT_EQ(alone.rgba.size(), shared.rgba.size());
    int differing = 0, worst = 0;
    for (size_t i = 0; i < alone.rgba.size(); ++i) {
        const int d = std::abs(int(alone.rgba[i]) - int(shared.rgba[i]));
        differing += d > 2;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "worst difference " << worst;
    for (Texture2D* t : own) t->release();
    for (Texture2D* t : packed) t->release();
}

// A sprite on its own texture between two from the page keeps its place in the drawing order:
// batching merges only neighbours.
TEST_F(TextureAtlasTest, BatchingNeverReordersDraws) {
    TextureAtlas atlas;
    Texture2D* red = patternTexture(4, 4, 0);
    Texture2D* blue = patternTexture(4, 4, 0);
    std::vector<uint8_t> green(16 * 4, 0);
    for (size_t i = 1; i < green.size(); i += 4) green[i] = green[i + 2] = 255;  // green, opaque
    Texture2D* ownGreen = Texture2D::createWithPixels(4, 4, green);
    for (Texture2D* t : {red, blue}) {
        std::vector<uint8_t> px(16 * 4, 0);
        for (size_t i = 0; i < px.size(); i += 4) px[i + (t == red ? 0 : 2)] = px[i + 3] = 255;
        t->updatePixels(4, 4, px);
        ASSERT_TRUE(atlas.add(t));
    }
    Scene* scene = Scene::create();
    Texture2D* order[] = {red, ownGreen, blue};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(order[i]);
        s->setScale(20);
        s->setPosition(200 + 20 * float(i), 160);  // each covers half of the one before
        scene->addChild(s);
    }
    frames.setScene(scene);
    testsupport::Frame frame = frames.drawFrame();
    EXPECT_EQ(frames.renderer()->getDrawCalls(), 3u);
    EXPECT_LT(testsupport::colourDistance(frame.at(190, 160), 255, 0, 0), 8);
    EXPECT_LT(testsupport::colourDistance(frame.at(210, 160), 0, 255, 0), 8) << "green over red";
    EXPECT_LT(testsupport::colourDistance(frame.at(250, 160), 0, 0, 255), 8) << "blue over green";
}

// Which images the cache puts on pages, and when one leaves its page: wide images (the ground
// textures, backgrounds) keep their own; a repeating wrap mode takes an image off its page;
// text that changes finds room again.
TEST_F(TextureAtlasTest, SmallFileImagesSharePagesAndWrappingOrChangedOnesLeave) {
    TextureCache* cache = FrameServices::current().getTextureCache();
    Texture2D* coin = cache->addImage("coin_5.png");
    Texture2D* ground = cache->addImage("stound.png");  // 1024 x 512, repeated by the terrain
    Texture2D* arrow = cache->addImage("arrow.png");
    ASSERT_TRUE(coin && ground && arrow);
    EXPECT_TRUE(coin->isInAtlas());
    EXPECT_TRUE(arrow->isInAtlas());
    EXPECT_EQ(coin->getBoundTexture(), arrow->getBoundTexture());
    EXPECT_FALSE(ground->isInAtlas());

    const int arrowWide = arrow->getPixelsWide();
    draw({coin, arrow});  // on the GPU now; the file's pixels are read again when asked for
    EXPECT_EQ(arrow->getPixels().size(), size_t(arrowWide) * arrow->getPixelsHigh() * 4);
    Texture2D::TexParams repeat = arrow->getTexParameters();
    repeat.wrapS = GL_REPEAT;
    arrow->setTexParameters(repeat);
    EXPECT_FALSE(arrow->isInAtlas());
    EXPECT_EQ(arrow->getBoundTexture(), arrow);
    EXPECT_EQ(arrow->getPixelsWide(), arrowWide);
    EXPECT_NE(arrow->bind(), coin->bind()) << "a texture of its own";

    // A label's text grows past its rectangle: it gets another one on the page.
    Label* label = Label::createWithTTF("1", "fonts/arial.ttf", 20);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->getTexture()->isInAtlas());
    label->setString("1234567890 1234567890");
    EXPECT_TRUE(label->getTexture()->isInAtlas());
    const Texture2D::TexRect r = label->getTexture()->getTexRect();
    const float page = float(label->getTexture()->getBoundTexture()->getPixelsWide());
    EXPECT_NEAR((r.u1 - r.u0) * page, label->getTexture()->getPixelsWide(), 0.01);
    label->setString("");
    EXPECT_FALSE(label->getTexture()->isInAtlas()) << "nothing to place";
}

// A page's texture holds only the rows its shelves use, a power of two of them: it grows as
// images come and gives rows back when compacting finds the images below gone. Its texture is
// then made again and what was on it put on again, an image from a file read from the file
// once more (it kept no pixels once on the page): the images drawn before look the same after.
TEST_F(TextureAtlasTest, APageHoldsOnlyTheRowsItsImagesUse) {
    TextureAtlas atlas(TextureAtlas::Options{512, 128});
    Texture2D* first = Texture2D::createWithImageFile(FileUtils::getInstance()->fullPathForFilename("bridgeBlock.png"));
    ASSERT_NE(first, nullptr);
    first->retain();
    ASSERT_TRUE(atlas.add(first));
    Texture2D* page = atlas.getPage(0);
    EXPECT_EQ(page->getPixelsWide(), 512);
    EXPECT_EQ(page->getPixelsHigh(), 64);
    const testsupport::Frame before = draw({first});
    EXPECT_FALSE(first->hasPixelsInMemory()) << "only the page holds its pixels";

    std::vector<Texture2D*> more;
    struct Step { int side; int rows; };  // images added, and the rows the page has then
    for (const Step& step : {Step{60, 128}, Step{100, 256}, Step{120, 512}}) {
        Texture2D* t = patternTexture(step.side, step.side, 10);
        t->retain();
        ASSERT_TRUE(atlas.add(t));
        more.push_back(t);
        EXPECT_EQ(page->getPixelsHigh(), step.rows) << step.side;
        EXPECT_EQ(atlas.getPageCount(), 1u);
    }
    const testsupport::Frame after = draw({first});
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    EXPECT_TRUE(before.rgba == after.rgba) << "the first image moved to a grown page looks the same";

    for (Texture2D* t : more) t->release();
    AutoreleasePool::getInstance().clear();
    atlas.compact();
    EXPECT_EQ(page->getPixelsHigh(), 64);
    EXPECT_TRUE(draw({first}).rgba == before.rgba) << "and the same again on the page cut down";
    first->release();
}

// Images that scenes left spread over pages are packed together again, those in use first.
TEST_F(TextureAtlasTest, CompactingPutsTheImagesInUseOnOnePage) {
    TextureAtlas atlas(TextureAtlas::Options{256, 128});
    std::vector<Texture2D*> dropped, kept;
    for (int i = 0; i < 8; ++i) {
        Texture2D* t = patternTexture(100, 100, 0);
        t->retain();
        ASSERT_TRUE(atlas.add(t));
        (i % 2 ? kept : dropped).push_back(t);
    }
    EXPECT_EQ(atlas.getPageCount(), 2u);  // four images of 102 x 102 on a page of 256
    for (Texture2D* t : dropped) t->release();
    AutoreleasePool::getInstance().clear();
    atlas.compact();
    ASSERT_EQ(atlas.getPageCount(), 1u);
    for (Texture2D* t : kept) {
        EXPECT_EQ(t->getBoundTexture(), atlas.getPage(0));
        t->release();
    }
    AutoreleasePool::getInstance().clear();
    atlas.removeEmptyPages();
    EXPECT_EQ(atlas.getPageCount(), 0u);
}

}  // namespace
