// Wheels ("tire_N.png") and the driver's head ("head1.png").
// A wheel image's diameter is 2 x radius x 24 / wheelScale points, drawn at 2 pixels a point.
#include <cmath>

#include "Vehicles.h"

namespace art {
namespace {

// Draws each wheel as a stack of layers around the origin, in a space where one unit is a metre,
// so a later layer hides the rough edges of an earlier one. addWheelImages only registers
// callbacks; when one runs, it centres and scales the canvas and hands over to drawWheel, which
// picks the routine by tyre kind. Shapes are fractions of the radius, while main outlines are
// multiples of this width in metres, so they stay equally heavy on small and large wheels. The
// helmet stands apart and works in its caller's units.
const double kInk = 0.045;

Rgb rimColour(int n) {
    static const uint32_t rims[] = {0xc8d0da, 0xe8e8e8, 0x3a3e46, 0xf6c21e, 0xd8302a, 0xb8c0c8, 0x8a9098,
                                    0xe0e4ea, 0x2f6fd0, 0xf08a1c};
    // The divisor must match the table's length, and n must not be negative. Wheel 13 gets entry
    // 3, the yellow.
    return hex(rims[n % 10]);
}

// Collects all lugs into one path and fills it once, so no other path may be pending when this is
// called. Each lug covers 45 % of its share of the circumference: with 18 lugs the pitch is about
// 0.35 r and a lug about 0.16 r wide.
void tread(cairo_t* cr, double r, int lugs, double depth, const Rgb& rubber) {
    for (int i = 0; i < lugs; ++i) {
        double a = i * 2 * M_PI / lugs;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, r - depth, -r * M_PI / lugs * 0.45, depth * 1.02, r * M_PI / lugs * 0.9);
        // Restoring undoes the rotation but keeps the path, because cairo stores points already
        // transformed.
        cairo_restore(cr);
    }
    setColor(cr, rubber);
    cairo_fill(cr);
}

void carWheel(cairo_t* cr, int n, double r, int spokes, double hubFrac) {
    const Rgb rubber = hex(0x2b2d33);
    // A stroke straddles its path, so pulling the circle in by half a line puts the outline's
    // outer edge exactly on r, the edge of the image.
    circle(cr, 0, 0, r - kInk / 2);
    fillBall(cr, rubber, 0, 0, r, 0.18);
    cairo_set_line_width(cr, kInk);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    tread(cr, r - kInk / 2, 18, r * 0.1, hex(0x1a1b1f));
    // sidewall ring
    circle(cr, 0, 0, r * 0.78);
    cairo_set_line_width(cr, r * 0.04);
    setColor(cr, hex(0x44474f));
    cairo_stroke(cr);
    const Rgb rim = rimColour(n);
    double rr = r * hubFrac;
    circle(cr, 0, 0, rr);
    fillBall(cr, rim, 0, 0, rr, 0.4);
    cairo_set_line_width(cr, kInk * 0.8);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // spokes as dark slots between bright arms
    for (int i = 0; i < spokes; ++i) {
        // The half step puts the slots between the arms, leaving an arm at angle 0. With 5 spokes
        // the slots sit at 36, 108, 180 degrees and so on. Each spans about 30 degrees, so even 7
        // spokes, 51 degrees apart, keep solid arms.
        double a = i * 2 * M_PI / spokes + M_PI / spokes;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, rr * 0.32, 0);
        cairo_line_to(cr, rr * 0.82, -rr * 0.22);
        cairo_line_to(cr, rr * 0.82, rr * 0.22);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    setColor(cr, shade(rim, -0.55));
    cairo_fill(cr);
    circle(cr, 0, 0, rr * 0.24);
    fillBall(cr, shade(rim, 0.1), 0, 0, rr * 0.24, 0.4);
    cairo_set_line_width(cr, kInk * 0.6);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        circle(cr, std::cos(a) * rr * 0.14, std::sin(a) * rr * 0.14, rr * 0.035);
    }
    setColor(cr, pal::outline);
    cairo_fill(cr);
}

