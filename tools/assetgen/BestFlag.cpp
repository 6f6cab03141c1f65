// The flag post that marks the player's best distance on the track: a pole with a banner in the
// interface's red and gold, planted in a tuft of the terrain's own ground (grass, snow, sand,
// moss). The race writes "BEST" on the banner, so the picture carries no text.
#include <cmath>
#include <string>

#include "Kit.h"
#include "TerrainRows.h"

namespace art {

namespace {

// What the foot of the post stands in, per terrain style.
struct FlagFoot {
    Rgb light, dark;  // the mound
    Rgb pole;         // wood on the green tracks, painted steel on snow and sand
    int seed;
};

// One row per terrain, in id order.
const FlagFoot kFeet[] = {
    {hex(0x8ad84a), hex(0x3f9a2a), hex(0x9a7048), 11},
    {hex(0xffffff), hex(0xa8cde6), hex(0xd0d6de), 23},
    {hex(0xf8dc98), hex(0xc8944e), hex(0xd0d6de), 37},
    {hex(0x5aa83a), hex(0x2e6a26), hex(0x8a6440), 53},
};
static_assert(sizeof(kFeet) / sizeof(kFeet[0]) == terrains::kCount, "a flag foot for every terrain");

void drawFoot(cairo_t* cr, int w, int h, int style) {
    const FlagFoot& f = kFeet[style];
    const double cx = w * 0.22, base = h - 2.0, rx = w * 0.2, ry = h * 0.05;
    ellipse(cr, cx, base - ry * 0.6, rx, ry);
    fillVertical(cr, f.light, f.dark, base - ry * 1.6, base);
    outlinePx(cr, 4);
    Rand rnd(f.seed);
    if (style == 0 || style == 3) {
        // blades of grass or moss over the mound
        for (int i = 0; i < 9; ++i) {
            const double x = cx - rx * 0.85 + rx * 1.7 * i / 8.0, len = rnd.uniform(0.6, 1.0) * h * 0.07;
            cairo_move_to(cr, x, base - ry * 0.9);
            cairo_curve_to(cr, x + 2, base - ry - len * 0.5, x + rnd.uniform(-6, 6), base - ry - len, x + rnd.uniform(-8, 8),
                           base - ry - len);
            strokeTube(cr, 6, 3, i % 2 ? f.light : shade(f.light, -0.15));
        }
        if (style == 3) {
            for (int i = 0; i < 3; ++i) {  // fallen leaves
                ellipse(cr, cx - rx * 0.6 + i * rx * 0.55, base - ry * 0.7, 7, 3.5, rnd.uniform(-0.6, 0.6));
                setColor(cr, i % 2 ? hex(0xd8862a) : hex(0xb8452a));
                cairo_fill_preserve(cr);
                outlinePx(cr, 2);
            }
        }
    } else if (style == 1) {
        ellipse(cr, cx - rx * 0.3, base - ry * 1.1, rx * 0.35, ry * 0.35);  // a snow highlight
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    } else {
        for (int i = 0; i < 3; ++i) {  // pebbles in the sand
            ellipse(cr, cx - rx * 0.55 + i * rx * 0.5, base - ry * 0.5, 6, 4);
            setColor(cr, i % 2 ? hex(0xc07844) : hex(0x8a4e2a));
            cairo_fill_preserve(cr);
            outlinePx(cr, 2);
        }
    }
}

void drawBestFlag(cairo_t* cr, int w, int h, int style) {
    const FlagFoot& f = kFeet[style];
    const double px = w * 0.22, top = h * 0.05, bottom = h - h * 0.04;
    // the pole with a gold knob
    roundedRect(cr, px - 5, top, 10, bottom - top, 4);
    fillLit(cr, f.pole, px - 5, 0, px + 5, 0, 0.4);
    outlinePx(cr, 4);
    circle(cr, px, top, 8);
    fillBall(cr, pal::uiGold, px, top, 8);
    outlinePx(cr, 4);
    // the banner, waving a little, red with a gold hem
    const double fx = px + 5, fy = h * 0.08, fw = w - fx - 6, fh = h * 0.3;
    auto wave = [&](double t) { return fy + std::sin(t * M_PI * 1.6) * fh * 0.08; };
    cairo_new_path(cr);
    cairo_move_to(cr, fx, wave(0));
    for (int i = 1; i <= 24; ++i) cairo_line_to(cr, fx + fw * i / 24, wave(i / 24.0));
    for (int i = 24; i >= 0; --i) cairo_line_to(cr, fx + fw * i / 24, wave(i / 24.0) + fh);
    cairo_close_path(cr);
    fillLit(cr, pal::uiRed, fx, fy, fx + fw, fy + fh, 0.3);
    strokeKept(cr, 8, pal::uiGold);
    outlinePx(cr, 4);
    drawFoot(cr, w, h, style);
}

}  // namespace

void addBestFlagImages(Catalogue& out) {
    for (int s = 0; s < terrains::kCount; ++s)
        out.push_back({terrains::flagImage(s + 1), 200, 320,
                       [s](cairo_t* cr, int w, int h) { drawBestFlag(cr, w, h, s); }});
}

}  // namespace art
