// Vehicle bodies ("car_body_N.png"): the drawing pipeline every vehicle goes through, and the
// shapes and parts the families share. A body image is the chassis, hull and ballast boxes of
// that vehicle at 24 points per metre, centred on the chassis origin, drawn at 2 / bodyScale
// pixels per point. What differs by kind comes from the kind's family file (its BodyStyle).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "VehiclesDraw.h"

namespace art {

// Strokes the current path, with k scaling the shared line width. Small parts pass a k below 1 so
// their edges stay finer than the outer edge of the body.
void ink(cairo_t* cr, double k) { strokeLine(cr, kInk * k, pal::outline); }

const BodyStyle& bodyStyle(Kind k) {
    // The first family that returns a style wins. A kind that none of them knows ends the program,
    // so callers can use the reference without a check.
    for (const BodyStyle* (*family)(Kind) : {carStyle, vanStyle, truckStyle, bikeStyle, machineStyle, specialStyle})
        if (const BodyStyle* s = family(k)) return *s;
    std::fprintf(stderr, "assetgen: vehicle kind %d has no family\n", static_cast<int>(k));
    std::abort();
}

BodyStyle plainBody(DrawFn paint, DrawFn windows, DrawFn parts) {
    BodyStyle s;
    s.paint = paint;
    s.windows = windows;
    s.parts = parts;
    return s;
}

// --- where things are on a body ----------------------------------------------------------

const Box& mainSlab(const VehicleGeometry& g) {
    // Picks the largest side area, with the half height capped at 0.4 so a tall cab doesn't beat a
    // long low chassis: 4 m by 0.5 m scores 1.0, while a cab 2.4 m by 1.4 m scores 0.96 instead of
    // 1.68. Needs at least one box.
    const Box* best = &g.boxes[0];
    for (const Box& b : g.boxes)
        if (2 * b.hw * std::min(b.hh, 0.4) > 2 * best->hw * std::min(best->hh, 0.4)) best = &b;
    return *best;
}

const Box* cabinBox(const VehicleGeometry& g) {
    double len = g.right() - g.left();
    // Highest box that isn't nearly as long as the vehicle and isn't too thin. The small margin
    // makes boxes of equal height resolve to the earlier one in the list.
    auto highest = [&](double minHalfHeight) {
        const Box* best = nullptr;
        for (const Box& b : g.boxes) {
            if (2 * b.hw > len * 0.9 || b.hh < minHalfHeight) continue;
            if (!best || b.top() > best->top() + 1e-6) best = &b;
        }
        return best;
    };
    const Box* tall = highest(0.18);
    // Something stands above the tall box. If it is a thin plate lying over it, the tall box is
    // still the cab and the plate its roof: with a cab top at 1.3 and a plate from 1.4 to 1.5, the
    // cab is returned, though it ends 0.2 below the body's top.
    if (tall && tall->top() < g.top() - 0.05) {
        for (const Box& b : g.boxes)
            if (b.hh < 0.18 && b.bottom() >= tall->top() - 0.05 && b.left() < tall->right() && b.right() > tall->left())
                return tall;
    }
    // Second try with flatter boxes, accepted only if the box reaches the top of the body. Null
    // means there is no distinct cabin, and callers have to handle that.
    const Box* best = highest(0.08);
    if (!best || best->top() < g.top() - 0.05) return nullptr;
    return best;
}

const Box* guardBox(const VehicleGeometry& g) {
    const Box* best = nullptr;
    // The bottom edge must be level with the chassis top or above it, give or take 0.05 m, so
    // hulls that begin lower down the chassis side don't count. Null when nothing qualifies.
    for (const Box& b : g.boxes)
        if (b.hw >= 0.3 && b.bottom() >= g.boxes[0].top() - 0.05 && (!best || b.top() > best->top())) best = &b;
    return best;
}

const Box* roofBox(const VehicleGeometry& g, const Box* cab) {
    if (!cab) return nullptr;
    // Same plate test as in cabinBox, so a cab accepted there because of its roof gets that roof
    // back here.
    for (const Box& b : g.boxes)
        if (&b != cab && b.hh < 0.18 && b.bottom() >= cab->top() - 0.05 && b.left() < cab->right() &&
            b.right() > cab->left())
            return &b;
    return nullptr;
}

const Box* frontCab(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes) {
        // A front cab must reach within 0.8 m of the nose, be at least 0.24 m high and take up no
        // more than three quarters of the length; the highest such box wins.
        if (b.right() < g.right() - 0.8 || b.hh < 0.12 || 2 * b.hw > (g.right() - g.left()) * 0.75) continue;
        if (!best || b.top() > best->top()) best = &b;
    }
    return best;
}

