// The drawn images in the built Resources: every file the game loads is there at the size its
// layout needs, the vehicle bodies cover their collision boxes, the ground tiles without seams
// and pressed buttons look pressed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetList.h"
#include "VehicleTable.h"

namespace {

const std::string kResources = VELMORA_TEST_RESOURCES;

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    bool ok() const { return w > 0 && h > 0; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

Pixels load(const std::string& name) {
    Pixels p;
    SDL_Surface* s = IMG_Load((kResources + "/" + name).c_str());
    if (!s) return p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        std::copy_n(static_cast<const uint8_t*>(c->pixels) + y * c->pitch, p.w * 4, &p.rgba[static_cast<size_t>(y) * p.w * 4]);
    SDL_FreeSurface(c);
    return p;
}

TEST(Assets, EveryListedFileExistsAndImagesDecode) {
    ASSERT_FALSE(requiredAssetFiles().empty());
    for (const std::string& f : requiredAssetFiles()) {
        std::string path = kResources + "/" + f;
        ASSERT_TRUE(std::filesystem::exists(path)) << f;
        EXPECT_GT(std::filesystem::file_size(path), 100u) << f;
        if (f.size() > 4 && f.substr(f.size() - 4) == ".png") {
            EXPECT_TRUE(load(f).ok()) << f;
        }
    }
}

// Pixel sizes are twice the point size each image is shown at.
TEST(Assets, FixedImagesHaveTheirLayoutSize) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {
        {"button.png", 512, 164},          {"button_pressed.png", 512, 164},  {"game_over.png", 300, 400},
        {"message_box.png", 840, 624},     {"redbar.png", 960, 88},           {"red_square.png", 208, 120},
        {"car_1.png", 1024, 512},          {"car_51.png", 1024, 512},         {"terrain_1.png", 1024, 512},
        {"terrain_4.png", 1024, 512},      {"stound.png", 1024, 512},         {"kgrass.png", 1024, 64},
        {"arctic-ground.png", 1024, 512},  {"arctic-surface.png", 1024, 64},  {"desert-ground.png", 1024, 512},
        {"desert-surface.png", 1024, 64},  {"terrain-forest-ground.png", 1024, 512},
        {"terrain-forest-surface.png", 1024, 64},
        {"bridgeBlock.png", 96, 24},       {"bridgeBlock_21.png", 96, 24},    {"head1.png", 114, 114},
        {"acceleration_pedal.png", 400, 400}, {"acceleration_pedal_down.png", 400, 400},
        {"pedal_mark_go.png", 248, 172},   {"pedal_mark_back.png", 248, 172},
        {"piston.png", 500, 500},          {"4wd_p.png", 500, 500},           {"watch_button.png", 520, 144},
        {"like_button_p.png", 520, 144},   {"pause_button.png", 200, 200},    {"fuel_bar.png", 300, 40},
    };
    for (const Case& c : cases) {
        Pixels p = load(c.name);
        EXPECT_EQ(p.w, c.w) << c.name;
        EXPECT_EQ(p.h, c.h) << c.name;
    }
    // Captions are 256 x 82-point boxes inside the button; the race panel holds pieces up to
    // x 130 and y 180; the unlock dialog's price box reaches x 420 and its title y 300, with room
    // above it under the top edge of the screen.
    Pixels button = load("button.png"), panel = load("game_over.png"), box = load("message_box.png");
    EXPECT_GE(button.w / 2, 256);
    EXPECT_GE(button.h / 2, 82);
    EXPECT_GE(panel.w / 2, 130);
    EXPECT_GE(panel.h / 2, 180);
    EXPECT_GE(box.w / 2, 420);
    EXPECT_GT(box.h / 2, 300);
}

struct Box {
    double cx, cy, hw, hh;
};

std::vector<Box> collisionBoxes(int id) {
    BodySpecs b{};
    CarSpecs t{};
    VehicleTable::bodyRow(id, &b);
    VehicleTable::suspensionEntry(id, 1, &t);
    std::vector<Box> boxes{{0, 0, b.chassisHalfWidth, b.chassisHalfHeight}};
    for (int k = 0; k < 4; ++k) boxes.push_back({b.hullX[k], t.hullY[k], b.hullHalfWidth[k], b.hullHalfHeight[k]});
    boxes.push_back({b.ballastX, b.ballastY, b.ballastHalfWidth, b.ballastHalfHeight});
    return boxes;
}

TEST(Assets, BodyImagesSpanTheirBoxesAroundTheChassisOrigin) {
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        BodySpecs b{};
        ASSERT_TRUE(VehicleTable::bodyRow(id, &b));
        double ex = 0, ey = 0;
        for (const Box& bx : collisionBoxes(id)) {
            ex = std::max({ex, std::fabs(bx.cx - bx.hw), std::fabs(bx.cx + bx.hw)});
            ey = std::max({ey, std::fabs(bx.cy - bx.hh), std::fabs(bx.cy + bx.hh)});
        }
        Pixels p = load("car_body_" + std::to_string(id) + ".png");
        ASSERT_TRUE(p.ok()) << id;
        // shown at bodyScale, 2 pixels a point, 24 points a metre
        EXPECT_NEAR(p.w, 2 * 2 * ex * 24 / b.bodyScale, 1.0) << "vehicle " << id;
        EXPECT_NEAR(p.h, 2 * 2 * ey * 24 / b.bodyScale, 1.0) << "vehicle " << id;
    }
}

