// Jeeps and cars: the open and hard-top jeeps, saloons, small cars, the sports car, the
// off-road cars and the buggy, the pick-ups, the classic and vintage cars and the limousine.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// A jeep without a hard top: no wide box stands on the chassis.
bool openTop(const VehicleGeometry& g) {
    for (const Box& b : g.boxes)
        if (b.hw >= 0.3 && b.hh >= 0.2 && b.bottom() >= g.boxes[0].top() - 0.1) return false;
    return true;
}

// A wing mirror at the foot of the windscreen.
void mirror(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 0.07, y + 0.06);
    strokeLine(cr, 0.03, hex(0x2e3138));
    roundedRect(cr, x + 0.03, y + 0.04, 0.1, 0.1, 0.03);
    setColor(cr, hex(0x2e3138));
    cairo_fill_preserve(cr);
    ink(cr, 0.45);
}

// A spare wheel on the tail, seen edge-on: a tall tread block on a bracket.
void spareWheel(cairo_t* cr, const Box& b) {
    double x = b.left() + 0.01, w = 2 * b.hw - 0.02, y = b.bottom() + 0.02, h = 2 * b.hh - 0.04;
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.35);
    fillLit(cr, hex(0x2a2c31), x, y + h, x + w, y, 0.2);
    ink(cr, 0.6);
    for (double yy = y + 0.07; yy < y + h - 0.04; yy += 0.08) {
        cairo_move_to(cr, x + 0.04, yy);
        cairo_line_to(cr, x + w - 0.04, yy + 0.03);
    }
    strokeLine(cr, 0.025, hex(0x55585f));
    roundedRect(cr, x + w * 0.3, y + h * 0.42, w * 0.4, h * 0.16, 0.02);
    setColor(cr, hex(0x9aa2ad));
    cairo_fill(cr);
}

// The open jeep: a tub with a cut-out door, a folded-down windscreen frame, a roll bar and
// seat backs behind the driver, a slotted grille and round lamps. What stands out of the
// boxes is only thin tubes.
void openJeep(cairo_t* cr, const VehicleGeometry& g) {
    const double right = g.right();
    const Box& tub = [&]() -> const Box& {
        const Box* best = &g.boxes[0];
        for (const Box& b : g.boxes)
            if (b.hw > 0.3 && b.top() > best->top() + 1e-6) best = &b;
        return *best;
    }();
    // door cut-out: the top of the tub behind the windscreen opens onto the dark cockpit
    double x0 = tub.left() + 0.06, x1 = std::min(tub.right(), 0.05) - 0.02, yTop = tub.top() + 0.05;
    double dip = std::min(0.16, tub.hh);
    cairo_move_to(cr, x0, yTop);
    cairo_line_to(cr, x0, yTop - 0.07);
    cairo_curve_to(cr, x0, yTop - dip - 0.05, x0 + 0.1, yTop - dip - 0.05, x0 + 0.25, yTop - dip - 0.05);
    cairo_line_to(cr, x1 - 0.2, yTop - dip - 0.05);
    cairo_curve_to(cr, x1 - 0.05, yTop - dip - 0.05, x1, yTop - dip, x1, yTop - 0.07);
    cairo_line_to(cr, x1, yTop);
    cairo_close_path(cr);
    // half see-through, so the driver sitting in it (drawn behind the body) shows
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.11, 0.12, 0.14, 0.6);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, yTop - 0.07);
    cairo_curve_to(cr, x0, yTop - dip - 0.05, x0 + 0.1, yTop - dip - 0.05, x0 + 0.25, yTop - dip - 0.05);
    cairo_line_to(cr, x1 - 0.2, yTop - dip - 0.05);
    cairo_curve_to(cr, x1 - 0.05, yTop - dip - 0.05, x1, yTop - dip, x1, yTop - 0.07);
    ink(cr, 0.6);
    // the bonnet: a panel line and louvres
    const Box* hood = nullptr;
    for (const Box& b : g.boxes)
        if (b.right() >= right - 0.01 && b.hw > 0.2 && b.hw < (g.right() - g.left()) * 0.4) hood = &b;
    double hoodX0 = hood ? hood->left() : right - 0.9;
    cairo_move_to(cr, hoodX0, bodyTopAt(g, hoodX0) - 0.02);
    cairo_line_to(cr, hoodX0, bodyTopAt(g, hoodX0) - 0.3);
    strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.6));
    for (int i = 0; i < 4; ++i) {
        double lx = hoodX0 + 0.18 + i * 0.1, ly = bodyTopAt(g, lx) - 0.1;
        roundedRect(cr, lx, ly - 0.1, 0.05, 0.1, 0.02);
        setColor(cr, withAlpha(pal::outline, 0.55));
        cairo_fill(cr);
    }
    // slotted grille on the nose
    double gy1 = bodyTopAt(g, right - 0.02) - 0.05, gy0 = std::max(gy1 - 0.28, g.bottom() + 0.12);
    roundedRect(cr, right - 0.1, gy0, 0.09, gy1 - gy0, 0.02);
    setColor(cr, hex(0x22242a));
    cairo_fill(cr);
}

void openJeepParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    // windscreen frame: the slim box standing on the tub, raked back, with glass in it
    const Box* post = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw < 0.15 && b.hh > 0.12 && b.bottom() > g.boxes[0].top() - 0.01) post = &b;
    if (post) {
        double x0 = post->left() + 0.01, x1 = post->right() - 0.01, y0 = post->bottom(), y1 = post->top() - 0.02;
        cairo_move_to(cr, x1, y0);
        cairo_line_to(cr, x1 - 0.06, y1);
        cairo_line_to(cr, x0 - 0.04, y1);
        cairo_line_to(cr, x0, y0);
        cairo_close_path(cr);
        setColor(cr, shade(look.paint, -0.15));
        cairo_fill_preserve(cr);
        ink(cr, 0.6);
        cairo_move_to(cr, x1 - 0.05, y0 + 0.05);
        cairo_line_to(cr, x1 - 0.09, y1 - 0.05);
        cairo_line_to(cr, x0 - 0.0, y1 - 0.05);
        cairo_line_to(cr, x0 + 0.04, y0 + 0.05);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y1, x1, y0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 0.93, 0.99, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.55, 0.75, 0.8);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        mirror(cr, post->right() - 0.02, post->bottom() + 0.02);
    }
    // roll bar behind the seats and a seat back for the driver
    const double room = g.extentY - 0.03;
    double tubTop = bodyTopAt(g, -0.5);
    double rx = g.left() + (g.right() - g.left()) * 0.28;
    double barTop = std::min(room, tubTop + 0.34);
    double seatX = -0.52;
    roundedRect(cr, seatX - 0.07, tubTop - 0.05, 0.12, std::min(0.24, barTop - tubTop), 0.05);
    setColor(cr, hex(0x2a2c31));
    cairo_fill_preserve(cr);
    ink(cr, 0.5);
    cairo_move_to(cr, rx - 0.28, bodyTopAt(g, rx - 0.28) - 0.02);
    cairo_line_to(cr, rx, barTop);
    cairo_line_to(cr, rx + 0.04, barTop);
    cairo_line_to(cr, rx + 0.1, tubTop - 0.02);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeTube(cr, 0.09, 0.045, hex(0x3a3d44));
}

void camo(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    Rand rnd(static_cast<uint32_t>(g.id * 97));
    for (int i = 0; i < 14; ++i) {
        double x = rnd.uniform(g.left(), g.right()), y = rnd.uniform(g.bottom(), g.top());
        double r = rnd.uniform(0.12, 0.3);
        ellipse(cr, x, y, r * 1.6, r, rnd.uniform(0, M_PI));
        setColor(cr, i % 2 ? shade(look.paint, -0.3) : shade(look.paint, 0.18));
        cairo_fill(cr);
    }
}

// The pick-up's load bed: side walls over the rear deck and whatever the rear post carries,
// drawn as a gas bottle standing in the bed.
void pickupBed(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Box* cab = frontCab(g);
    if (!cab) return;
    const double deck = bodyTopAt(g, (g.left() + cab->left()) / 2);
    const double x0 = g.left() + 0.04, x1 = cab->left() - 0.04;
    for (const Box& b : g.boxes)
        if (2 * b.hw <= 0.4 && b.bottom() >= deck - 0.1 && b.right() < cab->left()) {
            double bx = b.left() + 0.01, bw = 2 * b.hw - 0.02, by = b.bottom(), bh = 2 * b.hh - 0.01;
            roundedRect(cr, bx, by, bw, bh, bw * 0.45);
            fillLit(cr, hex(0x3f7fd0), bx, by + bh, bx + bw, by, 0.35);
            ink(cr, 0.5);
            roundedRect(cr, bx + bw * 0.3, by + bh - 0.02, bw * 0.4, 0.05, 0.02);
            setColor(cr, hex(0x8a929e));
            cairo_fill(cr);
            for (double k : {0.35, 0.65}) {
                cairo_move_to(cr, bx + 0.02, by + bh * k);
                cairo_line_to(cr, bx + bw - 0.02, by + bh * k);
            }
            strokeLine(cr, 0.02, hex(0xf4f4f4));
        }
    const double wall = std::min(0.2, g.extentY - deck - 0.03);
    if (wall < 0.06) return;
    roundedRect(cr, x0, deck - 0.04, x1 - x0, wall + 0.04, 0.03);
    fillLit(cr, look.paint, x0, deck + wall, x1, deck, 0.3);
    ink(cr, 0.7);
    // top rail and the tailgate seam
    cairo_rectangle(cr, x0 + 0.02, deck + wall - 0.05, x1 - x0 - 0.04, 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, x0 + 0.12, deck - 0.02);
    cairo_line_to(cr, x0 + 0.12, deck + wall - 0.02);
    strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.6));
}

