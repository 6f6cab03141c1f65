// Specials: the ambulance, the police car, the taxi, the race car and the monster truck, each
// recognised by its own livery and roof parts.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// The light bar on a roof: the thin box on the cabin roof when there is one (its base and two
// domes fill it), otherwise a bar standing on the roof.
void lightBar(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Box* cab = cabinBox(g);
    if (const Box* bar = roofBox(g, cab)) {
        // the light bar is the box on the roof: its base and two domes fill it
        roundedRect(cr, bar->left(), bar->bottom(), 2 * bar->hw, bar->hh * 0.9, 0.03);
        setColor(cr, hex(0x3a3e46));
        cairo_fill_preserve(cr);
        ink(cr, 0.5);
        for (int i = 0; i < 2; ++i) {
            double x0 = bar->left() + 0.02 + i * bar->hw, w = bar->hw - 0.04;
            roundedRect(cr, x0, bar->bottom() + bar->hh * 0.7, w, bar->hh * 1.25, bar->hh * 0.5);
            const Rgb c = i ? hex(0x2f6fe8) : hex(0xe8302a);
            fillVertical(cr, shade(c, 0.4), c, bar->top(), bar->bottom());
            ink(cr, 0.5);
        }
    } else if (cab) {
        beacon(cr, cab->cx, roofY(g, cab->top(), std::min(0.5, cab->hw)), std::min(0.5, cab->hw), hex(0xe8302a),
               hex(0x2f6fe8));
    }
}

// --- the ambulance -------------------------------------------------------------------------

void redCross(cairo_t* cr, double cx, double cy, double s) {
    for (int pass = 0; pass < 2; ++pass) {
        double k = pass ? 1.0 : 1.25;
        cairo_rectangle(cr, cx - s * 0.5 * k, cy - s * 0.16 * k, s * k, s * 0.32 * k);
        cairo_rectangle(cr, cx - s * 0.16 * k, cy - s * 0.5 * k, s * 0.32 * k, s * k);
        setColor(cr, pass ? hex(0xe01e26) : pal::white);
        cairo_fill(cr);
    }
}

void ambulancePaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right(), H = top - bottom;
    // a red band low along the side, a thin one over it, and a big cross high on the
    // patient box behind the cab window
    const Box* cab = cabinBox(g);
    stripe(cr, left, right, bottom + H * 0.36, std::min(0.14, H * 0.08), hex(0xe01e26));
    stripe(cr, left, right, bottom + H * 0.36 + std::min(0.14, H * 0.08), std::min(0.04, H * 0.025), hex(0x1e3a8a));
    double boxRight = cab ? cab->right() - std::min(0.95, cab->hw) : (left + right) / 2;
    double boxLeft = cab ? cab->left() : left;
    double cy = bottom + H * 0.68, size = std::min({0.9, H * 0.5, (boxRight - boxLeft) * 0.6});
    circle(cr, (boxLeft + boxRight) / 2, cy, size * 0.62);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    ink(cr, 0.4);
    redCross(cr, (boxLeft + boxRight) / 2, cy, size * 0.85);
    // the patient box's rear door seam and handle
    cairo_move_to(cr, boxLeft + 0.22, bottom + H * 0.3);
    cairo_line_to(cr, boxLeft + 0.22, (cab ? cab->top() : top) - 0.06);
    strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.55));
}

// Glass only in the cab: the patient box behind it is closed.
void ambulanceWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.cabOnly = true;
    windows(cr, g, glazing);
}

// --- the police car ------------------------------------------------------------------------

void policePaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double left = g.left(), right = g.right(), H = g.top() - g.bottom(), len = right - left;
    const double belt = mainSlab(g).cy;
    // dark doors and a gold star
    stripe(cr, left + len * 0.3, right - len * 0.3, belt - 0.05, H * 0.3, hex(0x1e2a5a));
    star5(cr, (left + right) / 2 + 0.05, belt - 0.03, std::min(0.16, H * 0.14), pal::uiGold);
}

