#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>

#include "support/EngineTestUtil.h"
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
#include "support/DataDir.h"
#include "support/Pixels.h"
#include "support/SceneFrame.h"

using namespace engine;
using testsupport::colourDistance;

namespace {

Texture2D* solidTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

// Draws a blue square of `side` points at its origin through its own custom command, with its
// own program, client-side arrays and buffer bindings, the way the terrain draws.
class CustomSquare : public Node {
public:
    static CustomSquare* create(float side) {
        auto* node = new CustomSquare();
        node->init();
        node->_side = side;
        node->_texture = solidTexture(2, 2, 0, 0, 255);
        node->_texture->retain();
        node->setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE));
        node->_command.func = [node] { node->onDraw(); };
        node->autorelease();
        return node;
    }
    ~CustomSquare() override { _texture->release(); }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        _renderer = renderer;
        _command.init(0, transform, flags);
        renderer->addCommand(&_command);
    }
    int calls = 0;

private:
    void onDraw() {
        ++calls;
        getGLProgram()->use();
        getGLProgram()->setUniformsForBuiltins(_command.getModelView());
        _texture->bind();
        const GLfloat pos[] = {0, 0, _side, 0, 0, _side, _side, _side};
        const GLfloat uv[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, pos);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, uv);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Leaves its state behind, as custom drawing may.
        glDisable(GL_BLEND);
        glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        _renderer->addDrawCalls(1);
    }
    float _side = 0;
    Texture2D* _texture = nullptr;
    Renderer* _renderer = nullptr;  // the one drawing this frame
    CustomCommand _command;
};

class RendererTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        frames = std::make_unique<testsupport::SceneFrame>(GetParam());
        scene = frames->scene();
        red = solidTexture(8, 8, 255, 0, 0);
        green = solidTexture(8, 8, 0, 255, 0);
    }
    Sprite* addSprite(Texture2D* texture, float x, float y) {
        Sprite* s = Sprite::createWithTexture(texture);  // 4 x 4 points
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    unsigned drawCalls() {
        frames->runFrames(1);
        return frames->renderer()->getDrawCalls();
    }
    std::unique_ptr<testsupport::SceneFrame> frames;  // with and without GL
    Scene* scene = nullptr;
    Texture2D* red = nullptr;
    Texture2D* green = nullptr;
};

TEST_P(RendererTest, SpritesOfOneTextureGoOutInOneDrawCall) {
    for (int i = 0; i < 60; ++i) addSprite(red, 10.f + i * 7, 100);
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_EQ(frames->renderer()->getQuadCount(), 60u);
}

TEST_P(RendererTest, EveryChangeOfTextureStartsANewBatch) {
    for (int i = 0; i < 10; ++i) addSprite(i % 2 ? green : red, 10.f + i * 7, 100);
    EXPECT_EQ(drawCalls(), 10u);
    // Drawing order, not tree order of creation, decides: grouping by z joins them again.
    for (Node* child : scene->getChildren())
        child->setLocalZOrder(static_cast<Sprite*>(child)->getTexture() == red ? 1 : 2);
    EXPECT_EQ(drawCalls(), 2u);
}

TEST_P(RendererTest, ACustomCommandBreaksTheBatchAndCountsItsOwnDraws) {
    addSprite(red, 20, 160);
    addSprite(red, 40, 160);
    CustomSquare* square = CustomSquare::create(40);
    square->setPosition(200, 140);
    scene->addChild(square);
    addSprite(red, 400, 160);
    if (GetParam()) {
        EXPECT_EQ(drawCalls(), 3u);  // red batch, the custom draw, red again
        EXPECT_EQ(square->calls, 1);
    } else {
        EXPECT_EQ(drawCalls(), 2u);  // no GL: custom drawing does not run
        EXPECT_EQ(square->calls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGL, RendererTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OffscreenGL" : "NoGL"; });

class HeadlessRendererTest : public ::testing::Test {
protected:
    testsupport::SceneFrame frames;  // without GL
};

// Without GL a frame costs nothing: the scene is not visited. Asked for its statistics, the
// renderer visits the frame's scene then, once, and counts what a drawn frame would have had.
TEST_F(HeadlessRendererTest, AFrameVisitsNothingUntilItsStatisticsAreAskedFor) {
    std::vector<std::string> drawn;
    Scene* scene = Scene::create();
    scene->addChild(enginetest::ProbeNode::create("probe", &drawn));
    frames.setScene(scene);
    frames.runFrames(3);
    EXPECT_TRUE(drawn.empty());
    Renderer* renderer = frames.renderer();
    EXPECT_EQ(renderer->getDrawCalls(), 0u);
    EXPECT_EQ(drawn, std::vector<std::string>{"probe"});
    EXPECT_EQ(renderer->getQuadCount(), 0u);  // worked out once per frame
    EXPECT_EQ(drawn.size(), 1u);
    frames.runFrames(1);
    EXPECT_EQ(drawn.size(), 1u);
}

class RendererPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frames.isGLReady()) << "no offscreen GL context";
        scene = frames.scene();
    }
    testsupport::SceneFrame frames{true};  // drawn in an offscreen GL context
    Scene* scene = nullptr;
};