// The open off-roaders: a windscreen frame and a roll bar over the seats.
void frameAndRollBar(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), H = top - g.bottom(), room = roomAbove(g);
    const Box& slab = mainSlab(g);
    double wx = slab.cx + slab.hw * 0.35, base = top - 0.02, hgt = std::min({0.45, H * 0.9, room});
    if (hgt < 0.12) return;
    cairo_move_to(cr, wx, base);
    cairo_line_to(cr, wx - hgt * 0.35, base + hgt);
    strokeTube(cr, 0.09, 0.045, hex(0xb8c0c8));
    double rx = slab.cx - slab.hw * 0.45;
    cairo_move_to(cr, rx - 0.25, base);
    cairo_curve_to(cr, rx - 0.25, base + hgt * 1.1, rx + 0.25, base + hgt * 1.1, rx + 0.25, base);
    strokeTube(cr, 0.1, 0.055, shade(look.accent, 0.1));
}

// --- the jeep ----------------------------------------------------------------------------

void jeepPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double H = g.top() - g.bottom();
    const Box& slab = mainSlab(g);
    const double belt = slab.cy;
    if (openTop(g)) openJeep(cr, g);
    for (const Box& b : g.boxes)
        if (2 * b.hw <= 0.4 && b.hh >= 0.2 && b.left() <= g.left() + 0.4 && b.bottom() > g.bottom()) spareWheel(cr, b);
    if (look.livery == Livery::Camouflage) {
        camo(cr, g, look);
        star5(cr, slab.cx + slab.hw * 0.2, belt, std::min(0.17, slab.hh * 0.8), hex(0xf2f0e0));
    } else {
        stripe(cr, g.left(), g.right(), belt, std::min(0.05, H * 0.08), shade(look.paint, -0.35));
    }
}

void jeepWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    if (!openTop(g)) cabinGlass(cr, g, look);
}

void jeepParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    if (openTop(g)) openJeepParts(cr, g, look);
}

// --- the others ----------------------------------------------------------------------------

// Classic, vintage and limousine: chrome trim along the side.
void chromeTrim(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const double H = g.top() - g.bottom();
    stripe(cr, g.left(), g.right(), mainSlab(g).cy, std::min(0.04, H * 0.05), hex(0xdfe4ea));
}

void sportPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) { racingStripes(cr, g); }

void buggyPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    if (const Box* cab = cabinBox(g)) openCage(cr, *cab, look, 0.07);
}

// An off-road car without a cabin is open like the buggy.
void offroadParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    if (!cabinBox(g)) frameAndRollBar(cr, g, look);
}

void limoWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.cab = Glazing::Cab::LongBody;
    glazing.maxPanes = 8;
    windows(cr, g, glazing);
}

}  // namespace

const BodyStyle* carStyle(Kind k) {
    static const BodyStyle jeep = [] {
        BodyStyle s = plainBody(jeepPaint, jeepWindows, jeepParts);
        s.arches = Arches::Flared;
        return s;
    }();
    static const BodyStyle car = plainBody(beltLine, cabinGlass);
    static const BodyStyle sport = [] {
        BodyStyle s = car;
        s.paint = sportPaint;
        return s;
    }();
    static const BodyStyle offroad = [] {
        BodyStyle s = car;
        s.arches = Arches::Flared;
        s.tyres = Tyres::Knobbly;
        s.parts = offroadParts;
        return s;
    }();
    static const BodyStyle pickup = [] {
        BodyStyle s = car;
        s.arches = Arches::Flared;
        s.parts = pickupBed;
        return s;
    }();
    static const BodyStyle buggy = [] {
        BodyStyle s;
        s.arches = Arches::Flared;
        s.bumpers = Bumpers::None;
        s.tyres = Tyres::Knobbly;
        s.paint = buggyPaint;
        s.parts = frameAndRollBar;
        return s;
    }();
    static const BodyStyle classic = [] {
        BodyStyle s = car;
        s.bumpers = Bumpers::Chrome;
        s.paint = chromeTrim;
        return s;
    }();
    static const BodyStyle limo = [] {
        BodyStyle s = classic;
        s.windows = limoWindows;
        return s;
    }();
    switch (k) {
        case Kind::Jeep: return &jeep;
        case Kind::Car:
        case Kind::Mini:
        case Kind::Wagon: return &car;
        case Kind::Sport: return &sport;
        case Kind::Offroad: return &offroad;
        case Kind::Pickup: return &pickup;
        case Kind::Buggy: return &buggy;
        case Kind::Classic:
        case Kind::Vintage: return &classic;
        case Kind::Limo: return &limo;
        default: return nullptr;
    }
}

}  // namespace art
