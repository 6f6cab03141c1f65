// Vans and buses: the small, panel and classic vans, the police transporter, the camper and the
// school bus. A van's livery and traits (from the look table) say which of them it is.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {
namespace {

// The geometry every livery is laid out on.
struct Side {
    double top, bottom, left, right, H, len, belt;
    explicit Side(const VehicleGeometry& g)
        : top(g.top()),
          bottom(g.bottom()),
          left(g.left()),
          right(g.right()),
          H(top - bottom),
          len(right - left),
          belt(mainSlab(g).cy) {}
};

// A panel van: the sliding door's track under the roof and its seam.
void slidingDoor(cairo_t* cr, const VehicleGeometry& g) {
    const Side s(g);
    const double top = s.top, bottom = s.bottom, left = s.left, right = s.right, H = s.H, len = s.len;
    const Box* cab = cabinBox(g);
    // a panel van: the sliding door's track under the roof and its seam
    double ty = (cab ? cab->top() : top) - 0.12;
    double x0 = left + len * 0.18, x1 = (cab ? cab->right() - std::min(0.8, cab->hw) : right - len * 0.35) - 0.08;
    cairo_move_to(cr, x0, ty);
    cairo_line_to(cr, x1, ty);
    strokeLine(cr, 0.03, withAlpha(pal::outline, 0.5));
    cairo_move_to(cr, x1, ty);
    cairo_line_to(cr, x1, bottom + H * 0.25);
    strokeLine(cr, kInk * 0.45, withAlpha(pal::outline, 0.55));
}

void vanPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Side s(g);
    const double top = s.top, bottom = s.bottom, left = s.left, right = s.right, H = s.H, len = s.len, belt = s.belt;
    if (look.has(kClosedLoad)) slidingDoor(cr, g);
    switch (look.livery) {
        case Livery::PostBand: {
            // a blue band with a horn roundel
            stripe(cr, left, right, belt, std::min(0.14, H * 0.12), look.accent);
            double cx = (left + right) / 2 - len * 0.1, r = std::min(0.16, H * 0.13);
            circle(cr, cx, belt, r);
            setColor(cr, look.paint);
            cairo_fill_preserve(cr);
            ink(cr, 0.4);
            cairo_move_to(cr, cx - r * 0.55, belt + r * 0.1);
            cairo_curve_to(cr, cx - r * 0.2, belt + r * 0.1, cx + r * 0.2, belt + r * 0.45, cx + r * 0.6, belt + r * 0.45);
            cairo_line_to(cr, cx + r * 0.6, belt - r * 0.45);
            cairo_curve_to(cr, cx + r * 0.2, belt - r * 0.45, cx - r * 0.2, belt - r * 0.1, cx - r * 0.55, belt - r * 0.1);
            cairo_close_path(cr);
            setColor(cr, look.accent);
            cairo_fill(cr);
            break;
        }
        case Livery::Parcel: {
            // a parcel on the side: a brown box tied with tape
            double cx = left + len * 0.32, cy = bottom + H * 0.52, s2 = std::min(0.5, H * 0.36);
            roundedRect(cr, cx - s2 * 0.6, cy - s2 * 0.45, s2 * 1.2, s2 * 0.9, 0.03);
            fillLit(cr, hex(0xc8925a), cx - s2, cy + s2, cx + s2, cy - s2, 0.25);
            ink(cr, 0.5);
            cairo_rectangle(cr, cx - s2 * 0.08, cy - s2 * 0.45, s2 * 0.16, s2 * 0.9);
            setColor(cr, hex(0xf2e2b0));
            cairo_fill(cr);
            stripe(cr, left, right, bottom + H * 0.3, std::min(0.08, H * 0.07), look.accent);
            break;
        }
        case Livery::PoliceCheck: {
            // a two-row check band in blue and white
            double h = std::min(0.2, H * 0.16), sq = h / 2, by = bottom + H * 0.4;
            int i = 0;
            for (double x = left; x < right; x += sq * 1.4, ++i)
                for (int row = 0; row < 2; ++row) {
                    cairo_rectangle(cr, x, by - h / 2 + row * sq, sq * 1.4, sq);
                    setColor(cr, (i + row) % 2 ? hex(0x2f6fe8) : hex(0xf8f8f8));
                    cairo_fill(cr);
                }
            break;
        }
        case Livery::TwoTone: {
            // two-tone: a white upper half over the colour, parted by a chrome line
            const double part = bottom + H * 0.5;
            cairo_rectangle(cr, left - 1, part, len + 2, top - part + 1);
            fillVertical(cr, hex(0xfbfbf6), hex(0xdcdcd2), top, part);
            cairo_new_path(cr);
            stripe(cr, left, right, part, std::min(0.04, H * 0.04), hex(0xc8ccd2));
            // a round badge on the nose
            circle(cr, right - 0.14, belt + H * 0.2, std::min(0.09, H * 0.08));
            setColor(cr, hex(0xdfe4ea));
            cairo_fill_preserve(cr);
            ink(cr, 0.4);
            break;
        }
        default: stripe(cr, left, right, belt - H * 0.05, std::min(0.08, H * 0.08), look.accent); break;
    }
}

void vanWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    Glazing glazing;
    glazing.cabOnly = look.has(kClosedLoad);
    windows(cr, g, glazing);
}

void vanParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Box* cab = cabinBox(g);
    if (look.has(kBlueBeacon) && cab)
        beacon(cr, cab->cx, roofY(g, cab->top(), std::min(0.5, cab->hw)), std::min(0.5, cab->hw), hex(0x2f6fe8),
               hex(0x2f6fe8));
}

void camperPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Side s(g);
    stripe(cr, s.left, s.right, s.belt, std::min(0.12, s.H * 0.1), look.accent);
    stripe(cr, s.left, s.right, s.belt - 0.12, std::min(0.05, s.H * 0.05), shade(look.accent, 0.3));
}

void camperWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.cab = Glazing::Cab::LongBody;
    glazing.rake = false;
    windows(cr, g, glazing);
}

void busPaint(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    const Side s(g);
    stripe(cr, s.left, s.right, s.belt - s.H * 0.08, std::min(0.05, s.H * 0.05), hex(0x1e1e1e));
    stripe(cr, s.left, s.right, s.belt - s.H * 0.18, std::min(0.05, s.H * 0.05), hex(0x1e1e1e));
}

// A row of flat side windows down the whole body.
void busWindows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook&) {
    Glazing glazing;
    glazing.cab = Glazing::Cab::LongBody;
    glazing.maxPanes = 8;
    glazing.rake = false;
    glazing.doorSeams = false;
    windows(cr, g, glazing);
}

// The bus driver sits right at the front.
Rider busRider(const VehicleGeometry& g) {
    const Box* cab = cabinBox(g);
    return seatedIn(g, cab, cab ? cab->right() - 0.45 : g.massX);
}

}  // namespace

const BodyStyle* vanStyle(Kind k) {
    static const BodyStyle van = plainBody(vanPaint, vanWindows, vanParts);
    static const BodyStyle camper = plainBody(camperPaint, camperWindows);
    static const BodyStyle bus = [] {
        BodyStyle s = plainBody(busPaint, busWindows);
        s.bumpers = Bumpers::Chrome;
        s.rider = busRider;
        return s;
    }();
    switch (k) {
        case Kind::Van: return &van;
        case Kind::Camper: return &camper;
        case Kind::Bus: return &bus;
        default: return nullptr;
    }
}

}  // namespace art
