// The interface kit: buttons, arrows, panels, bars, HUD icons, pickups and the pedals.
// Sizes follow where the scenes put them (scale and the labels they hold inside), at twice
// the point size shown on screen.
#include <cmath>

#include "Kit.h"

namespace art {
namespace {

const double kOutline = 6;

// How far a plate's face stands above its lip.
double plateLip(double h) { return std::max(6.0, h * 0.11); }

// A raised plate with a darker lip under it; pressed, the face sinks onto the lip and darkens.
void raisedPlate(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base, bool pressed) {
    const double lip = plateLip(h);
    // soft shadow below
    roundedRect(cr, x + 2, y + 5, w - 4, h - 4, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    // lip
    roundedRect(cr, x, y + lip, w, h - lip - 3, r);
    setColor(cr, shade(base, -0.5));
    cairo_fill_preserve(cr);
    outlinePx(cr, kOutline);
    double fy = pressed ? y + lip * 0.85 : y;
    double fh = h - lip - 3;
    Rgb face = pressed ? shade(base, -0.22) : base;
    roundedRect(cr, x, fy, w, fh, r);
    fillVertical(cr, shade(face, pressed ? 0.05 : 0.25), shade(face, -0.12), fy, fy + fh);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    if (pressed) {
        // inner shadow along the top edge: the face is pushed in
        roundedRect(cr, x - 10, fy - 10, w + 20, fh * 0.35 + 10, r);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, fy, 0, fy + fh * 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        gloss(cr, x + w * 0.04, fy + fh * 0.06, w * 0.92, fh * 0.9, r * 0.8, 0.38);
        // a light bevel just inside the edge: the face stands up off the lip
        cairo_new_path(cr);
        roundedRect(cr, x + 5, fy + 5, w - 10, fh - 10, std::max(2.0, r - 5));
        strokePx(cr, 3, withAlpha(pal::white, 0.35));
    }
    cairo_restore(cr);
    // (the clip's drawing replaced the path: the face is traced again for its outline)
    cairo_new_path(cr);
    roundedRect(cr, x, fy, w, fh, r);
    outlinePx(cr, kOutline);
}

double faceTop(double y, double h, bool pressed) {
    const double lip = plateLip(h);
    return pressed ? y + lip * 0.85 : y;
}

// --- buttons ----------------------------------------------------------------------------

void drawButton(cairo_t* cr, int w, int h, bool pressed) {
    raisedPlate(cr, 6, 6, w - 12, h - 14, (h - 14) * 0.32, pal::uiRed, pressed);
}

void arrowPath(cairo_t* cr, double cx, double cy, double w, double h, bool left) {
    // chunky arrow: head of full height, shaft 44% of height
    double s = left ? -1 : 1;
    double headLen = w * 0.52, shaftH = h * 0.44;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + s * w / 2, cy);
    cairo_line_to(cr, cx + s * (w / 2 - headLen), cy - h / 2);
    cairo_line_to(cr, cx + s * (w / 2 - headLen), cy - shaftH / 2);
    cairo_line_to(cr, cx - s * w / 2, cy - shaftH / 2);
    cairo_line_to(cr, cx - s * w / 2, cy + shaftH / 2);
    cairo_line_to(cr, cx + s * (w / 2 - headLen), cy + shaftH / 2);
    cairo_line_to(cr, cx + s * (w / 2 - headLen), cy + h / 2);
    cairo_close_path(cr);
}

void drawArrow(cairo_t* cr, int w, int h, bool left, bool pressed) {
    // a round gold disc holding a white arrow
    double r = std::min(w, h) / 2.0 - 8;
    double cx = w / 2.0, cy = h / 2.0 + (pressed ? 4 : -2);
    circle(cr, w / 2.0 + 2, h / 2.0 + 8, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    circle(cr, cx, cy + 5, r);
    setColor(cr, shade(pal::uiGold, -0.5));
    cairo_fill_preserve(cr);
    outlinePx(cr, kOutline);
    circle(cr, cx, cy, r);
    Rgb face = pressed ? shade(pal::uiGold, -0.25) : pal::uiGold;
    fillBall(cr, face, cx, cy, r, pressed ? 0.15 : 0.35);
    outlinePx(cr, kOutline);
    arrowPath(cr, cx + (left ? -3 : 3), cy + 4, r * 1.25, r * 1.15, left);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    arrowPath(cr, cx + (left ? -3 : 3), cy, r * 1.25, r * 1.15, left);
    setColor(cr, pressed ? hex(0xe8e2d0) : pal::white);
    cairo_fill_preserve(cr);
    outlinePx(cr, 5);
}

void drawPadlock(cairo_t* cr, int w, int h) {
    double bw = w * 0.82, bh = h * 0.52, bx = (w - bw) / 2, by = h - bh - 8;
    // shackle
    double sr = bw * 0.30;
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, by, sr, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, bw * 0.16 + kOutline * 2);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, bw * 0.16);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, by - sr, w, by);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.92, 0.93, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.52, 0.55, 0.62);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    // legs down into the body
    for (double sx : {-1.0, 1.0}) {
        cairo_rectangle(cr, w / 2.0 + sx * sr - bw * 0.08, by - 1, bw * 0.16, bh * 0.2);
        setColor(cr, hex(0x9aa0ad));
        cairo_fill(cr);
    }
    roundedRect(cr, bx, by, bw, bh, bw * 0.16);
    fillLit(cr, hex(0xf2b52c), bx, by, bx + bw, by + bh, 0.3);
    outlinePx(cr, kOutline);
    gloss(cr, bx + 10, by + 8, bw - 20, bh - 10, bw * 0.1, 0.35);
    // keyhole
    double kx = w / 2.0, ky = by + bh * 0.42;
    circle(cr, kx, ky, bw * 0.09);
    cairo_move_to(cr, kx - bw * 0.05, ky);
    cairo_line_to(cr, kx - bw * 0.075, ky + bh * 0.34);
    cairo_line_to(cr, kx + bw * 0.075, ky + bh * 0.34);
    cairo_line_to(cr, kx + bw * 0.05, ky);
    cairo_close_path(cr);
    setColor(cr, hex(0x4a2a08));
    cairo_fill(cr);
}

