// The application icon for desktop menus (velmora-icon.png, installed as velmora.png): a
// rounded tile with a sky, a rolling green hill and a little red car cresting it.
// The game itself never loads it.
#include <cmath>

#include "Kit.h"

namespace art {
namespace {

void drawIcon(cairo_t* cr, int w, int h) {
    const double s = w / 256.0;
    cairo_scale(cr, s, s);
    const double m = 10, size = 236, r = 48;

    // tile: a shadow, then the sky
    roundedRect(cr, m + 2, m + 6, size, size, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, m, m, size, size, r);
    fillVertical(cr, hex(0x5cb8f0), hex(0xd8f0ff), m, m + size);
    cairo_save(cr);
    cairo_clip(cr);

    // sun
    circle(cr, 188, 66, 24);
    fillBall(cr, hex(0xffd54a), 188, 66, 24, 0.3);
    cairo_new_path(cr);

    // far hill, then the near one the car drives on
    cairo_move_to(cr, 0, 170);
    cairo_curve_to(cr, 60, 120, 120, 150, 170, 128);
    cairo_curve_to(cr, 210, 112, 240, 130, 256, 124);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    setColor(cr, hex(0x7fb55a));
    cairo_fill(cr);

    auto groundY = [](double x) { return 182 - 26 * std::sin((x - 30) / 256.0 * 3.14159 * 1.6); };
    cairo_move_to(cr, 0, groundY(0));
    for (double x = 8; x <= 256; x += 8) cairo_line_to(cr, x, groundY(x));
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    fillVertical(cr, hex(0x4f9a35), hex(0x2f6b22), 150, 256);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, groundY(0));
    for (double x = 8; x <= 256; x += 8) cairo_line_to(cr, x, groundY(x));
    strokePx(cr, 6 * s, hex(0x8fd466));
    cairo_new_path(cr);

    // the car, tilted to the slope under it
    const double cx = 118, cy = groundY(118);
    const double slope = (groundY(128) - groundY(108)) / 20.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, std::atan(slope));
    // body and cabin
    cairo_move_to(cr, -52, -22);
    cairo_line_to(cr, -46, -40);
    cairo_line_to(cr, -20, -42);
    cairo_line_to(cr, -8, -62);
    cairo_line_to(cr, 22, -62);
    cairo_line_to(cr, 36, -42);
    cairo_line_to(cr, 54, -38);
    cairo_line_to(cr, 56, -22);
    cairo_close_path(cr);
    fillLit(cr, hex(0xd8352a), -52, -62, 56, -22);
    outlinePx(cr, 5 * s);
    // window
    cairo_move_to(cr, -3, -56);
    cairo_line_to(cr, 19, -56);
    cairo_line_to(cr, 28, -43);
    cairo_line_to(cr, -11, -43);
    cairo_close_path(cr);
    setColor(cr, hex(0xbfe6ff));
    cairo_fill_preserve(cr);
    outlinePx(cr, 4 * s);
    // wheels
    for (double wx : {-32.0, 36.0}) {
        circle(cr, wx, -18, 17);
        fillBall(cr, hex(0x2a2a30), wx, -18, 17, 0.25);
        outlinePx(cr, 4 * s);
        circle(cr, wx, -18, 7);
        setColor(cr, hex(0xc9ccd3));
        cairo_fill_preserve(cr);
        outlinePx(cr, 3 * s);
    }
    cairo_restore(cr);

    cairo_restore(cr);  // tile clip
    roundedRect(cr, m, m, size, size, r);
    outlinePx(cr, 6 * s);
}

}  // namespace

void addIconImage(Catalogue& out) { out.push_back({"velmora-icon.png", 256, 256, drawIcon}); }

}  // namespace art
