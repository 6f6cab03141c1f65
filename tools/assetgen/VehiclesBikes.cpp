// Two-wheelers and quads: the scooter, the classic, sport and cross motorbikes, and the quad.
// Their riders sit astride, drawn over the vehicle in the photos.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// --- bikes ---------------------------------------------------------------------------------

void bikePaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    // Runs inside drawVehicleBody's clip, so the engine, seat and stripe show only where they fall
    // on the body shape; the stripe can span the full length without being trimmed here.
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right();
    const double H = top - bottom, len = right - left, belt = mainSlab(g).cy;
    // engine block low in the middle, seat on top
    double ex = g.massX, ey = bottom + H * 0.25;
    // Both caps switch at a length of 2 m, which keeps the block centred on ex: at 2 m it is 0.6
    // wide from ex - 0.3, at 1.6 m it is 0.48 wide from ex - 0.24.
    roundedRect(cr, ex - std::min(0.3, len * 0.15), ey - H * 0.15, std::min(0.6, len * 0.3), H * 0.3, 0.05);
    fillLit(cr, hex(0x8a929e), ex - 0.3, ey + 0.2, ex + 0.3, ey - 0.2, 0.3);
    ink(cr, 0.5);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, ex + i * 0.08, ey - H * 0.12);
        cairo_line_to(cr, ex + i * 0.08, ey + H * 0.12);
    }
    strokeLine(cr, 0.02, hex(0x4a5058));
    roundedRect(cr, left + len * 0.2, top - H * 0.14, len * 0.35, H * 0.14, 0.05);
    setColor(cr, hex(0x26282d));
    cairo_fill(cr);
    stripe(cr, left, right, belt, std::min(0.05, H * 0.08), look.accent);
}

void bikeParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double top = g.top(), H = top - g.bottom(), right = g.right(), len = right - g.left(), room = roomAbove(g);
    // handlebar at the front
    double hx = right - len * 0.15, base = top - H * 0.1;
    // The bar starts a tenth of H below the top, so that much is added to the room. With H = 0.8
    // and room = 0.1 the rise is 0.14 and the grip ends 0.05 under extentY; below 0.1 the bar is
    // left out.
    double rise = std::min(0.3, room + H * 0.1 - 0.04);
    if (rise < 0.1) return;
    cairo_move_to(cr, hx - 0.05, base);
    cairo_line_to(cr, hx - 0.15, base + rise);
    cairo_line_to(cr, hx - 0.3, base + rise + 0.02);
    strokeTube(cr, 0.09, 0.045, hex(0xc8d0da));
}

Rider bikeRider(const VehicleGeometry& g) {
    Rider rd;
    // A usable seat in the vehicle table wins. Otherwise the hips go just above the saddle, or
    // above the mass centre at the body's top edge when no box is wide enough to be a saddle.
    if (raceSeat(g, cabinBox(g), &rd)) return rd;
    const Box* saddle = saddleBox(g);
    return astride(saddle ? saddle->cx - 0.05 : g.massX, (saddle ? saddle->top() : g.top()) + 0.05);
}

// --- the quad ------------------------------------------------------------------------------