// What the player sees is what collides: every box is painted, and the paint does not reach
// far beyond the boxes.
TEST(Assets, BodyPaintCoversTheCollisionBoxesAndLittleMore) {
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        BodySpecs b{};
        VehicleTable::bodyRow(id, &b);
        Pixels p = load("car_body_" + std::to_string(id) + ".png");
        ASSERT_TRUE(p.ok()) << id;
        const double ppm = 2 * 24 / b.bodyScale;  // pixels per metre in the image
        std::vector<Box> boxes = collisionBoxes(id);
        auto inside = [&](double mx, double my, double marginM) {
            for (const Box& bx : boxes)
                if (std::fabs(mx - bx.cx) <= bx.hw + marginM && std::fabs(my - bx.cy) <= bx.hh + marginM) return true;
            return false;
        };
        const double edge = 3 / ppm;  // anti-aliased border
        long boxPixels = 0, boxOpaque = 0, outsideOpaque = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                double mx = (x + 0.5 - p.w / 2.0) / ppm, my = (p.h / 2.0 - y - 0.5) / ppm;
                bool opaque = p.alpha(x, y) >= 128;
                if (inside(mx, my, -edge)) {
                    ++boxPixels;
                    boxOpaque += opaque;
                } else if (opaque && !inside(mx, my, edge + 4 / ppm)) {
                    ++outsideOpaque;
                }
            }
        ASSERT_GT(boxPixels, 0) << id;
        EXPECT_GE(double(boxOpaque) / boxPixels, 0.99) << "vehicle " << id << " leaves part of its boxes unpainted";
        EXPECT_LE(double(outsideOpaque) / boxPixels, 0.35) << "vehicle " << id << " paints far beyond its boxes";
    }
}

// One tyre image serves every vehicle that uses its number: it is drawn for the first of them
// exactly, and no other user may see it more than a few percent off its collision circle.
TEST(Assets, WheelImagesMatchTheRadiusAndScaleOfTheirVehicles) {
    std::vector<bool> firstSeen(28, false);
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        BodySpecs b{};
        VehicleTable::bodyRow(id, &b);
        struct Use {
            float tyre, radius, scale;
        };
        for (const Use& u : {Use{b.frontTyreImage, b.frontWheelRadius, b.frontWheelScale},
                             Use{b.rearTyreImage, b.rearWheelRadius, b.rearWheelScale}}) {
            int n = static_cast<int>(u.tyre);
            ASSERT_TRUE(n >= 1 && n <= 27) << "vehicle " << id;
            Pixels p = load("tire_" + std::to_string(n) + ".png");
            ASSERT_TRUE(p.ok());
            EXPECT_EQ(p.w, p.h);
            double expected = 2 * 2 * u.radius * 24 / u.scale;
            if (!firstSeen[n]) {
                EXPECT_NEAR(p.w, expected, 1.0) << "vehicle " << id << " tyre " << n;
                firstSeen[n] = true;
            } else {
                EXPECT_NEAR(p.w / expected, 1.0, 0.07) << "vehicle " << id << " tyre " << n;
            }
        }
    }
}

// Mean colour difference between two pixel columns (or rows) of an image.
double lineDifference(const Pixels& p, bool columns, int a, int b) {
    double sum = 0;
    int n = columns ? p.h : p.w;
    for (int i = 0; i < n; ++i) {
        const uint8_t* pa = columns ? p.at(a, i) : p.at(i, a);
        const uint8_t* pb = columns ? p.at(b, i) : p.at(i, b);
        for (int c = 0; c < 4; ++c) sum += std::abs(pa[c] - pb[c]);
    }
    return sum / (n * 4.0);
}