void drawRedBar(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h - 8);
    fillVertical(cr, hex(0xf0583a), hex(0xb42a1a), 0, h - 8);
    cairo_new_path(cr);
    // a gold trim and a short shadow under the bar
    cairo_rectangle(cr, 0, h - 12, w, 5);
    setColor(cr, pal::uiGold);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 7, w, 7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h - 7, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // light sheen on the top half
    cairo_rectangle(cr, 0, 0, w, (h - 12) * 0.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
    cairo_fill(cr);
}

void drawRedSquare(cairo_t* cr, int w, int h) {
    roundedRect(cr, 4, 4, w - 8, h - 8, 16);
    fillVertical(cr, hex(0xc73a22), hex(0x8a1e12), 4, h - 4);
    strokePx(cr, 4, pal::uiGold);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 18);
    outlinePx(cr, 4);
    roundedRect(cr, 12, 10, w - 24, (h - 20) * 0.4, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
}

// Panel: dark navy with a gold frame and a title band at the top (band height in px). A soft
// band fades into the panel instead of ending on a gold line, for a panel whose texts sit at
// different heights in its two uses.
void drawPanel(cairo_t* cr, int w, int h, double band, bool soft = false) {
    const double m = 8, r = 36;
    roundedRect(cr, m + 4, m + 8, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillVertical(cr, hex(0x2c4a7a), hex(0x14233f), m, h - m);
    cairo_save(cr);
    cairo_clip(cr);
    // title band
    if (soft) {
        cairo_rectangle(cr, 0, 0, w, band * 1.6);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, band * 1.6);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0.94, 0.35, 0.23, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.45, 0.71, 0.17, 0.1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0.71, 0.17, 0.1, 0);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    } else {
        cairo_rectangle(cr, 0, 0, w, band);
        fillVertical(cr, hex(0xf0583a), hex(0xb42a1a), 0, band);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, band - 4, w, 6);
        setColor(cr, pal::uiGold);
        cairo_fill(cr);
    }
    // faint diagonal light from the top left
    cairo_move_to(cr, 0, band);
    cairo_line_to(cr, w * 0.55, band);
    cairo_line_to(cr, 0, h * 0.7);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
    cardFrame(cr, w, h, m, r, pal::uiGold);
}

// --- upgrade tiles ----------------------------------------------------------------------

void tile(cairo_t* cr, int w, int h, bool pressed, const std::function<void(double cx, double cy, double s)>& icon) {
    const double x = 10, y = 10, tw = w - 20, th = h - 20;
    raisedPlate(cr, x, y, tw, th, tw * 0.18, hex(0xf7c84a), pressed);
    double fy = faceTop(y, th, pressed);
    double lip = plateLip(th);
    double fh = th - lip - 3;
    // a light inner well behind the icon
    roundedRect(cr, x + tw * 0.1, fy + fh * 0.1, tw * 0.8, fh * 0.8, tw * 0.14);
    fillVertical(cr, hex(0xfff4d6, pressed ? 0.55 : 0.85), hex(0xf3d79a, pressed ? 0.55 : 0.85), fy, fy + fh);
    strokePx(cr, 3, hex(0xc98a1c));
    cairo_new_path(cr);
    cairo_save(cr);
    if (pressed) {
        cairo_translate(cr, w / 2.0, fy + fh / 2);
        cairo_scale(cr, 0.95, 0.95);
        cairo_translate(cr, -w / 2.0, -(fy + fh / 2));
    }
    icon(w / 2.0, fy + fh / 2, std::min(tw, fh) * 0.34);
    cairo_restore(cr);
    if (pressed) {
        roundedRect(cr, x, fy, tw, fh, tw * 0.18);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0, 0.18);
        cairo_fill(cr);
    }
}

const Rgb kSteel = hex(0xb8c2cf);