double bodyBottomAt(const VehicleGeometry& g, double x) {
    // The huge start value marks that no box covers x; the lowest edge of the whole body is used
    // then, so callers get a usable height even in a gap between boxes.
    double y = 1e9;
    for (const Box& b : g.boxes)
        if (x >= b.left() && x <= b.right()) y = std::min(y, b.bottom());
    return y < 1e8 ? y : g.bottom();
}

double bodyTopAt(const VehicleGeometry& g, double x) {
    double y = -1e9;
    for (const Box& b : g.boxes)
        if (x >= b.left() && x <= b.right()) y = std::max(y, b.top());
    return y > -1e8 ? y : g.top();
}

// Negative when the body's top is within 0.03 m of the extent, so a part that stands on the roof
// must check its height before drawing.
double roomAbove(const VehicleGeometry& g) { return g.extentY - g.top() - 0.03; }

double roofY(const VehicleGeometry& g, double y, double w) { return std::min(y, g.extentY - w * 0.28 * 0.75); }

// --- shared parts ------------------------------------------------------------------------

void lamp(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    circle(cr, x, y, r);
    fillBall(cr, c, x, y, r, 0.4);
    ink(cr, 0.6);
}

void stripe(cairo_t* cr, double x0, double x1, double y, double h, const Rgb& c) {
    cairo_rectangle(cr, x0, y - h / 2, x1 - x0, h);
    setColor(cr, c);
    cairo_fill(cr);
}

void star5(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Flips y because body units run upwards. Cairo keeps path points already transformed, so the
    // flip can be undone before the fill and the star stays as placed.
    cairo_scale(cr, 1, -1);
    star(cr, 0, 0, r, r * 0.42, 5);
    cairo_restore(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void grille(cairo_t* cr, double x, double y0, double y1, double w) {
    roundedRect(cr, x - w, y0, w, y1 - y0, 0.03);
    setColor(cr, hex(0x2d3038));
    cairo_fill_preserve(cr);
    ink(cr, 0.5);
    // Bars every 0.07 m, stopping short of the top edge: an opening 0.3 m high gets four, at 0.05,
    // 0.12, 0.19 and 0.26.
    for (double y = y0 + 0.05; y < y1 - 0.02; y += 0.07) {
        cairo_move_to(cr, x - w + 0.02, y);
        cairo_line_to(cr, x - 0.02, y);
    }
    strokeLine(cr, 0.02, hex(0x8a929e));
}

void beacon(cairo_t* cr, double x, double y, double w, const Rgb& left, const Rgb& right) {
    double h = w * 0.28;
    y -= h * 0.45;  // sunk into the roof so it stays inside the picture
    roundedRect(cr, x - w / 2, y, w, h * 0.5, h * 0.2);
    setColor(cr, hex(0x3a3e46));
    cairo_fill_preserve(cr);
    ink(cr, 0.5);
    for (int i = 0; i < 2; ++i) {
        double cx = x - w / 4 + i * w / 2;
        roundedRect(cr, cx - w * 0.22, y + h * 0.4, w * 0.44, h * 0.75, h * 0.3);
        fillVertical(cr, shade(i ? right : left, 0.4), i ? right : left, y + h * 1.15, y + h * 0.4);
        ink(cr, 0.5);
    }
}

void glassPane(cairo_t* cr, double x0, double y0, double x1, double y1, double slantFront, double slantRear) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + slantRear, y1);
    cairo_line_to(cr, x1 - slantFront, y1);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x0, y0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y1, x1, y0);
    // tinted, not opaque: the driver's head (drawn behind the body) shows through
    cairo_pattern_add_color_stop_rgba(p, 0, 0.80, 0.93, 0.99, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.30, 0.52, 0.72, 0.54);
    // SOURCE replaces the body paint with the translucent tint instead of blending over it, which
    // is what opens the pane to the driver behind. OVER has to be set again before the outline and
    // glint, or they would replace pixels too.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(p);
    ink(cr, 0.7);
    // glint
    double w = x1 - x0, h = y1 - y0;
    cairo_move_to(cr, x0 + w * 0.18, y0 + h * 0.15);
    cairo_line_to(cr, x0 + w * 0.18 + h * 0.5, y1 - h * 0.12);
    cairo_set_line_width(cr, std::min(0.05, w * 0.08));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
}

