// Trucks: the box truck, the tipper and the fire engine. Each has a cab up front with its door
// and grille, the chassis with a tank and a tool box between the wheels, and what it carries
// behind the cab.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// The load box behind a truck's cab: the tall wide box that ends before the cab does.
const Box* loadBox(const VehicleGeometry& g, const Box* cab) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes)
        if ((!cab || b.right() < cab->left() + 0.2) && b.hh > 0.15 && b.hw > 0.3 && (!best || b.hw > best->hw)) best = &b;
    return best;
}

// The long thin box on a fire engine's body: its ladder.
const Box* ladderBox(const VehicleGeometry& g) {
    for (const Box& b : g.boxes)
        if (b.hh < 0.15 && b.hw > 1.0 && b.bottom() > g.boxes[0].top()) return &b;
    return nullptr;
}

// A silver tank (fuel or air) on the chassis between the wheels, seen from the side.
void chassisTank(cairo_t* cr, double x0, double x1, double y0, double y1) {
    if (x1 - x0 < 0.25 || y1 - y0 < 0.1) return;
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, (y1 - y0) * 0.45);
    fillVertical(cr, hex(0xf2f5f8), hex(0x7d8693), y1, y0);
    ink(cr, 0.5);
    for (double x : {x0 + 0.1, x1 - 0.1}) {
        cairo_move_to(cr, x, y0 - 0.01);
        cairo_line_to(cr, x, y1 + 0.01);
    }
    strokeLine(cr, 0.04, hex(0x3a3e46));
}

// A cab door: its seam, a handle and a step under it.
void cabDoor(cairo_t* cr, const Box& cab, double sill, const Rgb& paint) {
    double x0 = cab.left() + std::min(0.16, cab.hw * 0.3), x1 = cab.right() - std::min(0.14, cab.hw * 0.25);
    double y1 = cab.top() - 0.05;
    roundedRect(cr, x0, sill, x1 - x0, y1 - sill, 0.06);
    strokeLine(cr, kInk * 0.5, withAlpha(pal::outline, 0.6));
    roundedRect(cr, x0 + 0.06, cab.cy - cab.hh * 0.2, 0.16, 0.045, 0.02);
    setColor(cr, hex(0x2e3138));
    cairo_fill(cr);
    roundedRect(cr, x0 + 0.04, sill - 0.09, std::min(0.3, x1 - x0 - 0.08), 0.06, 0.02);
    setColor(cr, hex(0x8a929e));
    cairo_fill_preserve(cr);
    ink(cr, 0.4);
    (void)paint;
}

// What a truck carries, drawn over its chassis and under its cab: `load` is the load box (if
// any), chassisTop the top of the chassis rails.
using CarryFn = void (*)(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, const Box* load, double chassisTop);

void truckPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, CarryFn carry) {
    const Box* cab = frontCab(g);
    const Box* load = loadBox(g, cab);
    const double bottom = g.bottom(), top = g.top();
    const double chassisTop = g.boxes.size() > 1 ? g.boxes[1].top() : g.boxes[0].top();
    // between the wheels on the chassis
    const double gapL = g.rearX + g.rearR + 0.12, gapR = g.frontX - g.frontR - 0.12;
    const double ty0 = bottom + 0.1, ty1 = std::min(chassisTop - 0.04, ty0 + 0.3);
    if (gapR - gapL > 0.6) {
        double mid = gapL + (gapR - gapL) * 0.45;
        chassisTank(cr, mid, gapR, ty0, ty1);
        roundedRect(cr, gapL, ty0 + 0.02, mid - gapL - 0.08, ty1 - ty0 - 0.02, 0.03);
        fillLit(cr, hex(0x4b515c), gapL, ty1, mid, ty0, 0.3);
        ink(cr, 0.5);
        for (double y = ty0 + 0.08; y < ty1 - 0.04; y += 0.07) {
            cairo_move_to(cr, gapL + 0.04, y);
            cairo_line_to(cr, mid - 0.12, y);
        }
        strokeLine(cr, 0.02, hex(0x8a929e));
    }
    carry(cr, g, look, load, chassisTop);
    if (cab) {
        // the cab: door with step, a grille low on its nose and a sun visor over the glass
        double sill = std::max(bottom + (top - bottom) * 0.2 + 0.02, cab->bottom() + 0.04);
        cabDoor(cr, *cab, sill, look.paint);
        double gx = cab->right(), gy1 = cab->bottom() + cab->hh * 0.8, gy0 = std::max(cab->bottom() - 0.1, bottom + 0.12);
        if (gx > g.right() - 0.3) grille(cr, gx - 0.02, gy0, gy1, 0.1);
        roundedRect(cr, cab->left() + cab->hw * 0.5, cab->top() - 0.07, cab->hw * 1.45, 0.05, 0.02);
        setColor(cr, shade(look.paint, -0.4));
        cairo_fill(cr);
    }
}