// Seamless: across the wrap the picture changes no more than between neighbouring lines inside.
void expectSeamless(const Pixels& p, bool columns, const std::string& name) {
    int n = columns ? p.w : p.h;
    double inner = 0;
    int samples = 0;
    for (int i = 1; i < n; i += std::max(1, n / 64)) {
        inner += lineDifference(p, columns, i - 1, i);
        ++samples;
    }
    inner /= samples;
    double wrap = lineDifference(p, columns, n - 1, 0);
    EXPECT_LE(wrap, inner * 2.5 + 1.0) << name << (columns ? " has a seam left/right" : " has a seam top/bottom");
}

TEST(Assets, GroundTexturesTileBothWaysAndSurfaceBandsAcross) {
    for (const char* g : {"stound.png", "arctic-ground.png", "desert-ground.png", "terrain-forest-ground.png"}) {
        Pixels p = load(g);
        ASSERT_TRUE(p.ok()) << g;
        expectSeamless(p, true, g);
        expectSeamless(p, false, g);
        for (int x = 0; x < p.w; x += 37) EXPECT_EQ(p.alpha(x, p.h / 2), 255) << g << " must be opaque";
    }
    for (const char* s : {"kgrass.png", "arctic-surface.png", "desert-surface.png", "terrain-forest-surface.png"}) {
        Pixels p = load(s);
        ASSERT_TRUE(p.ok()) << s;
        expectSeamless(p, true, s);
        // clear sky above the crest, solid ground at the surface line (13 points from the top)
        long topAlpha = 0, lineAlpha = 0;
        for (int x = 0; x < p.w; ++x) {
            topAlpha += p.alpha(x, 0);
            lineAlpha += p.alpha(x, 26);
        }
        EXPECT_LT(topAlpha / p.w, 10) << s;
        EXPECT_GT(lineAlpha / p.w, 240) << s;
    }
}

TEST(Assets, PressedImagesVisiblyDiffer) {
    const std::pair<const char*, const char*> pairs[] = {
        {"button.png", "button_pressed.png"},           {"arrow.png", "arrow_pressed.png"},
        {"r_arrow.png", "r_arrow_pressed.png"},         {"pause_button.png", "pause_button_pressed.png"},
        {"acceleration_pedal.png", "acceleration_pedal_down.png"}, {"piston.png", "piston_p.png"},
        {"suspension.png", "suspension_p.png"},         {"tyreB.png", "tyreB_p.png"},
        {"4wd.png", "4wd_p.png"},                       {"watch_button.png", "watch_button_p.png"},
        {"like_button.png", "like_button_p.png"},
    };
    for (const auto& [normal, pressed] : pairs) {
        Pixels a = load(normal), b = load(pressed);
        ASSERT_TRUE(a.ok() && b.ok()) << normal;
        ASSERT_EQ(a.w, b.w) << normal;
        ASSERT_EQ(a.h, b.h) << normal;
        double diff = 0, lumA = 0, lumB = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            for (int c = 0; c < 3; ++c) diff += std::abs(a.rgba[i + c] - b.rgba[i + c]) * a.rgba[i + 3] / 255.0;
            lumA += (a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2]) * a.rgba[i + 3] / 255.0;
            lumB += (b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2]) * b.rgba[i + 3] / 255.0;
        }
        EXPECT_GT(diff / (a.w * a.h * 3.0), 6.0) << pressed << " looks like " << normal;
        EXPECT_LT(lumB, lumA) << pressed << " should be darker than " << normal;
    }
}

