// The two images of every vehicle: its body ("car_body_N.png", as the race shows it) and its
// selection photo ("car_N.png": the vehicle on its wheels with its driver, on a small card).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "VehiclesDraw.h"

namespace art {
namespace {

// --- the driver in the photos ------------------------------------------------------------

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Rgb& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeTube(cr, w + kInk * 1.2, w, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void helmetAt(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, -1);  // the helmet is drawn the image way up
    drawHelmet(cr, 0, 0, r, r / 53.0);
    cairo_restore(cr);
}

const Rgb kSuit = hex(0x2f4f8a);

// A driver sitting inside: shoulders, an arm to the steering wheel, the helmet.
void seatedDriver(cairo_t* cr, const Rider& rd) {
    const double r = rd.r;
    roundedRect(cr, rd.x - r * 1.1, rd.y - r * 3.4, r * 2.1, r * 2.7, r * 0.8);
    fillLit(cr, kSuit, rd.x - r, rd.y - r, rd.x + r, rd.y - r * 3, 0.3);
    ink(cr, 0.6);
    limb(cr, rd.x, rd.y - r * 1.5, rd.x + r * 2.2, rd.y - r * 1.9, r * 0.5, shade(kSuit, -0.1));
    cairo_save(cr);
    cairo_translate(cr, rd.x + r * 2.5, rd.y - r * 1.7);
    cairo_scale(cr, 0.35, 1);
    circle(cr, 0, 0, r * 1.1);
    cairo_restore(cr);
    strokeLine(cr, r * 0.25, hex(0x22242a));
    helmetAt(cr, rd.x, rd.y, r);
}

// A rider astride: leg down to the footrest, body leaning to the handlebar, the helmet.
void astrideRider(cairo_t* cr, const VehicleGeometry& g, const Rider& rd) {
    const double hipX = rd.x - 0.3, hipY = rd.y - 0.62;
    const double shX = hipX + 0.2, shY = hipY + 0.4;
    const double gripX = std::min(g.right() - 0.15, g.frontX - 0.2), gripY = g.top() + 0.1;
    const double kneeX = hipX + 0.32, kneeY = hipY + 0.02;
    const double footX = hipX + 0.22, footY = g.bottom() + (g.top() - g.bottom()) * 0.2;
    limb(cr, hipX, hipY, kneeX, kneeY, 0.15, shade(kSuit, -0.2));
    limb(cr, kneeX, kneeY, footX, footY, 0.12, shade(kSuit, -0.2));
    roundedRect(cr, footX - 0.05, footY - 0.06, 0.17, 0.08, 0.03);
    setColor(cr, hex(0x22242a));
    cairo_fill(cr);
    limb(cr, hipX, hipY, shX, shY, 0.22, kSuit);
    limb(cr, shX, shY, gripX, gripY, 0.08, shade(kSuit, 0.1));
    helmetAt(cr, shX + 0.1, shY + 0.2, rd.r);
}

// --- the images --------------------------------------------------------------------------

void bodyImage(cairo_t* cr, int w, int h, int id) {
    VehicleGeometry g = vehicleGeometry(id);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, g.pxPerMetre, -g.pxPerMetre);
    drawVehicleBody(cr, g);
}

// Selection photo: the vehicle with its wheels on a small sky-and-ground card, and the plate
// for its number.
void photoImage(cairo_t* cr, int w, int h, int id) {
    VehicleGeometry g = vehicleGeometry(id);
    const double m = 14, r = 48;
    roundedRect(cr, m + 4, m + 8, w - 2 * m, h - 2 * m, r);
    numberPlateShadow(cr);  // one shadow for card and plate
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillVertical(cr, hex(0xbfe6fa), hex(0xf2fbff), m, h * 0.7);
    cairo_save(cr);
    cairo_clip(cr);
    // far hills and the ground strip
    cairo_move_to(cr, 0, h * 0.68);
    for (int i = 0; i <= 16; ++i) cairo_line_to(cr, w * i / 16.0, h * 0.62 - std::sin(i * 0.9) * h * 0.05);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColor(cr, hex(0xa8d89a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.74, w, h * 0.3);
    fillVertical(cr, hex(0x6db44a), hex(0x4a8a34), h * 0.74, h);
    cairo_new_path(cr);

    // Fit body and wheels into the card, standing on the ground line.
    double x0 = std::min(g.left(), std::min(g.rearX - g.rearR, g.frontX - g.frontR));
    double x1 = std::max(g.right(), std::max(g.rearX + g.rearR, g.frontX + g.frontR));
    double y0 = std::min(g.bottom(), std::min(g.rearY - g.rearR, g.frontY - g.frontR));
    const BodyStyle& style = bodyStyle(vehicleLook(id).kind);
    const Rider rider = style.rider(g);
    double y1 = std::max({g.top(), g.rearY, g.frontY, rider.y + rider.r});
    double k = std::min((w - 2 * m - 120) / (x1 - x0), (h * 0.74 - m - 50) / (y1 - y0));
    double groundY = h * 0.8;
    cairo_translate(cr, w / 2.0 - k * (x0 + x1) / 2, groundY);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, 0, -y0);
    // shadow on the ground
    ellipse(cr, (x0 + x1) / 2, y0, (x1 - x0) * 0.55, 0.12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    // a bike hangs its wheels on a fork and a swingarm; everything else on struts
    if (style.twoWheels) {
        double forkTopX = g.right() - (g.right() - g.left()) * 0.15, forkTopY = g.top() - 0.05;
        double armX = g.massX, armY = g.bottom() + (g.top() - g.bottom()) * 0.25;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, forkTopX, forkTopY);
            cairo_line_to(cr, g.frontX, g.frontY);
            cairo_move_to(cr, armX, armY);
            cairo_line_to(cr, g.rearX, g.rearY);
            strokeLine(cr, pass ? 0.07 : 0.14, pass ? hex(0xc8d0da) : pal::outline);
        }
    }
    for (bool front : {true, false}) {
        if (style.twoWheels) break;
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY;
        double bodyY = g.bottom() + 0.1;
        for (const Box& b : g.boxes)
            if (wx >= b.left() && wx <= b.right()) bodyY = std::min(bodyY, b.bottom() + 0.1);
        if (bodyY <= wy) continue;
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx, bodyY);
        strokeLine(cr, 0.16, pal::outline);
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx, bodyY);
        strokeLine(cr, 0.08, hex(0x6a717c));
        // the coil
        for (double y = wy + (bodyY - wy) * 0.35; y < bodyY - 0.04; y += 0.07) {
            cairo_move_to(cr, wx - 0.1, y);
            cairo_line_to(cr, wx + 0.1, y + 0.035);
        }
        strokeLine(cr, 0.035, hex(0xe5402a));
    }
    // a dark cabin behind the glass
    cairo_new_path(cr);
    silhouette(cr, g);
    setColor(cr, hex(0x26303c));
    cairo_fill(cr);
    if (!rider.astride) seatedDriver(cr, rider);
    // the body composited as one layer: its tinted glass and wheel wells let the driver and
    // the wheels behind them show, as they do in the race
    auto body = [&]() {
        cairo_push_group(cr);
        drawVehicleBody(cr, g);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    auto wheel = [&](bool front) {
        cairo_save(cr);
        cairo_translate(cr, front ? g.frontX : g.rearX, front ? g.frontY : g.rearY);
        drawWheel(cr, front ? g.frontTyre : g.rearTyre, front ? g.frontR : g.rearR);
        cairo_restore(cr);
    };
    int order = static_cast<int>(g.body.drawOrder);
    if (order == 0) {
        body();
        wheel(true);
        wheel(false);
    } else if (order == 2) {
        wheel(true);
        body();
        wheel(false);
    } else if (order == 3) {
        wheel(false);
        body();
        wheel(true);
    } else {
        wheel(true);
        wheel(false);
        body();
    }
    if (rider.astride) astrideRider(cr, g, rider);
    cairo_restore(cr);
    cardFrame(cr, w, h, m, r, pal::white);
    numberPlate(cr, w, h, m, r);
}

}  // namespace

void addVehicleImages(Catalogue& out) {
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        VehicleGeometry g = vehicleGeometry(id);
        out.push_back({vehicles::bodyImage(id), g.pixelsWide, g.pixelsHigh,
                       [id](cairo_t* cr, int w, int h) { bodyImage(cr, w, h, id); }});
        // 512 x 256 points: the cost line sits at (256, 30) in a 512-point box. The number
        // plate is placed in pixels of this size.
        out.push_back({vehicles::photoImage(id), 1024, 512,
                       [id](cairo_t* cr, int w, int h) { photoImage(cr, w, h, id); }});
    }
}

std::string vehicleImageCaption(const std::string& file) {
    int id = 0;
    char rest[8] = {};
    if (std::sscanf(file.c_str(), "car_body_%d%7s", &id, rest) != 2 &&
        std::sscanf(file.c_str(), "car_%d%7s", &id, rest) != 2)
        return "";
    if (std::string(rest) != ".png" || id < 1 || id > VehicleTable::kVehicleCount) return "";
    return vehicleLook(id).name;
}

}  // namespace art