// --- the taxi ------------------------------------------------------------------------------

void taxiPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double left = g.left(), right = g.right(), H = g.top() - g.bottom();
    const double belt = mainSlab(g).cy;
    // checker band along the belt line
    double h = std::min(0.16, H * 0.16), sq = h / 2;
    int i = 0;
    for (double x = left; x < right; x += sq, ++i)
        for (int row = 0; row < 2; ++row) {
            cairo_rectangle(cr, x, belt - h / 2 + row * sq, sq, sq);
            setColor(cr, (i + row) % 2 ? hex(0x1e1e1e) : hex(0xf8f8f8));
            cairo_fill(cr);
        }
}

// The roof sign.
void taxiParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Box* cab = cabinBox(g);
    if (cab) {
        double w = std::min(0.4, cab->hw * 0.6), h = 0.12;
        double y = std::min(cab->top() - 0.02, g.extentY - 0.02 - h);
        roundedRect(cr, cab->cx - w / 2, y, w, h, 0.04);
        fillVertical(cr, hex(0xfff2a0), hex(0xf6c81e), y + h, y);
        ink(cr, 0.5);
    }
}

// --- the race car --------------------------------------------------------------------------

// A race car's cockpit hump: the middle-sized box standing on the low slab.
const Box* raceHump(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (size_t i = 1; i < g.boxes.size(); ++i) {
        const Box& b = g.boxes[i];
        if (b.hw >= 0.3 && b.hw < 0.8 && b.top() > mainSlab(g).top() + 0.1 && (!best || b.top() > best->top())) best = &b;
    }
    return best;
}

// The race car's rear wing: a small box standing clear above the slab.
const Box* raceWing(const VehicleGeometry& g) {
    for (size_t i = 1; i < g.boxes.size(); ++i) {
        const Box& b = g.boxes[i];
        if (b.hw < 0.3 && b.bottom() > mainSlab(g).top()) return &b;
    }
    return nullptr;
}

// Low fairings run the cockpit hump down into the nose and the tail, so the car reads as one
// wedge and not as a cab on a flatbed.
void raceOutline(cairo_t* cr, const VehicleGeometry& g) {
    if (const Box* h = raceHump(g)) {
        const Box& s = mainSlab(g);
        const double base = s.top() - 0.02;
        cairo_move_to(cr, h->right() - 0.04, h->top() - 0.14);
        cairo_curve_to(cr, h->right() + 0.25, h->top() - 0.22, std::min(s.right() - 0.3, h->right() + 0.5), base + 0.08,
                       std::min(s.right() - 0.2, h->right() + 0.6), base);
        cairo_line_to(cr, h->right() - 0.04, base);
        cairo_close_path(cr);
        cairo_move_to(cr, h->left() + 0.04, h->top() - 0.08);
        cairo_curve_to(cr, h->left() - 0.2, h->top() - 0.12, std::max(s.left() + 0.3, h->left() - 0.35), base + 0.12,
                       std::max(s.left() + 0.25, h->left() - 0.45), base);
        cairo_line_to(cr, h->left() + 0.04, base);
        cairo_close_path(cr);
    }
}