void tractorWheel(cairo_t* cr, int n, double r) {
    const Rgb rubber = hex(0x2b2d33);
    circle(cr, 0, 0, r * 0.9);
    fillBall(cr, rubber, 0, 0, r, 0.15);
    // Drops the tyre's circle, which would otherwise be filled and stroked again together with the
    // lugs.
    cairo_new_path(cr);
    // deep chevron lugs sticking out of the tyre
    const int lugs = 16;
    for (int i = 0; i < lugs; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / lugs);
        // The lugs start at 0.86 r, inside the tyre's edge at 0.9 r, so no gap can show between
        // them.
        cairo_move_to(cr, r * 0.86, -r * 0.13);
        cairo_line_to(cr, r - kInk / 2, -r * 0.05);
        cairo_line_to(cr, r - kInk / 2, r * 0.1);
        cairo_line_to(cr, r * 0.86, r * 0.16);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    setColor(cr, hex(0x24262b));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, kInk * 0.7);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // Draws the tyre's edge again over the lug roots, in the outline colour still set from the
    // lugs.
    circle(cr, 0, 0, r * 0.9);
    cairo_set_line_width(cr, kInk);
    cairo_stroke(cr);
    Rgb rim = n % 2 ? hex(0xf6c21e) : hex(0xd8302a);
    circle(cr, 0, 0, r * 0.55);
    fillBall(cr, rim, 0, 0, r * 0.55, 0.35);
    cairo_set_line_width(cr, kInk * 0.8);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        circle(cr, std::cos(a) * r * 0.38, std::sin(a) * r * 0.38, r * 0.045);
    }
    setColor(cr, shade(rim, -0.5));
    cairo_fill(cr);
    circle(cr, 0, 0, r * 0.2);
    fillBall(cr, hex(0xb8c0c8), 0, 0, r * 0.2, 0.4);
    cairo_set_line_width(cr, kInk * 0.6);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
}

void bikeWheel(cairo_t* cr, int n, double r) {
    // thin tyre, wire spokes, a disc brake
    circle(cr, 0, 0, r - r * 0.09);
    cairo_set_line_width(cr, r * 0.18);
    setColor(cr, hex(0x26282d));
    cairo_stroke(cr);
    circle(cr, 0, 0, r - kInk / 2);
    cairo_set_line_width(cr, kInk);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    tread(cr, r - kInk / 2, 24, r * 0.06, hex(0x15161a));
    circle(cr, 0, 0, r * 0.8);
    cairo_set_line_width(cr, r * 0.06);
    setColor(cr, rimColour(n + 3));
    cairo_stroke(cr);
    for (int i = 0; i < 18; ++i) {
        double a = i * 2 * M_PI / 18;
        cairo_move_to(cr, std::cos(a) * r * 0.1, std::sin(a) * r * 0.1);
        // The outer end is turned 0.5 radians past the inner one, which slants the spokes. They
        // end on the rim ring, and the hub drawn later covers their inner ends.
        cairo_line_to(cr, std::cos(a + 0.5) * r * 0.78, std::sin(a + 0.5) * r * 0.78);
    }
    cairo_set_line_width(cr, r * 0.018);
    setColor(cr, hex(0xd8dde4));
    cairo_stroke(cr);
    circle(cr, 0, 0, r * 0.3);
    cairo_set_line_width(cr, r * 0.05);
    setColor(cr, hex(0x8a9098));
    cairo_stroke(cr);
    circle(cr, 0, 0, r * 0.12);
    fillBall(cr, hex(0xc8d0da), 0, 0, r * 0.12, 0.4);
    cairo_set_line_width(cr, kInk * 0.5);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
}

void drum(cairo_t* cr, double r) {
    // the road roller's steel drum: a wide cylinder seen end-on, with a frame plate and bolts
    circle(cr, 0, 0, r - kInk / 2);
    fillBall(cr, hex(0x8a929e), 0, 0, r, 0.3);
    cairo_set_line_width(cr, kInk);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    circle(cr, 0, 0, r * 0.86);
    cairo_set_line_width(cr, r * 0.03);
    setColor(cr, hex(0x5a616c));
    cairo_stroke(cr);
    circle(cr, 0, 0, r * 0.55);
    fillBall(cr, hex(0xf6c21e), 0, 0, r * 0.55, 0.3);
    cairo_set_line_width(cr, kInk * 0.8);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // The bolts reach from 0.35 r to 0.45 r, clear of both the hub at 0.15 r and the plate's
        // edge at 0.55 r.
        circle(cr, std::cos(a) * r * 0.4, std::sin(a) * r * 0.4, r * 0.05);
    }
    setColor(cr, hex(0x5a4a10));
    cairo_fill(cr);
    circle(cr, 0, 0, r * 0.15);
    fillBall(cr, hex(0x3a3e46), 0, 0, r * 0.15, 0.3);
}

void helmet(cairo_t* cr, int w, int h) {
    // facing right; the head circle fills the image
    drawHelmet(cr, w / 2.0, h / 2.0, w / 2.0 - 4, 1.0);
}

}  // namespace