void pistonIcon(cairo_t* cr, double cx, double cy, double s) {
    // cylinder head with the piston and its rod, slightly tilted
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    // rod
    roundedRect(cr, -s * 0.12, -s * 0.05, s * 0.24, s * 1.05, s * 0.1);
    fillLit(cr, kSteel, -s * 0.12, 0, s * 0.12, s, 0.35);
    outlinePx(cr, 5);
    circle(cr, 0, s * 1.0, s * 0.2);
    fillBall(cr, kSteel, 0, s, s * 0.2);
    outlinePx(cr, 5);
    circle(cr, 0, s * 1.0, s * 0.07);
    setColor(cr, pal::outline);
    cairo_fill(cr);
    // piston crown
    roundedRect(cr, -s * 0.55, -s * 0.9, s * 1.1, s * 0.85, s * 0.12);
    fillLit(cr, hex(0xd7dee8), -s * 0.55, -s * 0.9, s * 0.55, 0, 0.35);
    outlinePx(cr, 6);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -s * 0.55, -s * 0.78 + i * s * 0.14, s * 1.1, s * 0.05);
        setColor(cr, hex(0x5b6472));
        cairo_fill(cr);
    }
    circle(cr, 0, -s * 0.25, s * 0.1);
    setColor(cr, hex(0x5b6472));
    cairo_fill(cr);
    cairo_restore(cr);
}

void springIcon(cairo_t* cr, double cx, double cy, double s) {
    // a coil spring around a damper, caps top and bottom
    roundedRect(cr, cx - s * 0.16, cy - s * 0.95, s * 0.32, s * 1.9, s * 0.1);
    fillLit(cr, hex(0x59616e), cx - s * 0.16, cy, cx + s * 0.16, cy, 0.3);
    outlinePx(cr, 5);
    const int turns = 6;
    const double top = cy - s * 0.75, bottom = cy + s * 0.75, rw = s * 0.55;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i <= turns * 24; ++i) {
            double t = i / double(turns * 24);
            double a = t * turns * 2 * M_PI;
            double x = cx + rw * std::sin(a), y = top + (bottom - top) * t + std::cos(a) * s * 0.06;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, pass == 0 ? s * 0.2 : s * 0.11);
        if (pass == 0)
            setColor(cr, pal::outline);
        else
            setColor(cr, hex(0xe5402a));
        cairo_stroke(cr);
    }
    for (double yy : {cy - s * 0.95, cy + s * 0.8}) {
        roundedRect(cr, cx - s * 0.75, yy, s * 1.5, s * 0.18, s * 0.06);
        fillLit(cr, kSteel, cx - s * 0.75, yy, cx + s * 0.75, yy + s * 0.18, 0.3);
        outlinePx(cr, 5);
    }
}