void openCage(cairo_t* cr, const Box& b, const VehicleLook& look, double post) {
    // The opening leaves a post's width at both sides and the top, and a sill below. With hh = 0.5
    // and post = 0.08 the sill is 0.12 and the opening 0.8 high.
    const double sill = std::min(0.12, b.hh * 0.4);
    cairo_rectangle(cr, b.left() + post, b.bottom() + sill, 2 * b.hw - 2 * post, 2 * b.hh - sill - post);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.12, 0.14, 0.17, 0.56);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    ink(cr, 0.8);
    // a diagonal brace across the rear half
    cairo_move_to(cr, b.left() + post, b.bottom() + sill);
    cairo_line_to(cr, b.left() + b.hw * 0.7, b.top() - post);
    strokeTube(cr, post * 0.8, post * 0.45, shade(look.paint, -0.1));
}

void racingStripes(cairo_t* cr, const VehicleGeometry& g) {
    const double H = g.top() - g.bottom(), belt = mainSlab(g).cy;
    stripe(cr, g.left(), g.right(), belt + H * 0.05, std::min(0.07, H * 0.1), pal::white);
    stripe(cr, g.left(), g.right(), belt - H * 0.08, std::min(0.04, H * 0.06), pal::white);
}

void beltLine(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double H = g.top() - g.bottom();
    stripe(cr, g.left(), g.right(), mainSlab(g).cy + H * 0.05, std::min(0.04, H * 0.05), shade(look.paint, 0.35));
}

namespace {

// A row of windows over [x0, x1] x [y0, y1], the front one raked like a windscreen.
void windowRow(cairo_t* cr, double x0, double x1, double y0, double y1, int maxPanes, bool rake) {
    if (x1 - x0 < 0.15 || y1 - y0 < 0.08) return;
    // About one pane per half metre, within 1 and maxPanes: 1.7 m gives three panes of 0.51 m with
    // 0.08 m gaps.
    int panes = std::max(1, std::min(maxPanes, static_cast<int>((x1 - x0) / 0.5)));
    double gapW = 0.08, paneW = (x1 - x0 - gapW * (panes - 1)) / panes;
    double h = y1 - y0;
    for (int i = 0; i < panes; ++i) {
        double px = x0 + i * (paneW + gapW);
        // Panes run from rear to front, so the last index is the windscreen. A single pane is both
        // ends at once; its two slants take at most 65% of the width, so its top edge can't cross
        // over.
        bool first = i == panes - 1, last = i == 0;
        glassPane(cr, px, y0, px + paneW, y1, rake && first ? std::min(paneW * 0.4, h * 0.6) : 0,
                  rake && last ? std::min(paneW * 0.25, h * 0.3) : 0);
    }
}

}  // namespace

