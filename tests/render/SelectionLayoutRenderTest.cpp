// The selection screens drawn for real at the design size and stretched to 16:9 and 20:9: each
// label's drawn text (its ink, found by drawing the screen with and without it) against the boxes
// of the pictures it must keep off or sit on. The title keeps clear of the photo's frame, the
// cost line of the number plate's frame, and the number lies on the plate's flat navy.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "GameMenu.h"
#include "PhotoCard.h"
#include "SelectionMenu.h"
#include "StoreKeys.h"
#include "TerrainMenu.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

using testsupport::Frame;

// A box of frame pixels, rows counted from the top, both ends included.
struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool meets(const Box& o) const { return !(x1 < o.x0 || o.x1 < x0 || y1 < o.y0 || o.y1 < y0); }
};

std::string text(const Box& b) {
    return "columns " + std::to_string(b.x0) + "-" + std::to_string(b.x1) + ", rows " + std::to_string(b.y0) + "-" +
           std::to_string(b.y1);
}

Frame drawn() {
    engine::Director::getInstance()->setNeedsRedraw();
    return testsupport::drawFrame();
}

// Where the label draws: the pixels that change when it is hidden.
Box inkOf(engine::Label* label, const Frame& with) {
    label->setVisible(false);
    const Frame without = drawn();
    label->setVisible(true);
    Box ink;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const uint8_t* p = with.at(x, y);
            if (testsupport::colourDistance(without.at(x, y), p[0], p[1], p[2]) > 40) ink.add(x, y);
        }
    return ink;
}

// Image pixels of the photo (origin top left, y down) to frame pixels.
struct PhotoToFrame {
    engine::Sprite* photo;
    int width, height;
    engine::Vec2 frameOf(double ix, double iy) const {
        const engine::Size size = photo->getContentSize();  // in points: the image at half size
        const double px = ix * size.width / photocard::kWidth, py = size.height - iy * size.height / photocard::kHeight;
        const engine::Vec2 design = photo->convertToWorldSpace(engine::Vec2(float(px), float(py)));
        return engine::Vec2(design.x * width / 480.0f, height - design.y * height / 320.0f);
    }
    Box box(double left, double top, double right, double bottom) const {
        const engine::Vec2 a = frameOf(left, top), b = frameOf(right, bottom);
        Box out;
        out.add(int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))));
        out.add(int(std::ceil(std::max(a.x, b.x))), int(std::ceil(std::max(a.y, b.y))));
        return out;
    }
};

const int kNavy[3] = {0x1d, 0x2f, 0x52};

struct Screen {
    const char* name;
    bool terrain;
    int id;
    bool locked;
};

struct Size {
    int width, height;
    const char* what;
};

void checkScreen(const Screen& s, const Size& size) {
    testsupport::startHeadless(true, engine::Size(float(size.width), float(size.height)));
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    racefixture::storeInt(s.terrain ? storekeys::selectedTerrain() : storekeys::selectedCar(), s.id);
    engine::Scene* scene = s.terrain ? TerrainMenu::createScene() : GameMenu::createScene();
    auto* menu = dynamic_cast<SelectionMenu*>(scene->getChildren().front());
    ASSERT_NE(menu, nullptr);
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);
    ASSERT_EQ(menu->getCostLabel()->isVisible(), s.locked);

    const Frame all = drawn();
    ASSERT_EQ(all.width, size.width);
    ASSERT_EQ(all.height, size.height);
    engine::writePNG(testsupport::testOutputDir() + "/layout-" + s.name + "-" + size.what + ".png", all.width,
                     all.height, all.rgba);
    const PhotoToFrame photo{menu->getPhotoSprite(), size.width, size.height};
    using namespace photocard;

    // The title keeps clear of the photo's frame (its outline, outside the card's edge).
    const Box title = inkOf(menu->getNameLabel(), all);
    const Box frame = photo.box(kMargin - kFrameOutside, kMargin - kFrameOutside, kWidth - kMargin + kFrameOutside,
                                kHeight - kMargin + kFrameOutside);
    ASSERT_FALSE(title.empty()) << "the title is drawn";
    EXPECT_LT(title.y1, frame.y0 - 1) << "title " << text(title) << " against the photo's frame " << text(frame);

    // The cost line keeps clear of the plate and the frame round it.
    const double grow = kPlateRim + kPlateOutline;
    const Box plateFrame = photo.box(kPlateLeft - grow, kPlateTop - grow, kPlateRight + grow, kPlateBottom + grow);
    if (s.locked) {
        const Box cost = inkOf(menu->getCostLabel(), all);
        ASSERT_FALSE(cost.empty()) << "the cost line is drawn";
        EXPECT_FALSE(cost.meets(plateFrame)) << "cost line " << text(cost) << " against the plate " << text(plateFrame);
    }

    // The number lies on the plate's flat navy: inside the plate, and what its letters cover is
    // navy when they are not drawn.
    engine::Label* number = menu->getNumberLabel();
    const Box ink = inkOf(number, all);
    const Box plate = photo.box(kPlateLeft, kPlateTop, kPlateRight, kPlateBottom);
    ASSERT_FALSE(ink.empty()) << "the number is drawn";
    EXPECT_TRUE(ink.x0 > plate.x0 && ink.x1 < plate.x1 && ink.y0 > plate.y0 && ink.y1 < plate.y1)
        << "number " << text(ink) << " against the plate " << text(plate);
    number->setVisible(false);
    const Frame bare = drawn();
    int pixels = 0, navy = 0;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x, ++pixels)
            if (testsupport::colourDistance(bare.at(x, y), kNavy[0], kNavy[1], kNavy[2]) <= 24) ++navy;
    EXPECT_GE(navy, pixels * 95 / 100) << "plate colour under the number: " << navy << " of " << pixels;
    testsupport::stopHeadless();
}

TEST(SelectionLayoutRenderTest, LabelsKeepOffThePicturesTheyMustNotTouchAndTheNumberSitsOnItsPlate) {
    const Screen screens[] = {
        {"vehicle-1", false, 1, false},    {"vehicle-2", false, 2, true},   // a six-digit price
        {"vehicle-48", false, 48, true},                                    // the one seven-digit price
        {"vehicle-51", false, 51, true},   {"terrain-1", true, 1, false},
        {"terrain-4", true, 4, true},
    };
    const Size sizes[] = {{480, 320, "480x320"}, {1280, 720, "16x9"}, {1600, 720, "20x9"}};
    for (const Screen& s : screens)
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::string(s.name) + " at " + size.what);
            checkScreen(s, size);
        }
}

}  // namespace