// Expects y to grow downwards and the face to look towards positive x. The shapes scale with r and
// the outlines with px, the length of one line-width unit in the caller's coordinates.
void drawHelmet(cairo_t* cr, double cx, double cy, double r, double px) {
    // white with a blue stripe: it stands out against every body colour and every sky
    circle(cr, cx, cy, r);
    fillBall(cr, hex(0xf4f6fa), cx, cy, r, 0.3);
    cairo_set_line_width(cr, 4 * px);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    cairo_save(cr);
    circle(cr, cx, cy, r - 2 * px);
    // The stripe, visor and chin guard all run past the head and rely on this clip to cut them to
    // its curve.
    cairo_clip(cr);
    // white racing stripe over the crown
    cairo_move_to(cr, cx - r, cy - r * 0.15);
    cairo_curve_to(cr, cx - r * 0.4, cy - r * 0.9, cx + r * 0.3, cy - r * 1.0, cx + r * 0.7, cy - r * 0.75);
    cairo_set_line_width(cr, r * 0.26);
    setColor(cr, hex(0x2f6fe8));
    cairo_stroke(cr);
    // visor on the front, dark glass with a glint
    roundedRect(cr, cx - r * 0.05, cy - r * 0.35, r * 1.2, r * 0.62, r * 0.28);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r * 0.35, 0, cy + r * 0.27);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.45, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.1, 0.16);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 4 * px);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + r * 0.15, cy - r * 0.18);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.18);
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    // chin guard
    cairo_rectangle(cr, cx - r, cy + r * 0.45, r * 2, r);
    setColor(cr, hex(0xb8c0cc));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the clip is lifted, so the line keeps its full width. It covers r - 3 px to r +
    // 3 px and so hides the clip's edge at r - 2 px.
    circle(cr, cx, cy, r);
    cairo_set_line_width(cr, 6 * px);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
}

// Needs the origin at the wheel's centre and r in metres, since the ink width is in metres. There
// is no default case: a new tyre kind draws nothing until it gets one here.
void drawWheel(cairo_t* cr, int n, double r) {
    TyreUse use = tyreUse(n);
    switch (use.tyres) {
        case Tyres::Roller:
            if (use.front) {
                drum(cr, r);
                return;
            }
            carWheel(cr, n, r, 5, 0.5);
            return;
        case Tyres::Tractor:
            tractorWheel(cr, n, r);
            return;
        case Tyres::Bike:
            bikeWheel(cr, n, r);
            return;
        case Tyres::Knobbly:
            carWheel(cr, n, r, 6, 0.5);
            // The coarser lugs go over the 18 that carWheel has drawn, and being deeper, 0.14 r
            // against 0.1 r, they dominate the edge. The rim ends at 0.5 r, well inside them.
            tread(cr, r - kInk / 2, 14, r * 0.14, hex(0x15161a));
            return;
        case Tyres::Road:
            // Gives 4 to 7 spokes: wheel 6 has 4 + 2 = 6.
            carWheel(cr, n, r, 4 + n % 4, 0.58);
            return;
    }
}

void addWheelImages(Catalogue& out) {
    // Each number may come up only once, because main stops when two images share a name.
    for (int n : VehicleTable::tyreImages()) {
        TyreUse use = tyreUse(n);
        // The callback runs long after this loop, and main renders on several threads, so it holds
        // its own copy of n and must not change shared state.
        out.push_back({vehicles::tyreImage(n), use.diameterPx, use.diameterPx, [n](cairo_t* cr, int w, int h) {
                           cairo_translate(cr, w / 2.0, h / 2.0);
                           double r = w / 2.0;
                           TyreUse u = tyreUse(n);
                           // draw in metres so line weights match the bodies
                           double k = r / u.radiusM;
                           // For example, a 96 pixel image of a wheel of 0.5 m radius gives k = 96
                           // pixels a metre, and the ink becomes about 4.3 pixels wide.
                           cairo_scale(cr, k, k);
                           drawWheel(cr, n, u.radiusM);
                       }});
    }
    // The strut that joins each wheel to the body, drawn behind both: a dark steel rod with a
    // light edge, stretched by the race from the wheel's hub to its mount on the body.
    out.push_back({"strut.png", 16, 128, [](cairo_t* cr, int w, int h) {
                       roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2.0);
                       fillVertical(cr, hex(0x5a6270), hex(0x3a404a), 0, h);
                       cairo_new_path(cr);
                       roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2.0);
                       outlinePx(cr, 2.5);
                       cairo_new_path(cr);
                       // With a corner radius of 6 the rod's straight part runs from y = 8 to 120,
                       // and the light edge covers just that.
                       cairo_rectangle(cr, w * 0.35, 8, w * 0.15, h - 16);
                       cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
                       cairo_fill(cr);
                   }});
    // The head circle is 1/6 m (4 points) across its radius and shown at scale 0.14.
    out.push_back({"head1.png", 114, 114, helmet});
}

}  // namespace art
