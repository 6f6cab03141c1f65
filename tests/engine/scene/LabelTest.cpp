#include <gtest/gtest.h>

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
#include "engine/fonts/FontCache.h"
#include "support/DataDir.h"
#include "support/SceneFrame.h"

using namespace engine;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCache::installIfNone();  // the glyphs the backends install
        // A real TrueType file from the system, by absolute path (absolute paths pass through).
        font = FontCache::getInstance()->resolveSystemFont("Liberation Sans");
        ASSERT_FALSE(font.empty());
    }
    testsupport::SceneFrame frames;  // the frame services, fresh for each test
    std::string font;
};

TEST_F(LabelTest, RendersAgainOnlyWhenSomethingChanges) {
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("Coins", font, 20);
    ASSERT_TRUE(scene && label);
    scene->addChild(label);
    frames.setScene(scene);
    EXPECT_EQ(label->getRenderCount(), 1u);
    frames.runFrames(3);  // being drawn does not render the text again
    label->setString("Coins");
    label->setTextColor(label->getTextColor());
    label->setDimensions(label->getDimensions());
    EXPECT_EQ(label->getRenderCount(), 1u);

    label->setString("Coins: 500");
    EXPECT_EQ(label->getRenderCount(), 2u);
    label->setTextColor(Color4B(255, 0, 0, 255));
    EXPECT_EQ(label->getRenderCount(), 3u);
    label->setDimensions(Size(200, 40));
    EXPECT_EQ(label->getRenderCount(), 4u);
    EXPECT_EQ(label->getString(), "Coins: 500");
}

TEST_F(LabelTest, SizeFollowsTheTextInPointsWithoutABox) {
    Label* shortLabel = Label::createWithTTF("ab", font, 20);
    Label* longLabel = Label::createWithTTF("abababab", font, 20);
    ASSERT_TRUE(shortLabel && longLabel);
    Texture2D* texture = shortLabel->getTexture();
    ASSERT_NE(texture, nullptr);
    // Rendered at twice the font size, shown at half the pixel size.
    EXPECT_FLOAT_EQ(shortLabel->getContentSize().width, texture->getPixelsWide() / 2.0f);
    EXPECT_FLOAT_EQ(shortLabel->getContentSize().height, texture->getPixelsHigh() / 2.0f);
    EXPECT_GT(shortLabel->getContentSize().height, 18);
    EXPECT_LT(shortLabel->getContentSize().height, 30);
    EXPECT_GT(longLabel->getContentSize().width, 3 * shortLabel->getContentSize().width);
    EXPECT_EQ(shortLabel->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_FLOAT_EQ(shortLabel->getFontSize(), 20);
}

TEST_F(LabelTest, LineBreaksAndWrappingAddLines) {
    Label* one = Label::createWithTTF("one line", font, 10);
    Label* two = Label::createWithTTF("one\nline", font, 10);
    Label* wrapped = Label::createWithTTF("a few words that cannot fit on one line", font, 10, Size(60, 0));
    ASSERT_TRUE(one && two && wrapped);
    const float lineHeight = one->getContentSize().height;
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * lineHeight);
    EXPECT_LT(two->getContentSize().width, one->getContentSize().width);
    EXPECT_GE(wrapped->getContentSize().height, 3 * lineHeight);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 60);  // a box width fixes the width
    EXPECT_LE(wrapped->getTextRect().size.width, 60);
}

// Only spaces and line breaks end a line: a word wider than its box stays whole and overflows
// the box on the side(s) its alignment leaves open ("MENU" in a 58-point box stays "MENU").
TEST_F(LabelTest, TextThatDoesNotFitItsBoxIsDrawnSmallerInsteadOfSpilling) {
    auto natural = [&](const char* text) { return Label::createWithTTF(text, font, 20)->getContentSize(); };
    const float lineHeight = natural("MENU").height;
    struct Case {
        const char* text;
        Size box;
        int lines;    // lines drawn
        bool shrunk;
    };
    const Case cases[] = {
        {"MENU", Size(58, 35), 1, true},            // one word wider than the box
        {"MENU MENU", Size(58, 35), 1, true},       // two lines would not fit the height: one, smaller
        {"MENU MENU", Size(58, 80), 2, true},       // two lines fit the height, each still too wide
        {"MENU MENU", Size(200, 35), 1, false},     // fits as it is
        {"a b c d e f g h", Size(40, 200), 0, false},  // wraps at spaces into the box, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(int(c.box.width)) + "x" +
                     std::to_string(int(c.box.height)));
        Label* label = Label::createWithTTF(c.text, font, 20, c.box, TextHAlignment::CENTER, TextVAlignment::CENTER);
        ASSERT_NE(label, nullptr);
        const Rect r = label->getTextRect();
        EXPECT_EQ(label->getContentSize(), c.box);
        EXPECT_LE(r.size.width, c.box.width + 0.01f);
        EXPECT_GE(r.getMinX(), -0.01f);
        EXPECT_NEAR(r.getMidX(), c.box.width / 2, 0.5f);
        EXPECT_NEAR(r.getMidY(), c.box.height / 2, 0.5f);
        if (c.shrunk) {
            EXPECT_FLOAT_EQ(r.size.width, c.box.width);
            const float fit = r.size.width / (c.lines == 1 ? natural(c.text).width : natural("MENU").width);
            EXPECT_LT(fit, 1.0f);
            EXPECT_NEAR(r.size.height, c.lines * lineHeight * fit, 0.01f);
        } else if (c.lines > 0) {
            EXPECT_FLOAT_EQ(r.size.height, c.lines * lineHeight);
        } else {
            EXPECT_GT(r.size.height, 2 * lineHeight);  // several lines
            EXPECT_LE(r.size.height, c.box.height);
        }
    }
}