// The race car: side pod with an intake, a number roundel, a splitter under the nose, a
// cockpit canopy over the driver in the hump and a winged end plate at the tail.
void raceDetails(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Box& s = mainSlab(g);
    const Box* h = raceHump(g);
    // splitter and diffuser: a dark lip along the bottom of the slab, kicked up at the nose
    cairo_move_to(cr, s.left() - 0.1, s.bottom() - 0.1);
    cairo_line_to(cr, s.right() + 0.1, s.bottom() - 0.1);
    cairo_line_to(cr, s.right() + 0.1, s.bottom() + 0.06);
    cairo_line_to(cr, s.right() - 0.35, s.bottom() + 0.08);
    cairo_line_to(cr, s.left() + 0.2, s.bottom() + 0.08);
    cairo_line_to(cr, s.left() - 0.1, s.bottom() + 0.12);
    cairo_close_path(cr);
    setColor(cr, hex(0x26282d));
    cairo_fill(cr);
    // a dark wedge in the nose: the front wing seen edge on
    cairo_move_to(cr, s.right() + 0.1, s.bottom() + 0.04);
    cairo_line_to(cr, s.right() - 0.42, s.bottom() + 0.1);
    cairo_line_to(cr, s.right() + 0.1, s.bottom() + 0.18);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a3e46));
    cairo_fill(cr);
    // side pod intake just behind the front wheel's reach
    if (h) {
        double ix = h->right() - 0.05, iy = s.cy + 0.02;
        cairo_move_to(cr, ix, iy + 0.1);
        cairo_curve_to(cr, ix + 0.12, iy + 0.1, ix + 0.2, iy + 0.05, ix + 0.22, iy - 0.08);
        cairo_line_to(cr, ix, iy - 0.08);
        cairo_close_path(cr);
        setColor(cr, hex(0x1a1c20));
        cairo_fill_preserve(cr);
        ink(cr, 0.4);
    }
    // number roundel on the flank under the cockpit
    double nx = h ? h->left() + h->hw * 0.55 : s.cx, ny = s.cy + 0.01, r = std::min(0.17, s.hh * 0.85);
    circle(cr, nx, ny, r);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    ink(cr, 0.5);
    star5(cr, nx, ny, r * 0.7, look.paint);
    if (h) {
        // the canopy: tinted, raked forward, round over the driver's helmet
        double x0 = h->left() + h->hw * 0.45, x1 = h->right() - 0.06, y0 = h->cy - h->hh * 0.75, y1 = h->top() + 0.1;
        cairo_move_to(cr, x0, y1);
        cairo_line_to(cr, x0, y0);
        cairo_line_to(cr, x1 - 0.12, y0);
        cairo_curve_to(cr, x1, y0 + 0.05, x1, y0 + 0.2, x1 - 0.1, h->top() - 0.02);
        cairo_line_to(cr, x1 - 0.1, y1);
        cairo_close_path(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.12, 0.16, 0.22, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        ink(cr, 0.6);
        // windscreen glint and the roll hoop behind the driver
        cairo_move_to(cr, x1 - 0.08, y0 + 0.06);
        cairo_curve_to(cr, x1 - 0.04, y0 + 0.14, x1 - 0.05, y0 + 0.22, x1 - 0.11, h->top() - 0.06);
        cairo_set_line_width(cr, 0.03);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_stroke(cr);
        roundedRect(cr, x0 - 0.1, y0 - 0.02, 0.1, h->top() - y0 + 0.1, 0.04);
        setColor(cr, hex(0x26282d));
        cairo_fill(cr);
        // air box over the engine behind the hoop
        roundedRect(cr, h->left() + 0.06, h->top() - 0.16, x0 - 0.1 - h->left() - 0.1, 0.1, 0.04);
        setColor(cr, hex(0x1a1c20));
        cairo_fill(cr);
    }
    if (const Box* w = raceWing(g)) {
        // the end plate fills the wing box: swept, in the car's colour, with the aerofoil and its
        // flap crossing it near the top
        double x0 = w->left(), x1 = w->right(), y0 = w->bottom(), y1 = w->top();
        cairo_rectangle(cr, x0 - 0.1, y0 - 0.1, x1 - x0 + 0.2, y1 - y0 + 0.2);
        fillLit(cr, look.paint, x0, y1, x1, y0, 0.3);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0 - 0.1, y0 - 0.1, x1 - x0 + 0.2, (y1 - y0) * 0.28 + 0.1);
        setColor(cr, pal::white);
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) {
            double t = k ? 0.45 : 0.78, len = (x1 - x0) * (k ? 0.55 : 0.85), th = (y1 - y0) * (k ? 0.1 : 0.16);
            double ax = k ? x0 + (x1 - x0) * 0.08 : x0 + (x1 - x0) * 0.1, ay = y0 + (y1 - y0) * t;
            cairo_move_to(cr, ax, ay);
            cairo_curve_to(cr, ax + len * 0.15, ay + th, ax + len * 0.7, ay + th * 0.6, ax + len, ay - th * 0.2);
            cairo_curve_to(cr, ax + len * 0.6, ay - th * 0.3, ax + len * 0.1, ay - th * 0.6, ax, ay);
            cairo_close_path(cr);
            setColor(cr, hex(0x26282d));
            cairo_fill_preserve(cr);
            ink(cr, 0.4);
        }
    }
}

void racePaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    racingStripes(cr, g);
    raceDetails(cr, g, look);
}

// Two raked pylons carry the wing from the tail of the slab.
void raceParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Box* w = raceWing(g);
    if (!w) return;
    const Box& s = mainSlab(g);
    const double foot = s.top() - 0.03;
    for (int k = 0; k < 2; ++k) {
        double xTop = w->left() + 2 * w->hw * (k ? 0.7 : 0.3);
        double xFoot = std::max(s.left() + 0.06, std::min(s.right(), xTop + (k ? 0.45 : 0.3)));
        cairo_move_to(cr, xTop, w->bottom() + 0.04);
        cairo_curve_to(cr, xTop + 0.02, w->bottom() - 0.2, xFoot - 0.1, foot + 0.15, xFoot, foot);
        strokeTube(cr, 0.08, 0.035, hex(0x5a616c));
    }
}

// --- the monster truck ---------------------------------------------------------------------

// A monster truck's cab: the small box sitting on top of its long body.
const Box* monsterCab(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw >= 0.2 && b.hh < 0.18 && b.bottom() > mainSlab(g).top() - 0.2 && (!best || b.hw > best->hw)) best = &b;
    return best;
}

void flames(cairo_t* cr, const VehicleGeometry& g, double y0, double y1) {
    // tongues of fire running back from the front
    const Rgb cols[3] = {hex(0xe8302a), hex(0xf6a21e), hex(0xffe45a)};
    double len = g.right() - g.left();
    for (int layer = 0; layer < 3; ++layer) {
        double k = 1.0 - layer * 0.22;
        cairo_new_path(cr);
        cairo_move_to(cr, g.right() + 0.1, y0);
        int tongues = 4;
        double mid = (y0 + y1) / 2, h = (y1 - y0) * k;
        for (int i = 0; i < tongues; ++i) {
            double yA = mid - h / 2 + h * i / tongues, yB = mid - h / 2 + h * (i + 0.5) / tongues;
            double reach = g.right() - len * (0.35 + 0.15 * ((i * 7) % 3)) * k;
            cairo_curve_to(cr, g.right() - len * 0.1, yA, reach + 0.2, yB - h * 0.1, reach, yB);
            cairo_curve_to(cr, reach + 0.25, yB + h * 0.05, g.right() - len * 0.12, yB + h * 0.2, g.right() - len * 0.05,
                           mid - h / 2 + h * (i + 1) / tongues);
        }
        cairo_line_to(cr, g.right() + 0.1, y1);
        cairo_close_path(cr);
        setColor(cr, cols[layer]);
        cairo_fill(cr);
    }
}

void monsterPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double bottom = g.bottom(), H = g.top() - bottom;
    const Box& slab = mainSlab(g);
    flames(cr, g, bottom + H * 0.2, bottom + H * 0.75);
    if (const Box* cab = monsterCab(g)) {
        // the little cab: a raked windscreen, a side window with the driver behind
        // it, a door seam and a roof rail
        double y0 = slab.top() + 0.06, y1 = cab->top() - 0.045;
        glassPane(cr, cab->cx + 0.02, y0, cab->right() - 0.04, y1, std::min(0.14, (y1 - y0) * 0.9), 0);
        glassPane(cr, cab->left() + 0.1, y0, cab->cx - 0.04, y1, 0, std::min(0.06, (y1 - y0) * 0.3));
        cairo_move_to(cr, cab->cx - 0.01, y1);
        cairo_line_to(cr, cab->cx - 0.01, slab.top() - 0.2);
        strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.6));
        roundedRect(cr, cab->cx - 0.2, slab.top() - 0.08, 0.12, 0.04, 0.02);
        setColor(cr, hex(0x2e3138));
        cairo_fill(cr);
        cairo_rectangle(cr, cab->left(), cab->top() - 0.035, 2 * cab->hw, 0.035);
        setColor(cr, shade(look.paint, -0.45));
        cairo_fill(cr);
    }
}