void windows(cairo_t* cr, const VehicleGeometry& g, const Glazing& glazing) {
    const bool cabForward = glazing.cab == Glazing::Cab::FrontCab;
    const Box* cab = cabForward ? frontCab(g) : cabinBox(g);
    if (glazing.cab == Glazing::Cab::LongBody) {
        // Goes by height first, then by length among boxes of about the same height. Unlike
        // cabinBox it has no length limit, so a body that fills the whole vehicle can carry the
        // windows.
        for (const Box& b : g.boxes)
            if (b.hh >= 0.15 && (!cab || b.top() > cab->top() + 0.02 || (b.top() > cab->top() - 0.02 && b.hw > cab->hw)))
                cab = &b;
    }
    double top = g.top(), bottom = g.bottom();
    double x0, x1, y0, y1;
    if (cab) {
        // A front cab keeps the rear 30% of its length solid; other cabs get just a narrow pillar.
        x0 = cab->left() + (cabForward ? cab->hw * 0.6 : std::min(0.14, cab->hw * 0.15));
        x1 = cab->right() - std::min(0.14, cab->hw * 0.15);
        y1 = cab->top() - std::min(0.08, cab->hh * 0.2);
        // Glass is at most 0.48 m high and stays out of the lowest 15% of the cab: for a cab from
        // 0.4 to 1.2 it runs from 0.64 to 1.12.
        y0 = std::max(cab->bottom() + cab->hh * 0.3, y1 - 0.48);
    } else {
        double len = g.right() - g.left();
        x0 = g.left() + len * 0.3;
        x1 = g.right() - len * 0.25;
        y1 = top - (top - bottom) * 0.1;
        y0 = top - (top - bottom) * 0.5;
    }
    // Moves the rear edge forward so that the glass covers at most the front half of the box, and
    // no more than 0.8 m.
    if (glazing.cabOnly && cab) x0 = std::max(x0, x1 - std::min(0.8, cab->hw));
    windowRow(cr, x0, x1, y0, y1, glazing.maxPanes, glazing.rake);
    // door seams under the windows
    if (glazing.doorSeams && cab && (x1 - x0) > 0.5) {
        double mid = (x0 + x1) / 2;
        for (double x : {mid, x0 + 0.04}) {
            cairo_move_to(cr, x, y0 - 0.02);
            cairo_line_to(cr, x, bottom + (top - bottom) * 0.25);
        }
        strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.55));
        // door handle
        roundedRect(cr, mid + 0.06, y0 - 0.1, 0.14, 0.04, 0.02);
        setColor(cr, withAlpha(pal::outline, 0.7));
        cairo_fill(cr);
    }
}

void cabinGlass(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) { windows(cr, g, Glazing{}); }

// --- the driver ----------------------------------------------------------------------------

bool raceSeat(const VehicleGeometry& g, const Box* cab, Rider* out) {
    VehicleTable::DriverSeat seat{};
    // A negative scale means the default size, while one from 0 up to 0.05 counts as no seat. On
    // false, out is left untouched and the caller places the driver itself.
    if (!VehicleTable::driverSeat(g.id, &seat) || !(seat.scale < 0 || seat.scale >= 0.05)) return false;
    Rider& rd = *out;
    double scale = seat.scale < 0 ? 0.14 : seat.scale;
    rd.x = seat.x;
    rd.y = seat.y;
    // Pixels to metres at 48 pixels per metre: the default 0.14 gives a radius of about 0.155 m,
    // close to the 0.16 used for drivers without a table seat.
    rd.r = 53.0 * scale / (kPixelsPerPoint * kPointsPerMetre);  // the head image's circle
    // A head that is already near the roof, or outside the cab, stays where the table puts it. One
    // sitting too low inside the cab is moved up to window height.
    if (!cab || rd.y + rd.r > cab->top() - 0.3 || rd.x < cab->left() || rd.x > cab->right()) return true;
    // Keeps more space ahead of the head than behind it. In a cab too short for both limits the
    // rear one wins, as max is applied last.
    rd.x = std::max(cab->left() + rd.r * 1.5, std::min(cab->right() - rd.r * 4, rd.x));
    // Low cabs put the head at the middle of the box, so it can't drop below that.
    rd.y = cab->top() - std::min(0.33, cab->hh);
    return true;
}

Rider seatedIn(const VehicleGeometry& g, const Box* cab, double x) {
    Rider rd;
    if (raceSeat(g, cab, &rd)) return rd;
    rd.r = 0.16;
    rd.x = x;
    rd.y = (cab ? cab->top() : g.top()) - 0.33;
    return rd;
}