void fourWdIcon(cairo_t* cr, double cx, double cy, double s) {
    // chassis seen from above: two axles, four wheels, a drive shaft and a gold gear in the middle
    for (double ax : {-1.0, 1.0}) {
        double y = cy + ax * s * 0.62;
        roundedRect(cr, cx - s * 0.7, y - s * 0.06, s * 1.4, s * 0.12, s * 0.05);
        setColor(cr, hex(0x5b6472));
        cairo_fill_preserve(cr);
        outlinePx(cr, 4);
        for (double sx : {-1.0, 1.0}) {
            roundedRect(cr, cx + sx * s * 0.78 - s * 0.2, y - s * 0.32, s * 0.4, s * 0.64, s * 0.12);
            fillLit(cr, hex(0x33363d), cx - s, y - s * 0.3, cx + s, y + s * 0.3, 0.25);
            outlinePx(cr, 5);
            for (int k = 0; k < 4; ++k) {
                cairo_rectangle(cr, cx + sx * s * 0.78 - s * 0.2, y - s * 0.24 + k * s * 0.15, s * 0.4, s * 0.04);
                setColor(cr, hex(0x17181c));
                cairo_fill(cr);
            }
        }
    }
    roundedRect(cr, cx - s * 0.07, cy - s * 0.6, s * 0.14, s * 1.2, s * 0.05);
    setColor(cr, hex(0x8e97a4));
    cairo_fill_preserve(cr);
    outlinePx(cr, 4);
    star(cr, cx, cy, s * 0.3, s * 0.22, 10);
    fillBall(cr, hex(0xe5402a), cx, cy, s * 0.3);
    outlinePx(cr, 4);
    circle(cr, cx, cy, s * 0.09);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// --- HUD and pickups ---------------------------------------------------------------------

void coinFace(cairo_t* cr, double cx, double cy, double r, const Rgb& metal, const Rgb& rim, int ridges, const Rgb* gem) {
    circle(cr, cx + r * 0.04, cy + r * 0.08, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillBall(cr, rim, cx, cy, r, 0.35);
    outlinePx(cr, std::max(3.0, r * 0.07));
    if (ridges > 0) {
        for (int i = 0; i < ridges; ++i) {
            double a = i * 2 * M_PI / ridges;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86);
            cairo_line_to(cr, cx + std::cos(a) * r * 0.97, cy + std::sin(a) * r * 0.97);
        }
        cairo_set_line_width(cr, std::max(1.5, r * 0.035));
        setColor(cr, shade(rim, -0.45));
        cairo_stroke(cr);
    }
    circle(cr, cx, cy, r * 0.78);
    fillBall(cr, metal, cx, cy, r * 0.78, 0.3);
    strokePx(cr, std::max(2.0, r * 0.04), shade(metal, -0.45));
    cairo_new_path(cr);
    if (gem) {
        // a cut gem in the middle of the big coin
        star(cr, cx, cy, r * 0.5, r * 0.42, 8, M_PI / 8);
        setColor(cr, shade(metal, -0.25));
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
            double a = -M_PI / 2 + i * M_PI / 3;
            double x = cx + std::cos(a) * r * 0.36, y = cy + std::sin(a) * r * 0.36;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        fillBall(cr, *gem, cx, cy, r * 0.36, 0.45);
        outlinePx(cr, std::max(2.0, r * 0.04));
        circle(cr, cx - r * 0.1, cy - r * 0.13, r * 0.08);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    } else {
        star(cr, cx, cy + r * 0.02, r * 0.46, r * 0.2, 5);
        setColor(cr, shade(metal, -0.32));
        cairo_fill(cr);
        star(cr, cx - r * 0.02, cy - r * 0.01, r * 0.46, r * 0.2, 5);
        setColor(cr, shade(metal, 0.35));
        cairo_fill(cr);
    }
    // shine
    cairo_save(cr);
    circle(cr, cx, cy, r * 0.95);
    cairo_clip(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.2);
    cairo_line_to(cr, cx - r * 0.2, cy - r);
    cairo_line_to(cr, cx + r * 0.1, cy - r);
    cairo_line_to(cr, cx - r, cy + r * 0.1);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawFuelCan(cairo_t* cr, int w, int h) {
    const double x = w * 0.1, y = h * 0.2, cw = w * 0.8, ch = h * 0.74;
    // handle
    roundedRect(cr, x + cw * 0.18, h * 0.04, cw * 0.46, h * 0.2, cw * 0.08);
    roundedRect(cr, x + cw * 0.3, h * 0.09, cw * 0.22, h * 0.08, cw * 0.03);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex(0xc42a1c));
    cairo_fill_preserve(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outlinePx(cr, 5);
    // spout cap on the front corner
    roundedRect(cr, x + cw * 0.7, h * 0.08, cw * 0.22, h * 0.16, cw * 0.05);
    fillLit(cr, hex(0xf2c23a), x + cw * 0.7, h * 0.08, x + cw * 0.92, h * 0.24, 0.3);
    outlinePx(cr, 5);
    // body with a cut corner
    cairo_new_path(cr);
    cairo_move_to(cr, x + 10, y);
    cairo_line_to(cr, x + cw * 0.72, y);
    cairo_line_to(cr, x + cw, y + ch * 0.16);
    cairo_line_to(cr, x + cw, y + ch - 10);
    cairo_curve_to(cr, x + cw, y + ch, x + cw, y + ch, x + cw - 10, y + ch);
    cairo_line_to(cr, x + 10, y + ch);
    cairo_curve_to(cr, x, y + ch, x, y + ch, x, y + ch - 10);
    cairo_line_to(cr, x, y + 10);
    cairo_curve_to(cr, x, y, x, y, x + 10, y);
    cairo_close_path(cr);
    fillLit(cr, hex(0xe23b26), x, y, x + cw, y + ch, 0.3);
    outlinePx(cr, 6);
    // embossed X
    cairo_move_to(cr, x + cw * 0.2, y + ch * 0.25);
    cairo_line_to(cr, x + cw * 0.8, y + ch * 0.85);
    cairo_move_to(cr, x + cw * 0.8, y + ch * 0.25);
    cairo_line_to(cr, x + cw * 0.2, y + ch * 0.85);
    cairo_set_line_width(cr, cw * 0.12);
    setColor(cr, hex(0xa01e12));
    cairo_stroke(cr);
    cairo_move_to(cr, x + cw * 0.2, y + ch * 0.23);
    cairo_line_to(cr, x + cw * 0.8, y + ch * 0.83);
    cairo_move_to(cr, x + cw * 0.8, y + ch * 0.23);
    cairo_line_to(cr, x + cw * 0.2, y + ch * 0.83);
    cairo_set_line_width(cr, cw * 0.06);
    setColor(cr, hex(0xf26a4e));
    cairo_stroke(cr);
    // highlight on the left edge
    roundedRect(cr, x + 8, y + 10, cw * 0.08, ch * 0.75, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

void drawFuelBar(cairo_t* cr, int w, int h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    fillVertical(cr, hex(0x9ff04e), hex(0x2f9a1e), 3, h - 3);
    outlinePx(cr, 4);
    roundedRect(cr, 10, 7, w - 20, (h - 14) * 0.45, (h - 14) * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

void drawDistance(cairo_t* cr, int w, int h) {
    // checkered flag on a pole
    const double px = w * 0.16;
    roundedRect(cr, px - 6, h * 0.06, 12, h * 0.9, 5);
    fillLit(cr, hex(0xd0d6de), px - 6, 0, px + 6, 0, 0.4);
    outlinePx(cr, 4);
    circle(cr, px, h * 0.07, 9);
    fillBall(cr, pal::uiGold, px, h * 0.07, 9);
    outlinePx(cr, 4);
    const double fx = px + 6, fy = h * 0.12, fw = w * 0.74, fh = h * 0.52;
    auto flag = [&](double t) { return fy + std::sin(t * M_PI * 2) * fh * 0.07; };
    const int cols = 6, rows = 4;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            double x0 = fx + fw * i / cols, x1 = fx + fw * (i + 1) / cols;
            double t0 = double(i) / cols, t1 = double(i + 1) / cols;
            cairo_move_to(cr, x0, flag(t0) + fh * j / rows);
            cairo_line_to(cr, x1, flag(t1) + fh * j / rows);
            cairo_line_to(cr, x1, flag(t1) + fh * (j + 1) / rows);
            cairo_line_to(cr, x0, flag(t0) + fh * (j + 1) / rows);
            cairo_close_path(cr);
            setColor(cr, ((i + j) % 2) ? hex(0x202228) : hex(0xfafafa));
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    cairo_move_to(cr, fx, flag(0));
    for (int i = 1; i <= 24; ++i) cairo_line_to(cr, fx + fw * i / 24, flag(i / 24.0));
    for (int i = 24; i >= 0; --i) cairo_line_to(cr, fx + fw * i / 24, flag(i / 24.0) + fh);
    cairo_close_path(cr);
    outlinePx(cr, 5);
}

void drawPauseButton(cairo_t* cr, int w, int h, bool pressed) {
    double r = w / 2.0 - 10, cx = w / 2.0, cy = h / 2.0 - 2 + (pressed ? 5 : 0);
    circle(cr, w / 2.0 + 2, h / 2.0 + 8, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    circle(cr, cx, h / 2.0 + 4, r);
    setColor(cr, pal::uiRedDark);
    cairo_fill_preserve(cr);
    outlinePx(cr, kOutline);
    circle(cr, cx, cy, r);
    fillBall(cr, pressed ? shade(pal::uiRed, -0.25) : pal::uiRed, cx, cy, r, pressed ? 0.12 : 0.35);
    outlinePx(cr, kOutline);
    for (double sx : {-1.0, 1.0}) {
        roundedRect(cr, cx + sx * r * 0.28 - r * 0.14, cy - r * 0.45, r * 0.28, r * 0.9, r * 0.08);
        setColor(cr, pressed ? hex(0xe6dede) : pal::white);
        cairo_fill_preserve(cr);
        outlinePx(cr, 4);
    }
}

// The pedal plate is the same picture for both pedals; what a pedal does is said by a mark the
// race puts over it: a green arrow forward on the accelerator, a red arrow back on reverse.
struct PedalMarkLook {
    Rgb accent;
    double direction;  // +1: the arrow points forward (right), -1: backward (left)
};
const PedalMarkLook kGoMark{hex(0x3cc04a), 1};     // green: go
const PedalMarkLook kBackMark{hex(0xe8402a), -1};  // red: back

// The mark's arrow at the plate's 400-pixel scale, and the plain strip of the plate it covers.
const double kMarkArrowLength = 224, kMarkHeadHeight = 146;
const double kMarkClearance = kMarkHeadHeight / 2 + 8;  // above and below the plate's centre

// A fat arrow centred at (cx, cy), pointing along `direction`.
void pedalArrow(cairo_t* cr, double cx, double cy, double len, double headH, double shaftH, double direction) {
    const double tip = cx + direction * len / 2, tail = cx - direction * len / 2;
    const double neck = tip - direction * headH * 0.62;
    cairo_new_path(cr);
    cairo_move_to(cr, tip, cy);
    cairo_line_to(cr, neck, cy - headH / 2);
    cairo_line_to(cr, neck, cy - shaftH / 2);
    cairo_line_to(cr, tail, cy - shaftH / 2);
    cairo_line_to(cr, tail, cy + shaftH / 2);
    cairo_line_to(cr, neck, cy + shaftH / 2);
    cairo_line_to(cr, neck, cy + headH / 2);
    cairo_close_path(cr);
}

void drawPedal(cairo_t* cr, int w, int h, bool pressed) {
    // a rubber-ribbed metal pedal plate on a hinge, with a plain strip across its middle where
    // the direction mark sits. Pressed, the plate tips away and darkens, and its thin steel rim
    // becomes a thick gold one that shows it is held.
    const double cx = w / 2.0;
    double top = pressed ? h * 0.16 : h * 0.06, bottom = h * 0.86;
    double halfTop = pressed ? w * 0.33 : w * 0.36, halfBottom = w * 0.4;
    // hinge block
    roundedRect(cr, cx - w * 0.3, h * 0.84, w * 0.6, h * 0.13, 14);
    fillLit(cr, hex(0x4b515c), cx - w * 0.3, h * 0.84, cx + w * 0.3, h * 0.97, 0.3);
    outlinePx(cr, kOutline);
    // plate
    cairo_new_path(cr);
    cairo_move_to(cr, cx - halfTop + 20, top);
    cairo_line_to(cr, cx + halfTop - 20, top);
    cairo_curve_to(cr, cx + halfTop, top, cx + halfTop, top, cx + halfTop, top + 20);
    cairo_line_to(cr, cx + halfBottom, bottom - 20);
    cairo_curve_to(cr, cx + halfBottom, bottom, cx + halfBottom, bottom, cx + halfBottom - 20, bottom);
    cairo_line_to(cr, cx - halfBottom + 20, bottom);
    cairo_curve_to(cr, cx - halfBottom, bottom, cx - halfBottom, bottom, cx - halfBottom, bottom - 20);
    cairo_line_to(cr, cx - halfTop, top + 20);
    cairo_curve_to(cr, cx - halfTop, top, cx - halfTop, top, cx - halfTop + 20, top);
    cairo_close_path(cr);
    cairo_path_t* plate = cairo_copy_path(cr);
    Rgb metal = pressed ? hex(0x7d8693) : hex(0xc3cbd6);
    fillLit(cr, metal, cx - halfBottom, top, cx + halfBottom, bottom, 0.3);
    outlinePx(cr, kOutline);
    // rubber ribs above and below the middle strip; the strip stays where the mark is in both
    // states (the mark does not tip with the plate)
    const int ribs = 6;
    const double middle = h / 2.0;
    for (int i = 0; i < ribs; ++i) {
        double t0 = (i + 0.55) / (ribs + 0.6), t1 = t0 + 0.6 / (ribs + 0.6);
        double y0 = top + (bottom - top) * t0, y1 = top + (bottom - top) * t1;
        if (y1 > middle - kMarkClearance && y0 < middle + kMarkClearance) continue;
        double hw0 = halfTop + (halfBottom - halfTop) * t0 - 26, hw1 = halfTop + (halfBottom - halfTop) * t1 - 26;
        cairo_move_to(cr, cx - hw0, y0);
        cairo_line_to(cr, cx + hw0, y0);
        cairo_line_to(cr, cx + hw1, y1);
        cairo_line_to(cr, cx - hw1, y1);
        cairo_close_path(cr);
        Rgb rubber = pressed ? hex(0x1f2329) : hex(0x2d323a);
        fillVertical(cr, shade(rubber, 0.2), rubber, y0, y1);
        cairo_new_path(cr);
    }
    if (!pressed) {
        cairo_move_to(cr, cx - halfTop + 16, top + 10);
        cairo_line_to(cr, cx - halfTop + 40, top + 10);
        cairo_line_to(cr, cx - halfBottom + 40, bottom - 30);
        cairo_line_to(cr, cx - halfBottom + 20, bottom - 30);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
    }
    // the rim round the plate: thin light steel at rest, thick gold while held
    cairo_new_path(cr);
    cairo_append_path(cr, plate);
    strokePx(cr, pressed ? 16 : 7, pressed ? withAlpha(pal::uiGold, 0.95) : withAlpha(hex(0xeef2f7), 0.8));
    outlinePx(cr, kOutline);
    cairo_path_destroy(plate);
}

void drawPedalMark(cairo_t* cr, int w, int h, const PedalMarkLook& look) {
    // the arrow inlaid on the plate: a dark edge, the colour lit from above, a light top edge
    const double cx = w / 2.0, cy = h / 2.0;
    const double len = kMarkArrowLength, headH = kMarkHeadHeight, shaftH = headH * 0.42;
    pedalArrow(cr, cx, cy, len, headH, shaftH, look.direction);
    fillVertical(cr, shade(look.accent, 0.3), shade(look.accent, -0.2), cy - headH / 2, cy + headH / 2);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, cy - headH / 2, w, headH * 0.36);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    pedalArrow(cr, cx, cy, len, headH, shaftH, look.direction);
    outlinePx(cr, kOutline + 2);
}

void playIcon(cairo_t* cr, double cx, double cy, double r, bool pressed) {
    circle(cr, cx, cy, r);
    fillBall(cr, pressed ? hex(0xd8d8d8) : pal::white, cx, cy, r, 0.15);
    outlinePx(cr, 5);
    cairo_move_to(cr, cx - r * 0.32, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.32, cy + r * 0.5);
    cairo_close_path(cr);
    setColor(cr, pal::uiRed);
    cairo_fill_preserve(cr);
    outlinePx(cr, 4);
}

void plusSign(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx + s, cy);
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx, cy + s);
    cairo_set_line_width(cr, s * 0.75);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx + s, cy);
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx, cy + s);
    cairo_set_line_width(cr, s * 0.42);
    setColor(cr, pal::white);
    cairo_stroke(cr);
}

void coinStack(cairo_t* cr, double cx, double cy, double r) {
    const Rgb gold = hex(0xf6c23a);
    for (int i = 2; i >= 0; --i) {
        double y = cy + i * r * 0.32;
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, 1, 0.42);
        circle(cr, 0, 0, r);
        cairo_restore(cr);
        fillVertical(cr, shade(gold, 0.2), shade(gold, -0.3), y - r * 0.42, y + r * 0.42);
        outlinePx(cr, 4);
    }
    coinFace(cr, cx + r * 0.25, cy - r * 0.55, r * 0.78, hex(0xf9d24a), hex(0xe9a824), 24, nullptr);
}

void drawWatchButton(cairo_t* cr, int w, int h, bool pressed) {
    raisedPlate(cr, 6, 6, w - 12, h - 14, (h - 14) * 0.45, hex(0x2d8f3c), pressed);
    double fy = faceTop(6, h - 14, pressed), fh = (h - 14) - plateLip(h - 14) - 3;
    double cy = fy + fh / 2;
    playIcon(cr, w * 0.2, cy, fh * 0.36, pressed);
    plusSign(cr, w * 0.46, cy, fh * 0.14);
    coinStack(cr, w * 0.72, cy + fh * 0.05, fh * 0.3);
}

void thumbIcon(cairo_t* cr, double cx, double cy, double s, bool pressed) {
    // a thumbs-up hand
    Rgb skin = pressed ? hex(0xd6d6d6) : pal::white;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.62);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.9, cx + s * 0.32, cy - s * 0.72, cx + s * 0.22, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.14, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.82, cy - s * 0.2, cx + s * 0.82, cy + s * 0.05, cx + s * 0.66, cy + s * 0.08);
    cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.14, cx + s * 0.78, cy + s * 0.32, cx + s * 0.62, cy + s * 0.34);
    cairo_curve_to(cr, cx + s * 0.74, cy + s * 0.42, cx + s * 0.7, cy + s * 0.58, cx + s * 0.55, cy + s * 0.6);
    cairo_curve_to(cr, cx + s * 0.62, cy + s * 0.7, cx + s * 0.56, cy + s * 0.82, cx + s * 0.42, cy + s * 0.82);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.82);
    cairo_close_path(cr);
    fillLit(cr, skin, cx - s, cy - s, cx + s, cy + s, 0.1);
    outlinePx(cr, 5);
    roundedRect(cr, cx - s * 0.62, cy - s * 0.1, s * 0.34, s * 0.98, s * 0.08);
    fillLit(cr, skin, cx - s, cy - s, cx + s, cy + s, 0.1);
    outlinePx(cr, 5);
}