// Chrome stacks behind the cab, a blower through the hood and a row of roof lamps.
void monsterParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Box* cab = monsterCab(g);
    if (!cab) return;
    const Box& slab = mainSlab(g);
    const double roof = g.extentY - 0.03;
    for (int k = 0; k < 2; ++k) {
        double x = cab->left() - 0.12 - k * 0.13, y1 = std::min(roof - 0.05, cab->top() + 0.28 - k * 0.06);
        roundedRect(cr, x - 0.045, slab.top() - 0.04, 0.09, y1 - slab.top() + 0.04, 0.03);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 0.045, 0, x + 0.045, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.58, 0.63);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 0.97, 0.98, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.45, 0.5);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        ink(cr, 0.5);
        roundedRect(cr, x - 0.06, y1 - 0.04, 0.12, 0.05, 0.02);
        setColor(cr, hex(0x2e3138));
        cairo_fill(cr);
    }
    double bx0 = cab->right() + 0.12, bx1 = std::min(g.right() - 0.2, bx0 + 0.36);
    double by1 = std::min(roof, cab->top() - 0.02);
    if (bx1 - bx0 > 0.2) {
        roundedRect(cr, bx0, slab.top() - 0.03, bx1 - bx0, (by1 - 0.09) - slab.top() + 0.03, 0.04);
        fillVertical(cr, hex(0xf2f5f8), hex(0x7d8693), by1, slab.top());
        ink(cr, 0.5);
        for (double x = bx0 + 0.07; x < bx1 - 0.04; x += 0.07) {
            cairo_move_to(cr, x, slab.top());
            cairo_line_to(cr, x, by1 - 0.12);
        }
        strokeLine(cr, 0.015, hex(0x5a616c));
        roundedRect(cr, bx0 - 0.03, by1 - 0.1, bx1 - bx0 + 0.06, 0.1, 0.03);
        setColor(cr, hex(0x2e3138));
        cairo_fill_preserve(cr);
        ink(cr, 0.5);
    }
    // roof lamps on a bar
    double ly = std::min(roof - 0.07, cab->top() + 0.02);
    roundedRect(cr, cab->left() + 0.05, cab->top() - 0.02, 2 * cab->hw - 0.1, 0.05, 0.02);
    setColor(cr, hex(0x2e3138));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double x = cab->left() + 0.14 + i * (2 * cab->hw - 0.28) / 3;
        lamp(cr, x, ly + 0.045, 0.045, hex(0xffc43a));
    }
}

}  // namespace

const BodyStyle* specialStyle(Kind k) {
    static const BodyStyle ambulance = plainBody(ambulancePaint, ambulanceWindows, lightBar);
    static const BodyStyle police = plainBody(policePaint, cabinGlass, lightBar);
    static const BodyStyle taxi = plainBody(taxiPaint, cabinGlass, taxiParts);
    static const BodyStyle race = [] {
        BodyStyle s;
        s.bumpers = Bumpers::None;
        s.outline = raceOutline;
        s.paint = racePaint;
        s.parts = raceParts;
        return s;
    }();
    static const BodyStyle monster = [] {
        BodyStyle s;
        s.arches = Arches::Flared;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Knobbly;
        s.paint = monsterPaint;
        s.parts = monsterParts;
        return s;
    }();
    switch (k) {
        case Kind::Ambulance: return &ambulance;
        case Kind::Police: return &police;
        case Kind::Taxi: return &taxi;
        case Kind::Race: return &race;
        case Kind::Monster: return &monster;
        default: return nullptr;
    }
}

}  // namespace art
