#include <gtest/gtest.h>
#include <algorithm>
#include <string>

#include "Control.h"
#include "engine/render/FrameCapture.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

using testsupport::colourDistance;
using testsupport::Frame;

// A node's box on screen (design points = frame pixels here), clipped to the frame.
engine::Rect screenBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Mat4 toWorld = node->getNodeToWorldTransform();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                       engine::Vec2(size.width, size.height)}) {
        engine::Vec2 p = toWorld.transformPoint(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, 479.0f), y1 = std::min(y1, 319.0f);
    return engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Share of the pixels in a screen box that differ between two frames.
float changedShare(const Frame& a, const Frame& b, const engine::Rect& box) {
    int changed = 0, total = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
            const uint8_t* q = b.at(x, 319 - y);
            ++total;
            if (colourDistance(a.at(x, 319 - y), q[0], q[1], q[2]) > 30) ++changed;
        }
    return total ? float(changed) / float(total) : 0.0f;
}

// The sky colour at a screen row (y up), from the race's background layer.
engine::Color4B skyAt(HelloWorld* race, float y) {
    engine::Node* background = race->getGameLayer()->getChildren().front();
    if (auto* fill = dynamic_cast<engine::LayerColor*>(background)) return fill->getFillColor();
    auto* gradient = dynamic_cast<engine::LayerGradient*>(background);
    // the game layer is zoomed about the screen centre; the gradient runs over its own height
    engine::Vec2 local = race->getGameLayer()->convertToNodeSpace(engine::Vec2(240, y));
    float t = std::clamp(local.y / 320.0f, 0.0f, 1.0f);
    const engine::Color4B b = gradient->getBottomColor(), top = gradient->getTopColor();
    return engine::Color4B(uint8_t(b.r + (top.r - b.r) * t), uint8_t(b.g + (top.g - b.g) * t),
                           uint8_t(b.b + (top.b - b.b) * t), 255);
}

class RaceRenderTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { testsupport::stopHeadless(); }
};