// A light container with corrugated walls, rails top and bottom and rear door gear.
void container(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, const Box* load, double) {
    if (!load) return;
    const Box& b = *load;
    cairo_rectangle(cr, b.left() - 0.1, b.bottom() + 0.06, 2 * b.hw + 0.1, 2 * b.hh + 0.1);
    fillLit(cr, hex(0xe4e8ec), b.left(), b.top(), b.right(), b.bottom(), 0.22);
    cairo_new_path(cr);
    for (double x = b.left() + 0.2; x < b.right() - 0.1; x += 0.14) {
        cairo_rectangle(cr, x, b.bottom() + 0.1, 0.05, 2 * b.hh - 0.2);
    }
    setColor(cr, hex(0xb4bcc6));
    cairo_fill(cr);
    for (double y : {b.bottom() + 0.03, b.top() - 0.07}) {
        cairo_rectangle(cr, b.left() - 0.1, y, 2 * b.hw + 0.1, 0.07);
        setColor(cr, shade(look.paint, -0.1));
        cairo_fill(cr);
    }
    // the gap behind the cab and the rear door's hinges and lock rods
    cairo_move_to(cr, b.right(), b.bottom());
    cairo_line_to(cr, b.right(), b.top());
    ink(cr, 0.8);
    for (double x : {b.left() + 0.08, b.left() + 0.2}) {
        cairo_move_to(cr, x, b.bottom() + 0.12);
        cairo_line_to(cr, x, b.top() - 0.1);
    }
    strokeLine(cr, 0.03, hex(0x5a616c));
    // a band in the truck's colour across the wall
    cairo_rectangle(cr, b.left() + 0.3, b.cy - 0.06, 2 * b.hw - 0.5, 0.12);
    setColor(cr, look.paint);
    cairo_fill(cr);
}

// The tipper in the truck's colour: its floor rises to the tail (the dark wedge under it is
// the chassis seen past the slope), heavy ribs, a steel top rail, the hinge pin.
void tipper(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, const Box* load, double) {
    if (!load) return;
    const Box& b = *load;
    const Rgb body = shade(look.paint, -0.08);
    cairo_rectangle(cr, b.left() - 0.1, b.bottom() - 0.2, 2 * b.hw + 0.1, 2 * b.hh + 0.3);
    fillLit(cr, body, b.left(), b.top(), b.right(), b.bottom(), 0.3);
    cairo_new_path(cr);
    const double slopeY = b.bottom() + 2 * b.hh * 0.32, slopeX = b.right() - 2 * b.hw * 0.45;
    cairo_move_to(cr, b.left() - 0.1, slopeY);
    cairo_line_to(cr, slopeX, b.bottom() + 0.02);
    cairo_line_to(cr, b.left() - 0.1, b.bottom() + 0.02);
    cairo_close_path(cr);
    setColor(cr, hex(0x2e3138));
    cairo_fill(cr);
    cairo_move_to(cr, b.left() - 0.1, slopeY);
    cairo_line_to(cr, slopeX, b.bottom() + 0.02);
    ink(cr, 0.7);
    for (int i = 0; i < 4; ++i) {
        double x = b.left() + 0.35 + i * (2 * b.hw - 0.6) / 3;
        double yb = std::max(b.bottom() + 0.04,
                             slopeY + (b.bottom() + 0.02 - slopeY) * (x - b.left() + 0.1) / (slopeX - b.left() + 0.1));
        roundedRect(cr, x - 0.045, yb, 0.09, b.top() - 0.08 - yb, 0.03);
        fillVertical(cr, shade(look.paint, 0.2), shade(look.paint, -0.3), b.top(), b.bottom());
        ink(cr, 0.4);
    }
    cairo_rectangle(cr, b.left() - 0.1, b.top() - 0.1, 2 * b.hw + 0.1, 0.1);
    fillVertical(cr, shade(look.accent, 0.35), shade(look.accent, -0.1), b.top(), b.top() - 0.1);
    ink(cr, 0.4);
    circle(cr, b.left() + 0.14, slopeY - 0.02, 0.07);
    setColor(cr, hex(0x9aa2ad));
    cairo_fill_preserve(cr);
    ink(cr, 0.4);
    cairo_move_to(cr, b.right(), b.bottom());
    cairo_line_to(cr, b.right(), b.top());
    ink(cr, 0.8);
}