// Both pedals are one plate that points nowhere; the marks over them say what they do at a
// glance: a green arrow pointing forward (right), a red one pointing back (left).
TEST(Assets, PedalPlateIsPlainAndItsMarksShowGoAndBack) {
    enum Accent { kNone, kGreen, kRed };
    struct Case {
        const char* name;
        Accent accent;
        int direction;  // where the arrow points: +1 right, -1 left
    };
    const Case cases[] = {
        {"acceleration_pedal.png", kNone, 0},
        {"acceleration_pedal_down.png", kNone, 0},
        {"pedal_mark_go.png", kGreen, 1},
        {"pedal_mark_back.png", kRed, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p = load(c.name);
        ASSERT_TRUE(p.ok());
        // accent pixels: one channel clearly above the other two
        long accent = 0, other = 0;
        std::vector<int> perColumn(p.w, 0);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint8_t* q = p.at(x, y);
                if (q[3] < 200) continue;
                const bool green = q[1] > q[0] + 50 && q[1] > q[2] + 50;
                const bool red = q[0] > q[1] + 70 && q[0] > q[2] + 70;
                if ((green && c.accent == kGreen) || (red && c.accent == kRed)) {
                    ++accent;
                    ++perColumn[x];
                } else if (green || red) {
                    ++other;
                }
            }
        if (c.accent == kNone) {
            EXPECT_LT(other, p.w * p.h / 1000) << "the plate carries neither pedal's colour";
            continue;
        }
        EXPECT_GT(accent, p.w * p.h / 4) << "the accent colour fills much of the mark";
        EXPECT_LT(other, accent / 50) << "and the other mark's colour is not on it";
        // the arrow is tallest where its head meets the shaft, on the side it points to
        const int tallest = int(std::max_element(perColumn.begin(), perColumn.end()) - perColumn.begin());
        EXPECT_GT((tallest - p.w / 2) * c.direction, p.w / 20) << "column " << tallest;
    }
}

// A mark is shown centred on its pedal at the plate's scale: all of it lies on the plate, released
// and pressed, over the plain middle strip rather than the dark rubber ribs.
TEST(Assets, PedalMarksSitOnThePlainMiddleOfThePlate) {
    for (const char* plateName : {"acceleration_pedal.png", "acceleration_pedal_down.png"}) {
        const Pixels plate = load(plateName);
        ASSERT_TRUE(plate.ok());
        for (const char* markName : {"pedal_mark_go.png", "pedal_mark_back.png"}) {
            SCOPED_TRACE(std::string(markName) + " on " + plateName);
            const Pixels mark = load(markName);
            ASSERT_TRUE(mark.ok());
            const int dx = (plate.w - mark.w) / 2, dy = (plate.h - mark.h) / 2;
            ASSERT_GE(dx, 0);
            ASSERT_GE(dy, 0);
            long covered = 0, offPlate = 0, onRubber = 0;
            for (int y = 0; y < mark.h; ++y)
                for (int x = 0; x < mark.w; ++x) {
                    if (mark.alpha(x, y) < 128) continue;
                    ++covered;
                    const uint8_t* under = plate.at(x + dx, y + dy);
                    if (under[3] < 250) ++offPlate;
                    if (std::max({under[0], under[1], under[2]}) < 70) ++onRubber;  // ribs and outlines
                }
            ASSERT_GT(covered, 1000);
            EXPECT_EQ(offPlate, 0) << "the mark hangs over the plate's edge";
            EXPECT_LT(onRubber, covered / 50) << "the mark lies across the ribs";
        }
    }
}

// Terrain 4 is a highway: its surface band is a road, asphalt grey at the line the wheels run
// on, with a row of light lane marks along it that repeats seamlessly.
TEST(Assets, HighwaySurfaceIsARoadWithLaneMarks) {
    Pixels p = load("terrain-forest-surface.png");
    ASSERT_TRUE(p.ok());
    auto grey = [](const uint8_t* q) {
        const int hi = std::max({q[0], q[1], q[2]}), lo = std::min({q[0], q[1], q[2]});
        return q[3] > 240 && hi - lo < 24 && hi > 40 && hi < 150;
    };
    auto light = [](const uint8_t* q) { return q[3] > 200 && std::min({q[0], q[1], q[2]}) > 190; };
    int asphalt = 0;
    for (int x = 0; x < p.w; ++x) asphalt += grey(p.at(x, 24));
    EXPECT_GT(asphalt, p.w * 9 / 10) << "asphalt just above the surface line";
    // some row above the line holds dashes: light runs separated by asphalt, wrapping cleanly
    int bestRuns = 0;
    for (int y = 4; y < 26; ++y) {
        int runs = 0;
        for (int x = 0; x < p.w; ++x) runs += light(p.at(x, y)) && !light(p.at((x + p.w - 1) % p.w, y));
        int lit = 0;
        for (int x = 0; x < p.w; ++x) lit += light(p.at(x, y));
        if (lit < p.w * 0.8) bestRuns = std::max(bestRuns, runs);
    }
    EXPECT_GE(bestRuns, 8) << "a dashed lane mark along the road";
    EXPECT_LE(bestRuns, 40);
}

}  // namespace