TEST_P(RaceRenderTest, DrawsGroundBandCarCoinsHudAndPedalsInPlace) {
    const int terrain = GetParam();
    testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    TestRace* race = racefixture::startRace(terrain);
    ASSERT_NE(race, nullptr);
    Ground* ground = race->getGround();

    // Drive with the accelerator held (tank kept full) until a laid coin is well on screen.
    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));
    engine::Sprite* coin = nullptr;
    for (int frame = 0; frame < 3000 && !coin; ++frame) {
        race->getCar()->refilFuel();
        testsupport::runFrames(1);
        for (int s = 0; s < 5 && !coin; ++s) {
            int idx = ground->getCoinSlot(s);
            if (idx < 0) continue;
            engine::Sprite* c = ground->getCoinSprite(idx);
            engine::Rect box = screenBox(c);
            if (c->isVisible() && c->getOpacity() == 255 && box.getMinX() > 200 && box.getMaxX() < 360 &&
                box.getMinY() > 100 && box.getMaxY() < 220 && box.size.width > 8)
                coin = c;
        }
    }
    ASSERT_NE(coin, nullptr) << "no coin came into view";
    race->getHud()->setFastForward(true);  // the mark a stuck car's fast run shows
    race->pause();  // from here every frame draws the same picture
    Frame frame = testsupport::drawFrame();
    ASSERT_EQ(frame.width, 480);
    ASSERT_EQ(frame.height, 320);
    engine::writePNG(testsupport::testOutputDir() + "/race_terrain_" + std::to_string(terrain) + ".png", frame.width,
                     frame.height, frame.rgba);

    // Sky above the track, ground below the surface line, with the band along it.
    const engine::Color4B sky = skyAt(race, 315);
    EXPECT_LT(colourDistance(frame.at(240, 4), sky.r, sky.g, sky.b), 24) << "sky at the top";
    int groundColumns = 0, bandColumns = 0, columns = 0;
    const auto& points = ground->getPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Vec2 p = ground->convertToWorldSpace(points[i]);
        if (p.x < 170 || p.x > 330 || p.y < 40 || p.y > 250) continue;  // away from pedals and HUD
        ++columns;
        int x = int(p.x);
        const engine::Color4B skyHere = skyAt(race, p.y + 20);
        bool above = colourDistance(frame.at(x, 319 - int(p.y + 20)), skyHere.r, skyHere.g, skyHere.b) < 40;
        const uint8_t* band = frame.at(x, 319 - int(p.y - 3));
        const uint8_t* deep = frame.at(x, 319 - std::max(0, int(p.y - 40)));
        const engine::Color4B skyBelow = skyAt(race, p.y - 40);
        if (colourDistance(deep, skyBelow.r, skyBelow.g, skyBelow.b) > 40) ++groundColumns;
        if (above && colourDistance(band, skyHere.r, skyHere.g, skyHere.b) > 40) ++bandColumns;
    }
    ASSERT_GT(columns, 2);
    EXPECT_GE(groundColumns, columns - 1) << "ground drawn below the surface";
    EXPECT_GE(bandColumns, columns / 2) << "surface band drawn at the surface";

    // Each piece, hidden for one frame, leaves its own place changed.
    Control* control = race->getControl();
    struct Piece { const char* name; engine::Node* node; float share; };
    const Piece pieces[] = {
        {"car body", race->getCar()->getBodySprite(), 0.15f},  // a low body leaves much of its box clear
        {"coin", coin, 0.3f},
        {"fuel bar", race->getHud()->getFuelBar(), 0.3f},
        {"fuel icon", race->getHud()->getFuelIcon(), 0.2f},
        {"distance label", race->getHud()->getMetersLabel(), 0.04f},
        {"fast-forward mark", race->getHud()->getFastForwardMark(), 0.04f},
        {"pause button", race->getHud()->getPauseMenu()->getChildren().front(), 0.3f},
        {"accelerator (pressed)", control->getAccelPedalDown(), 0.3f},
        {"reverse pedal", control->getReversePedal(), 0.3f},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        engine::Rect box = screenBox(piece.node);
        ASSERT_GT(box.size.width * box.size.height, 20.0f) << "on screen";
        ASSERT_TRUE(piece.node->isVisibleInTree());
        piece.node->setVisible(false);
        Frame without = testsupport::drawFrame();
        piece.node->setVisible(true);
        EXPECT_GT(changedShare(frame, without, box), piece.share);
    }
    // Each pedal shows what it does in its own colour: of the pixels the pedal and its mark draw
    // together, many are green on the accelerator and red on the reverse pedal, and none of the
    // other pedal's colour.
    struct Pedal {
        const char* name;
        engine::Node* plate;
        engine::Node* mark;
        bool green;
    };
    for (const Pedal& pedal : {Pedal{"accelerator", control->getAccelPedalDown(), control->getAccelMark(), true},
                               Pedal{"reverse pedal", control->getReversePedal(), control->getReverseMark(), false}}) {
        SCOPED_TRACE(pedal.name);
        const engine::Rect box = screenBox(pedal.plate);
        pedal.plate->setVisible(false);
        pedal.mark->setVisible(false);
        Frame without = testsupport::drawFrame();
        pedal.plate->setVisible(true);
        pedal.mark->setVisible(true);
        int drawn = 0, own = 0, others = 0;
        for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
            for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
                const uint8_t* q = frame.at(x, 319 - y);
                const uint8_t* under = without.at(x, 319 - y);
                if (colourDistance(q, under[0], under[1], under[2]) <= 30) continue;
                ++drawn;
                const bool isGreen = q[1] > q[0] + 50 && q[1] > q[2] + 50;
                const bool isRed = q[0] > q[1] + 70 && q[0] > q[2] + 70;
                own += pedal.green ? isGreen : isRed;
                others += pedal.green ? isRed : isGreen;
            }
        EXPECT_GT(own, drawn / 10);
        EXPECT_LT(others, drawn / 100 + 1);
    }
    // The pedals sit at the bottom corners, the HUD at the top.
    EXPECT_LT(screenBox(control->getReversePedal()).getMaxY(), 100);
    EXPECT_GT(screenBox(race->getHud()->getFuelBar()).getMinY(), 240);
}

INSTANTIATE_TEST_SUITE_P(Terrains, RaceRenderTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