void drawLikeButton(cairo_t* cr, int w, int h, bool pressed) {
    raisedPlate(cr, 6, 6, w - 12, h - 14, (h - 14) * 0.45, hex(0x3b63c4), pressed);
    double fy = faceTop(6, h - 14, pressed), fh = (h - 14) - plateLip(h - 14) - 3;
    double cy = fy + fh / 2;
    thumbIcon(cr, w * 0.2, cy, fh * 0.42, pressed);
    plusSign(cr, w * 0.46, cy, fh * 0.14);
    coinStack(cr, w * 0.72, cy + fh * 0.05, fh * 0.3);
}

void tyreIcon(cairo_t* cr, double cx, double cy, double s) {
    circle(cr, cx, cy, s);
    fillBall(cr, hex(0x2f3238), cx, cy, s, 0.25);
    outlinePx(cr, 6);
    for (int i = 0; i < 16; ++i) {
        double a = i * 2 * M_PI / 16;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * s * 0.9, cy + std::sin(a) * s * 0.9);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -s * 0.1, -s * 0.08, s * 0.2, s * 0.16);
        cairo_restore(cr);
        setColor(cr, hex(0x17181c));
        cairo_fill(cr);
    }
    circle(cr, cx, cy, s * 0.55);
    fillBall(cr, kSteel, cx, cy, s * 0.55, 0.4);
    outlinePx(cr, 5);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(cr, cx + std::cos(a) * s * 0.32, cy + std::sin(a) * s * 0.32, s * 0.07);
        setColor(cr, hex(0x59616e));
        cairo_fill(cr);
    }
    circle(cr, cx, cy, s * 0.13);
    fillBall(cr, hex(0xe5402a), cx, cy, s * 0.13);
    outlinePx(cr, 3);
}

}  // namespace