TEST_F(LabelTest, TextIsAlignedInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Size box(200, 80);
    for (Case c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP}, Case{TextHAlignment::CENTER, TextVAlignment::CENTER},
                   Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM}}) {
        Label* label = Label::createWithTTF("Go", font, 16, box, c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), box);
        const Rect r = label->getTextRect();
        ASSERT_GT(r.size.width, 0);
        switch (c.h) {
            case TextHAlignment::LEFT: EXPECT_FLOAT_EQ(r.getMinX(), 0); break;
            case TextHAlignment::CENTER: EXPECT_NEAR(r.getMidX(), 100, 0.5f); break;
            case TextHAlignment::RIGHT: EXPECT_FLOAT_EQ(r.getMaxX(), 200); break;
        }
        switch (c.v) {
            case TextVAlignment::TOP: EXPECT_FLOAT_EQ(r.getMaxY(), 80); break;
            case TextVAlignment::CENTER: EXPECT_NEAR(r.getMidY(), 40, 0.5f); break;
            case TextVAlignment::BOTTOM: EXPECT_FLOAT_EQ(r.getMinY(), 0); break;
        }
    }
}

TEST_F(LabelTest, TextColourIsInThePixels) {
    Label* label = Label::createWithTTF("IIII", font, 20);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 0, 0, 255));
    const auto& px = label->getTexture()->getPixels();
    size_t opaque = 0;
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i + 3] == 255) {
            ++opaque;
            EXPECT_EQ(px[i], 255);
            EXPECT_EQ(px[i + 1], 0);
        }
    EXPECT_GT(opaque, 20u);
}

// Text is not kept as pixels where nothing can draw it (or once it is on the GPU): asked for,
// the same pixels are made again, without counting as a new render; a texture that outlives
// its label keeps them.
TEST_F(LabelTest, PixelsAreMadeAgainWhenAskedForAndOutliveTheLabel) {
    Label* label = Label::createWithTTF("Ab 12", font, 20);
    ASSERT_NE(label, nullptr);
    Texture2D* texture = label->getTexture();
    EXPECT_FALSE(texture->hasPixelsInMemory());
    const std::vector<uint8_t> first = texture->getPixels();
    ASSERT_FALSE(first.empty());
    texture->releasePixelsInMemory();
    EXPECT_EQ(texture->getPixels(), first);
    EXPECT_EQ(first.size(), size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4);
    EXPECT_EQ(label->getRenderCount(), 1u);

    texture->retain();
    texture->releasePixelsInMemory();
    AutoreleasePool::getInstance().clear();  // the label goes; the texture stays with its pixels
    EXPECT_TRUE(texture->hasPixelsInMemory());
    EXPECT_EQ(texture->getPixels(), first);
    texture->release();
}

TEST_F(LabelTest, SystemFontsResolveAndUnusableFontsFallBackToTheGamesOwnFont) {
    Label* system = Label::createWithSystemFont("Hello", "Helvetica", 20);
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->getFontPath().empty());
    EXPECT_GT(system->getContentSize().width, 0);

    // A missing file and a file that is no font both draw their text in fonts/arial.ttf.
    const std::string damaged = testsupport::makeFreshDataDir() + "/damaged.ttf";
    std::ofstream(damaged) << "not a font";
    Label* own = Label::createWithTTF("Coins 500", "fonts/arial.ttf", 16);
    ASSERT_NE(own, nullptr);
    testing::internal::CaptureStderr();
    for (const std::string& file : {std::string("fonts/no_such_font.ttf"), damaged}) {
        Label* label = Label::createWithTTF("Coins 500", file, 16);
        ASSERT_NE(label, nullptr) << file;
        EXPECT_EQ(label->getContentSize(), own->getContentSize()) << file;
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged.ttf"), std::string::npos);

    // With no usable font at all a label is still made; it draws nothing until a font is there.
    FontCache::getInstance()->setFallbackFont("fonts/none.ttf");
    testing::internal::CaptureStderr();
    Label* bare = Label::createWithTTF("x", "fonts/no_such_font.ttf", 13);
    testing::internal::GetCapturedStderr();
    FontCache::getInstance()->setFallbackFont("fonts/arial.ttf");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getContentSize().width, 0);
    Scene* scene = Scene::create();
    scene->addChild(bare);
    frames.setScene(scene);
    frames.runFrames(2);
}

TEST_F(LabelTest, PurgingClosesFontsAndLabelsStillRender) {
    Label* label = Label::createWithTTF("before", font, 14);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(FontCache::getInstance()->openFontCount(), 0u);
    purgeFontCache();
    EXPECT_EQ(FontCache::getInstance()->openFontCount(), 0u);
    const float before = label->getContentSize().width;
    label->setString("after, longer");
    EXPECT_GT(label->getContentSize().width, before);
    EXPECT_EQ(label->getRenderCount(), 2u);
}

}  // namespace