Rider cabinRider(const VehicleGeometry& g) {
    const Box* cab = cabinBox(g);
    return seatedIn(g, cab, cab ? cab->cx - cab->hw * 0.1 : g.massX);
}

const Box* saddleBox(const VehicleGeometry& g) {
    const Box* saddle = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw > 0.25 && (!saddle || b.top() > saddle->top())) saddle = &b;
    return saddle;
}

Rider astride(double hipX, double hipY) {
    Rider rd;
    rd.r = 0.16;
    rd.astride = true;
    // The rider leans forward: the head is 0.3 m ahead of the hips and 0.62 m above them.
    rd.x = hipX + 0.3;
    rd.y = hipY + 0.62;
    return rd;
}

// --- the pipeline --------------------------------------------------------------------------

void silhouette(cairo_t* cr, const VehicleGeometry& g) {
    const BodyStyle& style = bodyStyle(vehicleLook(g.id).kind);
    // Only adds to the current path; the caller strokes, fills and clips it. The shapes overlap on
    // purpose and need the winding fill rule to merge into one.
    if (style.outline) style.outline(cr, g);
    for (const Box& b : g.boxes) {
        double r = std::min(0.07, std::min(b.hw, b.hh) * 0.45);
        roundedRect(cr, b.left(), b.bottom(), 2 * b.hw, 2 * b.hh, r);
    }
    // fillers join boxes stacked above one another, so the outline reads as one vehicle
    // instead of loose bricks
    for (size_t i = 0; i < g.boxes.size() && !style.openSides; ++i)
        for (size_t j = 0; j < g.boxes.size(); ++j) {
            if (i == j) continue;
            const Box& lo = g.boxes[i];
            const Box& hi = g.boxes[j];
            double x0 = std::max(lo.left(), hi.left()), x1 = std::min(lo.right(), hi.right());
            double gap = hi.bottom() - lo.top();
            // Bridges gaps of up to 0.6 m where the boxes overlap by at least 0.15 m sideways.
            // With the lower top at 0.5 and the upper bottom at 0.8, the filler runs from 0.48 to
            // 0.82, biting into both so no seam shows.
            if (x1 - x0 < 0.15 || gap <= 0 || gap > 0.6) continue;
            cairo_rectangle(cr, x0 + 0.02, lo.top() - 0.02, x1 - x0 - 0.04, gap + 0.04);
        }
    // and boxes side by side with a narrow slot between them
    for (size_t i = 0; i < g.boxes.size(); ++i)
        for (size_t j = 0; j < g.boxes.size(); ++j) {
            const Box& a = g.boxes[i];
            const Box& b = g.boxes[j];
            double y0 = std::max(a.bottom(), b.bottom()), y1 = std::min(a.top(), b.top());
            double gap = b.left() - a.right();
            if (i == j || y1 - y0 < 0.15 || gap <= 0 || gap > 0.6) continue;
            cairo_rectangle(cr, a.right() - 0.02, y0 + 0.02, gap + 0.04, y1 - y0 - 0.04);
        }
}

namespace {

// Wheel wells: a dark arch in the lower edge of the body over each wheel, rimmed by a fender
// lip. The well is only half dark so a tyre that reaches up into it still shows through.
void wheelArches(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look, bool flared) {
    for (bool front : {true, false}) {
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY, r = front ? g.frontR : g.rearR;
        // A wheel centred beyond the body, or within 0.1 m of its end, gets no arch.
        if (wx < g.left() + 0.1 || wx > g.right() - 0.1) continue;
        double by = bodyBottomAt(g, wx), ty = bodyTopAt(g, wx);
        double R = r + 0.07;
        // as deep as the tyre reaches into the body, at least a shallow well, never more than
        // half way up the side
        double rise = std::min({std::max(wy + R - by, std::min(0.2, R * 0.4)), (ty - by) * 0.5, R * 0.9});
        // When the tyre's reach decides the depth, this puts the arch exactly around the wheel
        // centre: with r = 0.3, wy = -0.35 and by = -0.2, R is 0.37, rise 0.22 and cy -0.35. The
        // other limits shift the circle up or down.
        double cy = by + rise - R;
        if (rise < 0.04) continue;
        circle(cr, wx, cy, R);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.07, 0.08, 0.1, 0.62);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        if (flared) {
            strokeKept(cr, 0.13, hex(0x2b2d33));
            strokeLine(cr, 0.025, hex(0x55585f));
        } else {
            strokeLine(cr, 0.05, shade(look.paint, -0.45));
        }
    }
}