TEST_F(RendererPixelsTest, CustomDrawingUsesTheNodeTransformAndTheRendererRestoresItsState) {
    Sprite* left = Sprite::createWithTexture(solidTexture(40, 40, 255, 0, 0));  // 20 x 20 points
    left->setPosition(50, 160);
    scene->addChild(left);
    CustomSquare* square = CustomSquare::create(20);
    square->setPosition(200, 150);  // covers 200..220 x 150..170
    scene->addChild(square);
    Sprite* right = Sprite::createWithTexture(left->getTexture());
    right->setPosition(400, 160);
    right->setOpacity(128);  // blending must be back on after the custom command
    scene->addChild(right);

    testsupport::Frame frame = frames.drawFrame();
    ASSERT_EQ(frame.width, 480);
    ASSERT_EQ(frame.height, 320);
    // Rows count from the top: design y 160 is row 160.
    EXPECT_LT(colourDistance(frame.at(50, 160), 255, 0, 0), 8);
    EXPECT_LT(colourDistance(frame.at(210, 320 - 160), 0, 0, 255), 8);
    EXPECT_LT(colourDistance(frame.at(230, 320 - 160), 0, 0, 0), 8);  // beside the square: background
    EXPECT_LT(colourDistance(frame.at(400, 160), 128, 0, 0), 12);     // half red over black
}

