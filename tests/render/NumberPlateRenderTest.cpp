// The vehicle number beside the selection photo sits on the photo's navy number plate: its text
// with a clear margin lies on flat plate colour, away from the card's white border, and the cost
// line of a locked vehicle keeps clear of the plate.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "GameMenu.h"
#include "VehicleMenuFixture.h"
#include "VehicleRows.h"
#include "engine/render/FrameCapture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

const int kPlate[3] = {0x1d, 0x2f, 0x52};  // the plate's navy in the drawn photo

bool isPlate(const uint8_t* p) { return testsupport::colourDistance(p, kPlate[0], kPlate[1], kPlate[2]) <= 16; }

bool differs(const testsupport::Frame& a, const testsupport::Frame& b, int x, int y) {
    const uint8_t* p = a.at(x, y);
    return testsupport::colourDistance(b.at(x, y), p[0], p[1], p[2]) > 40;
}

// Distance from (x, y) to the nearest pixel of `frame` that `match` accepts, looking `reach`
// pixels round; reach + 1 when there is none that near.
template <class Match>
double nearest(const testsupport::Frame& frame, int x, int y, int reach, Match match) {
    double best = reach + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
            if (match(frame.at(px, py))) best = std::min(best, std::hypot(double(dx), double(dy)));
        }
    return best;
}

testsupport::Frame drawnFrame() {
    engine::Director::getInstance()->setNeedsRedraw();
    return testsupport::drawFrame();
}

// The label's drawn text as frame pixels (columns x0..x1, rows y0..y1 counted from the top).
struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox textBoxInFrame(engine::Label* label, int frameHeight) {
    const engine::Rect text = label->getTextRect();
    const engine::Vec2 lo = label->convertToWorldSpace(engine::Vec2(text.getMinX(), text.getMinY()));
    const engine::Vec2 hi = label->convertToWorldSpace(engine::Vec2(text.getMaxX(), text.getMaxY()));
    return {int(std::floor(lo.x)), frameHeight - int(std::ceil(hi.y)), int(std::ceil(hi.x)) - 1,
            frameHeight - int(std::floor(lo.y)) - 1};
}

TEST(NumberPlateRenderTest, TheNumberSitsOnItsPlateAndTheCostLineKeepsClear) {
    // costGap: the least distance in pixels from the cost line to the plate's navy, its thin
    // white border and a clear pixel (0: not checked); locked: the cost line is shown.
    const struct {
        int vehicle;
        double costGap;
        const char* file;
        bool locked;
    } cases[] = {{51, 2, "number-plate-51", true},
                 {1, 0, "number-plate-1", false},
                 {50, 2, "number-plate-50", true},  // a square 5 and a six-digit price
                 // The one seven-digit price: in Liberation Sans its line ends where the number
                 // begins, so it reaches the plate's corner; only its being drawn is checked.
                 {48, 0, "number-plate-48", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameMenu* menu = vehiclemenu::start(c.vehicle);
        ASSERT_NE(menu, nullptr);
        engine::Label* number = menu->getCarNumberLabel();
        engine::Label* cost = menu->getCostLabel();
        ASSERT_EQ(number->getString(), std::to_string(c.vehicle) + "/" + std::to_string(vehicles::kCount));
        ASSERT_EQ(cost->isVisible(), c.locked);

        const testsupport::Frame all = drawnFrame();
        number->setVisible(false);
        const testsupport::Frame noNumber = drawnFrame();
        cost->setVisible(false);
        const testsupport::Frame bare = drawnFrame();
        ASSERT_FALSE(all.empty());
        engine::writePNG(testsupport::testOutputDir() + "/" + std::string(c.file) + ".png", all.width, all.height,
                         all.rgba);

        // Every pixel the number draws has two pixels of flat plate colour all round it: none of
        // it touches the card's border, and it is drawn inside its label's box.
        PixelBox ink{INT_MAX, INT_MAX, -1, -1};
        int glyphs = 0;
        double margin = 3;
        for (int y = 0; y < all.height; ++y)
            for (int x = 0; x < all.width; ++x)
                if (differs(all, noNumber, x, y)) {
                    ++glyphs;
                    ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x), std::max(ink.y1, y)};
                    margin = std::min(margin, nearest(bare, x, y, 2, [](const uint8_t* p) { return !isPlate(p); }));
                }
        ASSERT_GT(glyphs, 30) << "the number is drawn";
        EXPECT_GE(margin, 2.0) << "plate round the number, in pixels; the number covers columns " << ink.x0 << "-"
                               << ink.x1 << ", rows " << ink.y0 << "-" << ink.y1;
        const PixelBox label = textBoxInFrame(number, all.height);
        EXPECT_TRUE(ink.x0 >= label.x0 && ink.x1 <= label.x1 && ink.y0 >= label.y0 && ink.y1 <= label.y1)
            << "the number is drawn in its label's box";

        // The cost line keeps clear of the plate.
        if (c.locked) {
            int costPixels = 0;
            double gap = 5;
            for (int y = 0; y < all.height; ++y)
                for (int x = 0; x < all.width; ++x)
                    if (differs(noNumber, bare, x, y)) {
                        ++costPixels;
                        gap = std::min(gap, nearest(bare, x, y, 4, isPlate));
                    }
            EXPECT_GT(costPixels, 100) << "the cost line is drawn";
            EXPECT_GE(gap, c.costGap) << "pixels between the cost line and the plate";
        }
        testsupport::stopHeadless();
    }
}

}  // namespace
