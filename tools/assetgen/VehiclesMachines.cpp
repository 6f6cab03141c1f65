// Tractors and machines: the three tractors, the road roller, the two fork trucks and the golf
// cart. Working machines: no bumpers, and an open frame where a car has its cabin.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// A radiator grille at the front of the hood.
void noseGrille(cairo_t* cr, const VehicleGeometry& g) {
    const Box& slab = mainSlab(g);
    grille(cr, g.right() - 0.04, slab.bottom() + 0.04, slab.top() - 0.04, std::min(0.18, (g.right() - g.left()) * 0.08));
}

// --- tractors ------------------------------------------------------------------------------

void tractorPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) { noseGrille(cr, g); }

// One pane in the cab, no doors drawn.
void tractorWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.maxPanes = 1;
    glazing.doorSeams = false;
    windows(cr, g, glazing);
}

// A fender over the big rear wheel: a band round the top of the tyre with a little room for
// the springs, from the front of the tyre over the top to where the picture ends, closed with
// a rounded cap; and the exhaust stack on the hood.
void tractorParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), H = top - g.bottom(), right = g.right(), len = right - g.left(), room = roomAbove(g);
    {
        const double wx = g.rearX, wy = g.rearY, r = g.rearR;
        const double r0 = r + 0.07, r1 = r + 0.25;
        const double edge = -g.extentX + 0.04;
        double a1 = M_PI - 0.12;
        if (wx - r1 * std::cos(M_PI - a1) < edge) a1 = std::acos(std::max(-1.0, (edge - wx) / r1));
        const double a0 = 0.42;
        auto band = [&]() {
            cairo_new_path(cr);
            cairo_arc(cr, wx, wy, r1, a0, a1);
            cairo_arc_negative(cr, wx, wy, r0, a1, a0);
            cairo_close_path(cr);
        };
        band();
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        ink(cr, 2);
        band();
        fillLit(cr, look.paint, wx - r1, wy + r1, wx + r1, wy, 0.3);
        cairo_new_path(cr);
        // the rolled lip along its outer edge and a sheen from above
        cairo_arc(cr, wx, wy, r1 - 0.035, a0 + 0.04, a1 - 0.02);
        strokeLine(cr, 0.03, shade(look.paint, 0.45));
        cairo_arc(cr, wx, wy, r0 + 0.02, a0 + 0.04, a1 - 0.02);
        strokeLine(cr, 0.025, shade(look.paint, -0.4));
        // the step bracket holding it to the body
        double bx = wx + (r0 + r1) / 2 * std::cos(a0 + 0.25), by = wy + (r0 + r1) / 2 * std::sin(a0 + 0.25);
        circle(cr, bx, by, 0.035);
        setColor(cr, hex(0x3a3e46));
        cairo_fill(cr);
    }
    // exhaust stack on the hood
    double ex = right - len * 0.2;
    double stack = std::min({0.35, H * 0.4, room + 0.1});
    if (stack < 0.15) return;
    roundedRect(cr, ex - 0.04, top - 0.1, 0.08, stack, 0.03);
    setColor(cr, hex(0x3a3e46));
    cairo_fill_preserve(cr);
    ink(cr, 0.5);
}

// --- the road roller ---------------------------------------------------------------------

void rollerPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    if (const Box* cab = cabinBox(g)) openCage(cr, *cab, look, 0.08);
    noseGrille(cr, g);
}

// --- fork trucks ---------------------------------------------------------------------------

// The overhead guard over the driver, and hazard stripes on the counterweight.
void forkPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double bottom = g.bottom(), left = g.left(), H = g.top() - bottom, len = g.right() - left;
    if (const Box* cab = guardBox(g)) openCage(cr, *cab, look, 0.07);
    for (double x = left - 1; x < left + len * 0.3; x += 0.16) {
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x + 0.08, bottom);
        cairo_line_to(cr, x + 0.08 + H * 0.25, bottom + H * 0.25);
        cairo_line_to(cr, x + H * 0.25, bottom + H * 0.25);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x1e1e1e));
    cairo_fill(cr);
}

// The driver sits under the wide guard, not in the tall slim mast.
Rider forkRider(const VehicleGeometry& g) {
    const Box* cab = guardBox(g);
    return seatedIn(g, cab, cab ? cab->cx - cab->hw * 0.1 : g.massX);
}

}  // namespace

const BodyStyle* machineStyle(Kind k) {
    static const BodyStyle tractor = [] {
        BodyStyle s;
        s.arches = Arches::None;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Tractor;
        s.paint = tractorPaint;
        s.windows = tractorWindows;
        s.parts = tractorParts;
        return s;
    }();
    static const BodyStyle roller = [] {
        BodyStyle s;
        s.arches = Arches::None;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Roller;
        s.paint = rollerPaint;
        return s;
    }();
    static const BodyStyle fork = [] {
        BodyStyle s;
        s.bumpers = Bumpers::None;
        s.paint = forkPaint;
        s.rider = forkRider;
        return s;
    }();
    // the golf cart's roof stands free on its post: the seats under it stay open
    static const BodyStyle golf = [] {
        BodyStyle s;
        s.bumpers = Bumpers::None;
        s.openSides = true;
        s.paint = beltLine;
        return s;
    }();
    switch (k) {
        case Kind::Tractor: return &tractor;
        case Kind::Roller: return &roller;
        case Kind::Fork: return &fork;
        case Kind::Golf: return &golf;
        default: return nullptr;
    }
}

}  // namespace art