TEST_F(RendererPixelsTest, TextureParametersAreAppliedOnBind) {
    Texture2D* texture = solidTexture(4, 4, 255, 255, 255);
    texture->retain();
    texture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT});
    auto param = [&](GLenum name) {
        texture->bind();
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    EXPECT_NE(texture->bind(), 0u);
    EXPECT_EQ(param(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(param(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(param(GL_TEXTURE_WRAP_T), GL_REPEAT);

    // A repeating texture whose size is no power of two would sample black in GLES 2.0.
    Texture2D* odd = solidTexture(3, 5, 255, 255, 255);
    odd->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    odd->bind();
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    texture->release();
}

TEST_F(RendererPixelsTest, TexturesAndProgramsAreMadeAgainInANewContext) {
    Texture2D* texture = solidTexture(40, 40, 255, 0, 0);
    texture->retain();
    auto drawOnce = [&] {
        Scene* s = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(240, 160);
        s->addChild(sprite);
        frames.setScene(s);
        frames.runFrames(1);  // the scene starts
        return frames.drawFrame();
    };
    testsupport::Frame first = drawOnce();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(colourDistance(first.at(240, 160), 255, 0, 0), 8);

    // A new view with a context of its own: the texture's old GL name means nothing there.
    frames.restart(true);
    ASSERT_TRUE(frames.isGLReady());
    testsupport::Frame second = drawOnce();
    ASSERT_FALSE(second.empty());
    EXPECT_LT(colourDistance(second.at(240, 160), 255, 0, 0), 8);
    texture->release();
}

TEST_F(RendererPixelsTest, ImagesFromFilesLeaveMemoryOnceUploadedAndComeBackFromTheFile) {
    const std::string folder = testsupport::makeFreshDataDir();
    std::vector<uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 0;
        px[i + 1] = 200;
        px[i + 2] = 0;
        px[i + 3] = 255;
    }
    ASSERT_TRUE(writePNG(folder + "/green.png", 16, 16, px));
    FileUtils::getInstance()->addSearchPath(folder);
    Sprite* sprite = Sprite::create("green.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(4);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    Texture2D* texture = sprite->getTexture();
    EXPECT_TRUE(texture->hasPixelsInMemory());

    testsupport::Frame first = frames.drawFrame();
    EXPECT_LT(colourDistance(first.at(240, 160), 0, 200, 0), 8);
    EXPECT_FALSE(texture->hasPixelsInMemory());

    // Once a frame has been drawn, an image lets go of its decoded pixels as it loads (it may
    // wait behind a fade); its upload reads the file again.
    ASSERT_TRUE(writePNG(folder + "/green-too.png", 16, 16, px));
    Sprite* late = Sprite::create("green-too.png");
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->getTexture()->hasPixelsInMemory());
    late->setScale(4);
    late->setPosition(100, 160);
    scene->addChild(late);
    EXPECT_LT(colourDistance(frames.drawFrame().at(100, 160), 0, 200, 0), 8);

    // A new context uploads it again, from the file.
    texture->retain();
    frames.restart(true);
    Scene* again = Scene::create();
    Sprite* second = Sprite::createWithTexture(texture);
    second->setScale(4);
    second->setPosition(240, 160);
    again->addChild(second);
    frames.setScene(again);
    frames.runFrames(1);
    testsupport::Frame frame = frames.drawFrame();
    EXPECT_LT(colourDistance(frame.at(240, 160), 0, 200, 0), 8);

    // Asking for the pixels reads them back too.
    ASSERT_EQ(texture->getPixels().size(), px.size());
    EXPECT_EQ(texture->getPixels()[1], 200);
    texture->release();
}

// Sprites of one texture share a batch whatever their colours. White ones alone are drawn
// without the vertex colour (the same pixels); one tinted or faded sprite anywhere in the
// batch, first or last, keeps the colour for the whole batch.
TEST_F(RendererPixelsTest, TintedAndFadedSpritesKeepTheirColourInABatchOfWhiteOnes) {
    // One clear texel in a corner: the sprites are blended, as images on an atlas page are.
    std::vector<uint8_t> px(40 * 40 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;
        px[i + 1] = 100;
        px[i + 2] = 50;
        px[i + 3] = i ? 255 : 0;
    }
    Texture2D* texture = Texture2D::createWithPixels(40, 40, std::move(px));  // 20 x 20 points
    texture->retain();
    struct Look {
        Color3B color;
        uint8_t opacity;
        int r, g, b;  // over the black clear
    };
    const Look white{Color3B(255, 255, 255), 255, 200, 100, 50};
    const Look tinted{Color3B(255, 0, 0), 255, 200, 0, 0};
    const Look faded{Color3B(255, 255, 255), 128, 100, 50, 25};
    const std::vector<std::vector<Look>> batches = {
        {white, white, white}, {white, white, tinted}, {tinted, white, white}, {white, faded, white}};
    for (const std::vector<Look>& looks : batches) {
        Scene* s = Scene::create();
        for (size_t i = 0; i < looks.size(); ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(60.0f + 100.0f * float(i), 160);
            sprite->setColor(looks[i].color);
            sprite->setOpacity(looks[i].opacity);
            s->addChild(sprite);
        }
        frames.setScene(s);
        frames.runFrames(1);
        testsupport::Frame frame = frames.drawFrame();
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frames.renderer()->getDrawCalls(), 1u);
        for (size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(i);
            const uint8_t* px = frame.at(60 + 100 * int(i), 160);
            if (looks[i].opacity == 255 && looks[i].color.g == 255) {
                // A white sprite shows the texel exactly.
                EXPECT_EQ(px[0], 200);
                EXPECT_EQ(px[1], 100);
                EXPECT_EQ(px[2], 50);
            } else {
                EXPECT_LT(colourDistance(px, looks[i].r, looks[i].g, looks[i].b), 4);
            }
        }
    }
    texture->release();
}

}  // namespace

// The frame is cleared only where its first quad does not cover it: a covering layer of one
// colour is the clear itself (no draw call), any other covering opaque layer is drawn over
// the last frame's pixels, and anything that leaves part of the frame uncovered (or shows
// through) gets a black clear first, so nothing of the last frame is left.
TEST_F(RendererPixelsTest, OnlyWhatTheFirstQuadDoesNotCoverIsCleared) {
    struct Case {
        const char* name;
        Layer* layer;
        unsigned drawCalls;
        int r, g, b;  // the colour at the frame's centre, over a red last frame
        int cornerR;  // red at the bottom-left corner
    };
    LayerColor* partial = LayerColor::create(Color4B(0, 255, 0, 255));
    partial->setContentSize(Size(100, 100));
    partial->setPosition(190, 110);
    const Case cases[] = {
        {"one colour over all", LayerColor::create(Color4B(0, 0, 255, 255)), 0, 0, 0, 255, 0},
        {"a gradient over all", LayerGradient::create(Color4B(0, 0, 255, 255), Color4B(0, 0, 155, 255)), 1, 0, 0, 205, 0},
        {"half transparent", LayerColor::create(Color4B(0, 0, 255, 128)), 1, 0, 0, 128, 0},
        {"part of the frame", partial, 1, 0, 255, 0, 0},
    };
    for (const Case& c : cases) c.layer->retain();  // they outlive the frames' pool drains
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255));
    scene->addChild(red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        red->setVisible(true);
        frames.drawFrame();  // the last frame: red all over
        red->setVisible(false);
        scene->addChild(c.layer);
        testsupport::Frame frame = frames.drawFrame();
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frames.renderer()->getDrawCalls(), c.drawCalls);
        EXPECT_LT(colourDistance(frame.at(240, 160), c.r, c.g, c.b), 8);
        EXPECT_LT(std::abs(frame.at(0, 319)[0] - c.cornerR), 8);
        c.layer->removeFromParent();
    }
    for (const Case& c : cases) c.layer->release();
}