// The quad: a dark frame carrying two moulded fenders over the wheels, a saddle and the
// engine between them.
void quadBody(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), bottom = g.bottom();
    // Overpaints the whole body dark, so the paint colour comes back only with the fenders; the
    // rectangle overshoots by a metre and the caller's clip cuts it to shape.
    cairo_rectangle(cr, g.left() - 1, bottom - 1, g.right() - g.left() + 2, top - bottom + 2);
    fillVertical(cr, hex(0x3a3d45), hex(0x1f2126), top, bottom);
    cairo_new_path(cr);
    // engine block and footrest
    double ex = (g.frontX + g.rearX) / 2;
    roundedRect(cr, ex - 0.32, bottom + 0.02, 0.64, (top - bottom) * 0.55, 0.05);
    fillLit(cr, hex(0x8a929e), ex - 0.3, bottom + 0.3, ex + 0.3, bottom, 0.3);
    ink(cr, 0.5);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, ex + i * 0.08, bottom + 0.05);
        cairo_line_to(cr, ex + i * 0.08, bottom + (top - bottom) * 0.5);
    }
    strokeLine(cr, 0.02, hex(0x4a5058));
    // fenders: an arch band over each wheel that runs out flat towards the ends
    for (bool front : {true, false}) {
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY, r = front ? g.frontR : g.rearR;
        double end = front ? g.right() + 0.1 : g.left() - 0.1;
        double inner = front ? wx - r - 0.12 : wx + r + 0.12;
        double lo = std::min(inner, end), hi = std::max(inner, end);
        // Each fender is clipped to its own strip, from 0.12 m past the tyre on the inner side to
        // beyond the body's end. Clips can only shrink, so without the save and restore the second
        // wheel would be confined to the first one's strip.
        cairo_save(cr);
        cairo_rectangle(cr, lo, bottom - 1, hi - lo, top - bottom + 2);
        cairo_clip(cr);
        cairo_new_path(cr);
        circle(cr, wx, wy, r + 0.28);
        cairo_rectangle(cr, lo, wy + r + 0.02, hi - lo, 1);
        fillLit(cr, look.paint, lo, top, hi, bottom, 0.3);
        cairo_new_path(cr);
        // The opaque well covers all but the outer 0.23 m of the painted circle, which leaves the
        // arch band.
        circle(cr, wx, wy, r + 0.05);
        cairo_set_source_rgba(cr, 0.07, 0.08, 0.1, 1);
        cairo_fill(cr);
        circle(cr, wx, wy, r + 0.05);
        ink(cr, 0.6);
        cairo_restore(cr);
    }
    // the saddle over the middle
    const Box* seat = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw > 0.4 && (!seat || b.top() > seat->top())) seat = &b;
    if (seat) {
        // However long the box is, the saddle starts at most 0.1 m behind the rear axle and ends
        // at least 0.55 m short of the front one.
        double sx0 = std::max(seat->left(), g.rearX - 0.1), sx1 = std::min(seat->right(), g.frontX - 0.55);
        roundedRect(cr, sx0, seat->top() - 0.13, sx1 - sx0, 0.14, 0.06);
        fillVertical(cr, hex(0x3a3d45), hex(0x15161a), seat->top(), seat->top() - 0.13);
        ink(cr, 0.5);
    }
}

// Racks on the quad's fenders and its handlebar, kept to the room inside the picture.
void quadParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double roof = g.extentY - 0.02;
    for (bool front : {true, false}) {
        double x0 = front ? g.frontX - 0.35 : g.left() + 0.08, x1 = front ? g.right() - 0.08 : g.rearX + 0.35;
        // The rack rides 0.05 m above the body under its middle, but no higher than 0.05 m below
        // extentY.
        double y = std::min(roof - 0.03, bodyTopAt(g, (x0 + x1) / 2) + 0.05);
        cairo_move_to(cr, x0, y - 0.06);
        cairo_line_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_line_to(cr, x1, y - 0.06);
        for (double x = x0 + 0.12; x < x1 - 0.05; x += 0.12) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 0.05);
        }
        strokeTube(cr, 0.06, 0.03, hex(0x9aa2ad));
    }
    // handlebar where the saddle ends
    double hx = g.frontX - 0.45;
    cairo_move_to(cr, hx + 0.08, bodyTopAt(g, hx) - 0.02);
    cairo_line_to(cr, hx, roof - 0.02);
    cairo_line_to(cr, hx - 0.14, roof - 0.02);
    strokeTube(cr, 0.07, 0.035, hex(0xc8d0da));
}

Rider quadRider(const VehicleGeometry& g) {
    Rider rd;
    if (raceSeat(g, cabinBox(g), &rd)) return rd;
    const Box* saddle = saddleBox(g);
    return astride((g.rearX + g.frontX) / 2 - 0.15, (saddle ? saddle->top() : g.top()) + 0.05);
}

}  // namespace

const BodyStyle* bikeStyle(Kind k) {
    // Both styles are built on the first call and live until the program ends, so the pointers
    // returned here, and the references bodyStyle makes from them, stay valid.
    static const BodyStyle bike = [] {
        BodyStyle s;
        s.skirt = false;
        s.arches = Arches::None;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Bike;
        s.twoWheels = true;
        s.paint = bikePaint;
        s.parts = bikeParts;
        s.rider = bikeRider;
        return s;
    }();
    static const BodyStyle quad = [] {
        BodyStyle s;
        s.arches = Arches::None;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Knobbly;
        s.paint = quadBody;
        s.parts = quadParts;
        s.rider = quadRider;
        return s;
    }();
    switch (k) {
        case Kind::Bike:
        case Kind::Scooter:
        case Kind::Cross: return &bike;
        case Kind::Quad: return &quad;
        // Null makes bodyStyle go on to the next family.
        default: return nullptr;
    }
}

}  // namespace art