// A white band with a gold line low along the side, roller shutters over the lockers and the
// ladder lying on its own box.
void fireBody(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, const Box* load, double chassisTop) {
    const Box* lad = ladderBox(g);
    stripe(cr, g.left(), g.right(), chassisTop - 0.12, 0.1, pal::white);
    stripe(cr, g.left(), g.right(), chassisTop - 0.2, 0.03, pal::uiGold);
    if (load) {
        const Box& b = *load;
        double y0 = b.bottom() + 0.1, y1 = (lad ? lad->bottom() : b.top()) - 0.08;
        double span = 2 * b.hw - 0.3;
        int doors = std::max(1, std::min(4, static_cast<int>(span / 0.9)));
        double dw = (span - 0.08 * (doors - 1)) / doors;
        for (int i = 0; i < doors; ++i) {
            double x = b.left() + 0.15 + i * (dw + 0.08);
            roundedRect(cr, x, y0, dw, y1 - y0, 0.04);
            fillVertical(cr, hex(0xe9edf1), hex(0x9aa2ad), y1, y0);
            ink(cr, 0.5);
            for (double y = y0 + 0.06; y < y1 - 0.02; y += 0.06) {
                cairo_move_to(cr, x + 0.02, y);
                cairo_line_to(cr, x + dw - 0.02, y);
            }
            strokeLine(cr, 0.012, hex(0x7d8693));
            roundedRect(cr, x + dw / 2 - 0.08, y0 + 0.03, 0.16, 0.04, 0.02);
            setColor(cr, hex(0x3a3e46));
            cairo_fill(cr);
        }
        if (doors > 1) {
            // a hose reel behind the last shutter's glass
            double rx = b.left() + 0.15 + (doors - 1) * (dw + 0.08) + dw / 2, ry = (y0 + y1) / 2;
            double rr = std::min(dw, y1 - y0) * 0.36;
            circle(cr, rx, ry, rr);
            setColor(cr, hex(0x2e3138));
            cairo_fill(cr);
            for (double k : {0.85, 0.65}) {
                circle(cr, rx, ry, rr * k);
                strokeLine(cr, rr * 0.14, hex(0xf2d0a0));
            }
            circle(cr, rx, ry, rr * 0.3);
            setColor(cr, hex(0xc8ccd2));
            cairo_fill(cr);
        }
    }
    if (lad) {
        const Box& b = *lad;
        cairo_rectangle(cr, b.left(), b.bottom() + 0.03, 2 * b.hw, 2 * b.hh - 0.06);
        setColor(cr, shade(look.paint, -0.45));
        cairo_fill(cr);
        for (double x = b.left() + 0.1; x < b.right() - 0.05; x += 0.16)
            cairo_rectangle(cr, x, b.bottom() + 0.03, 0.04, 2 * b.hh - 0.06);
        setColor(cr, hex(0xc8ccd2));
        cairo_fill(cr);
        for (double y : {b.bottom(), b.top() - 0.05}) {
            cairo_rectangle(cr, b.left(), y, 2 * b.hw, 0.05);
            fillVertical(cr, hex(0xf4f6f8), hex(0x9aa2ad), y + 0.05, y);
            cairo_new_path(cr);
        }
    }
}

void boxTruckPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) { truckPaint(cr, g, look, container); }
void tipperPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) { truckPaint(cr, g, look, tipper); }
void fireEnginePaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) { truckPaint(cr, g, look, fireBody); }

// One pane in the front part of the cab.
void cabGlass(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.cab = Glazing::Cab::FrontCab;
    glazing.maxPanes = 1;
    glazing.doorSeams = false;
    windows(cr, g, glazing);
}

// The tipper's cab guard: a steel lip reaching forward over the cab roof.
void tipperParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Box* c = frontCab(g);
    const Box* b = loadBox(g, c);
    if (!c || !b || b->top() < c->top() - 0.05) return;
    double x0 = b->right() - 0.1, x1 = c->left() + c->hw * 0.9, y1 = std::min(b->top(), g.extentY) - 0.01;
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 0.08, y1 - 0.09);
    cairo_line_to(cr, x0, y1 - 0.12);
    cairo_close_path(cr);
    fillVertical(cr, shade(look.accent, 0.3), shade(look.accent, -0.2), y1, y1 - 0.12);
    ink(cr, 0.6);
}

// The fire engine's red light on the cab roof.
void fireEngineParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Box* c = frontCab(g);
    if (c) beacon(cr, c->cx, roofY(g, c->top(), std::min(0.4, c->hw)), std::min(0.4, c->hw), hex(0xe8302a), hex(0xe8302a));
}

}  // namespace

const BodyStyle* truckStyle(Kind k) {
    static const BodyStyle boxTruck = plainBody(boxTruckPaint, cabGlass);
    static const BodyStyle tipperTruck = plainBody(tipperPaint, cabGlass, tipperParts);
    static const BodyStyle fireEngine = plainBody(fireEnginePaint, cabGlass, fireEngineParts);
    switch (k) {
        case Kind::Truck: return &boxTruck;
        case Kind::Dump: return &tipperTruck;
        case Kind::Fire: return &fireEngine;
        default: return nullptr;
    }
}

}  // namespace art