void drawCoinIcon(cairo_t* cr, int w, int h) {
    double r = std::min(w, h) / 2.0 - 8;
    coinFace(cr, w / 2.0 - 2, h / 2.0 - 3, r, hex(0xf9d24a), hex(0xe9a824), 36, nullptr);
}

void addInterfaceImages(Catalogue& out) {
    // Caption buttons: 256 x 82 points (captions are 256 x 82 boxes centred in them).
    out.push_back({"button.png", 512, 164, [](cairo_t* cr, int w, int h) { drawButton(cr, w, h, false); }});
    out.push_back({"button_pressed.png", 512, 164, [](cairo_t* cr, int w, int h) { drawButton(cr, w, h, true); }});
    // Arrows beside the photo at scale 0.5: about 48 x 56 points on screen.
    for (bool pressed : {false, true}) {
        out.push_back({pressed ? "arrow_pressed.png" : "arrow.png", 192, 224,
                       [pressed](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, true, pressed); }});
        out.push_back({pressed ? "r_arrow_pressed.png" : "r_arrow.png", 192, 224,
                       [pressed](cairo_t* cr, int w, int h) { drawArrow(cr, w, h, false, pressed); }});
    }
    out.push_back({"padlock.png", 160, 200, drawPadlock});
    // The balance bar spans the top 44 points of the 480-point width.
    out.push_back({"redbar.png", 960, 88, drawRedBar});
    // Level and price labels at (5, 40) and (5, 25) inside a 104 x 60 point square.
    out.push_back({"red_square.png", 208, 120, drawRedSquare});
    // Unlock dialog: it hangs from the top edge, so its 20-point title row at y 280 sits 12 points
    // under the screen's top in a 312-point high panel, inside its 42-point title band; the price
    // box reaches x 420.
    out.push_back({"message_box.png", 840, 624, [](cairo_t* cr, int w, int h) { drawPanel(cr, w, h, 84); }});
    // Race panels: 150 x 200 points at scale 1.5, title at 170..180 points.
    // GAME OVER sits at 180 over texts from 150 up, PAUSE at 170 over a button reaching 149.
    out.push_back({"game_over.png", 300, 400, [](cairo_t* cr, int w, int h) { drawPanel(cr, w, h, 70, true); }});
    // Upgrade tiles: 100 points square at scale 0.4 in 118-point columns, between the top bar
    // and the level squares.
    struct TileDef {
        const char* name;
        const char* pressedName;
        void (*icon)(cairo_t*, double, double, double);
    };
    for (const TileDef& t : {TileDef{"piston.png", "piston_p.png", pistonIcon},
                             TileDef{"suspension.png", "suspension_p.png", springIcon},
                             TileDef{"tyreB.png", "tyreB_p.png", tyreIcon}, TileDef{"4wd.png", "4wd_p.png", fourWdIcon}}) {
        auto icon = t.icon;
        for (bool pressed : {false, true})
            out.push_back({pressed ? t.pressedName : t.name, 500, 500, [icon, pressed](cairo_t* cr, int w, int h) {
                               tile(cr, w, h, pressed, [cr, icon](double cx, double cy, double s) { icon(cr, cx, cy, s); });
                           }});
    }
    // Video and share buttons under the top bar at scale 0.5: 130 x 36 points.
    out.push_back({"watch_button.png", 520, 144, [](cairo_t* cr, int w, int h) { drawWatchButton(cr, w, h, false); }});
    out.push_back({"watch_button_p.png", 520, 144, [](cairo_t* cr, int w, int h) { drawWatchButton(cr, w, h, true); }});
    out.push_back({"like_button.png", 520, 144, [](cairo_t* cr, int w, int h) { drawLikeButton(cr, w, h, false); }});
    out.push_back({"like_button_p.png", 520, 144, [](cairo_t* cr, int w, int h) { drawLikeButton(cr, w, h, true); }});
    // Pedals: 70 points square at scale 0.35, one plate for both; the marks over them at the
    // same scale say which is which.
    out.push_back({"acceleration_pedal.png", 400, 400, [](cairo_t* cr, int w, int h) { drawPedal(cr, w, h, false); }});
    out.push_back({"acceleration_pedal_down.png", 400, 400, [](cairo_t* cr, int w, int h) { drawPedal(cr, w, h, true); }});
    out.push_back({"pedal_mark_go.png", 248, 172, [](cairo_t* cr, int w, int h) { drawPedalMark(cr, w, h, kGoMark); }});
    out.push_back({"pedal_mark_back.png", 248, 172, [](cairo_t* cr, int w, int h) { drawPedalMark(cr, w, h, kBackMark); }});
    // HUD: the fuel bar is 150 x 14 points when full (scale 0.7 upright, 1.0 across).
    out.push_back({"fuel_bar.png", 300, 40, drawFuelBar});
    out.push_back({"dolar_coi.png", 224, 224, drawCoinIcon});
    out.push_back({"distance.png", 160, 128, drawDistance});
    out.push_back({"pause_button.png", 200, 200, [](cairo_t* cr, int w, int h) { drawPauseButton(cr, w, h, false); }});
    out.push_back({"pause_button_pressed.png", 200, 200, [](cairo_t* cr, int w, int h) { drawPauseButton(cr, w, h, true); }});
    // Pickups on the track: coins at scale 0.3 grow with their value (18 to 22 points).
    struct CoinDef {
        const char* name;
        int size;
        Rgb metal, rim;
        int ridges;
        bool gem;
    };
    for (const CoinDef& c : {CoinDef{"coin_5.png", 120, hex(0xe0945a), hex(0xb0602c), 0, false},
                             CoinDef{"coin_25.png", 128, hex(0xe4e9ef), hex(0x9aa6b4), 24, false},
                             CoinDef{"coin_100.png", 136, hex(0xf9d24a), hex(0xe9a824), 32, false},
                             CoinDef{"coin_500.png", 148, hex(0xf9d24a), hex(0xb8321e), 40, true}}) {
        CoinDef def = c;
        out.push_back({def.name, def.size, def.size, [def](cairo_t* cr, int w, int h) {
                           const Rgb ruby = hex(0xe8283c);
                           coinFace(cr, w / 2.0 - 2, h / 2.0 - 3, w / 2.0 - 7, def.metal, def.rim, def.ridges,
                                    def.gem ? &ruby : nullptr);
                       }});
    }
    // The fuel can: 22 x 28 points on the track (scale 0.35), 20 x 26 in the HUD (0.32).
    out.push_back({"fuel_can.png", 128, 160, drawFuelCan});
}

}  // namespace art