// Bumpers at both ends of the lowest slab.
void bumpers(cairo_t* cr, const VehicleGeometry& g, bool chrome) {
    const double H = g.top() - g.bottom();
    const double h = std::min(0.13, H * 0.2);
    const double y = g.bottom() + std::min(0.06, H * 0.1);
    const Rgb c = chrome ? hex(0xd8dde4) : hex(0x2e3138);
    // Both bumpers lie inside the body's length, and the clip rounds them off with the outline.
    for (double x : {g.right() - 0.16, g.left()}) {
        roundedRect(cr, x, y, 0.16, h, 0.04);
        fillVertical(cr, shade(c, 0.25), shade(c, -0.2), y + h, y);
        ink(cr, 0.45);
    }
}

}  // namespace

void drawVehicleBody(cairo_t* cr, const VehicleGeometry& g) {
    const VehicleLook& look = vehicleLook(g.id);
    const BodyStyle& style = bodyStyle(look.kind);
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right();
    cairo_save(cr);
    // Overlapping boxes and fillers must count as one solid shape; the even-odd rule would leave
    // holes where two of them cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // outline first, fat, then the fill over it: only the outer edge of the union stays dark
    cairo_new_path(cr);
    silhouette(cr, g);
    strokeKept(cr, kInk * 2, pal::outline);
    cairo_pattern_t* p = cairo_pattern_create_linear(left, top, left + (right - left) * 0.6, bottom);
    Rgb hi = shade(look.paint, 0.3), lo = shade(look.paint, -0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, look.paint.r, look.paint.g, look.paint.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // The path is kept because the clip below is made from it. That clip holds for everything up
    // to the matching restore.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);

    // lower skirt in the accent colour and a dark line above it
    double skirt = bottom + (top - bottom) * 0.2;
    if (style.skirt) {
        cairo_rectangle(cr, left - 1, bottom - 1, right - left + 2, skirt - bottom + 1);
        setColor(cr, shade(look.accent, -0.1));
        cairo_fill(cr);
        cairo_rectangle(cr, left - 1, skirt - 0.015, right - left + 2, 0.03);
        setColor(cr, shade(look.paint, -0.5));
        cairo_fill(cr);
    }
    // Paint goes before glass and arches: those two replace what is under them with translucent
    // colour, and paint laid on later would close the openings again.
    if (style.paint) style.paint(cr, g, look);
    if (style.windows) style.windows(cr, g, look);
    if (style.arches != Arches::None) wheelArches(cr, g, look, style.arches == Arches::Flared);
    if (style.bumpers != Bumpers::None) bumpers(cr, g, style.bumpers == Bumpers::Chrome);
    // light from above: a sheen along every top edge
    for (const Box& b : g.boxes) {
        cairo_rectangle(cr, b.left() + 0.05, b.top() - std::min(0.07, b.hh * 0.35), 2 * b.hw - 0.1,
                        std::min(0.035, b.hh * 0.2));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
    }
    // head and tail lamps
    double lampY = skirt + (top - bottom) * 0.14;
    double lampR = std::min(0.09, (top - bottom) * 0.12);
    lamp(cr, right - lampR * 0.6, lampY, lampR, hex(0xfff2a8));
    lamp(cr, left + lampR * 0.5, lampY, lampR * 0.85, hex(0xe8302a));
    cairo_restore(cr);
    // Restoring the state doesn't bring back or clear the path, so leftovers are dropped before
    // the parts, which are drawn without the clip and may stick out of the body.
    cairo_new_path(cr);
    if (style.parts) style.parts(cr, g, look);
    cairo_restore(cr);
}

}  // namespace art
