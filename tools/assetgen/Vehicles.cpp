// Vehicle bodies ("car_body_N.png") and selection photos ("car_N.png").
// A body image is the chassis, hull and ballast boxes of that vehicle at 24 points per metre,
// centred on the chassis origin, drawn at 2 / bodyScale pixels per point.
#include "Vehicles.h"

#include <algorithm>
#include <cmath>

namespace art {

const VehicleLook& vehicleLook(int id) {
    static const VehicleLook looks[] = {
        {"JEEP", Kind::Jeep, hex(0xd8402c), hex(0x3a3a3a)},
        {"MILITARY JEEP", Kind::Jeep, hex(0x6b7a3a), hex(0x3f4a22)},
        {"SPORT CAR", Kind::Sport, hex(0xe8262a), hex(0x202020)},
        {"MINI CAR", Kind::Mini, hex(0x6fc3e8), hex(0xf4f4f4)},
        {"GREEN CAR", Kind::Car, hex(0x3fae49), hex(0xd8e8d0)},
        {"BLUE JEEP", Kind::Jeep, hex(0x2f6fd6), hex(0x2a2a2a)},
        {"ORANGE OFF-ROAD CAR", Kind::Offroad, hex(0xf08a1c), hex(0x303030)},
        {"YELLOW OFF-ROAD CAR", Kind::Offroad, hex(0xf4cc22), hex(0x303030)},
        {"PICK UP", Kind::Pickup, hex(0xa8282a), hex(0xc8ccd2)},
        {"GREEN STATION WAGON", Kind::Wagon, hex(0x2d8a5a), hex(0xc4a46a)},
        {"GREEN JEEP", Kind::Jeep, hex(0x4caa3a), hex(0x2a2a2a)},
        {"TAXI", Kind::Taxi, hex(0xf6c81e), hex(0x202020)},
        {"MILITARY BIG JEEP", Kind::Jeep, hex(0x5c6a32), hex(0x8a7a4a)},
        {"GREEN SMALL CAR", Kind::Mini, hex(0x8ccf3a), hex(0xf4f4f4)},
        {"QUAD", Kind::Quad, hex(0xd83a2a), hex(0x2a2a2a)},
        {"AMBULANCE", Kind::Ambulance, hex(0xf6f6f4), hex(0xd8262a)},
        {"SMALL TERRAIN CAR", Kind::Buggy, hex(0xf09a22), hex(0x2a2a2a)},
        {"SMALL VAN", Kind::Van, hex(0x7cc4e4), hex(0xf4f4f4)},
        {"CAMPER", Kind::Camper, hex(0xf2ead6), hex(0x9a5a2a)},
        {"RACE CAR", Kind::Race, hex(0xd8202a), hex(0xf4f4f4)},
        {"SMALL DELIVERY CAR", Kind::Van, hex(0xf4f4f0), hex(0x8a5a2a)},
        {"CROSS", Kind::Cross, hex(0xf07a1a), hex(0x2a2a2a)},
        {"TERRAIN CAR", Kind::Offroad, hex(0x22a0a0), hex(0x303030)},
        {"BIG JEEP", Kind::Jeep, hex(0x3a3e46), hex(0xe0a020)},
        {"SMALL TRUCK", Kind::Truck, hex(0x2f62c8), hex(0xd8d8d8)},
        {"POLICE CAR", Kind::Police, hex(0xf6f6f6), hex(0x1e3a8a)},
        {"MEDIUM TRUCK", Kind::Truck, hex(0xc8302a), hex(0xd8d8d8)},
        {"GOLF CART", Kind::Golf, hex(0xf6f6f2), hex(0x2f9a4a)},
        {"FORK TRUCK", Kind::Fork, hex(0xf6c21e), hex(0x303030)},
        {"FORK TRUCK SMALL", Kind::Fork, hex(0xf08a1c), hex(0x303030)},
        {"TRUCK", Kind::Truck, hex(0x2f8a4a), hex(0xd8d8d8)},
        {"SCHOOL BUS", Kind::Bus, hex(0xf6b41a), hex(0x202020)},
        {"POLICE TRANSPORTER", Kind::Van, hex(0x2a3e7a), hex(0xf4f4f4)},
        {"LIMOUSINE", Kind::Limo, hex(0x23252c), hex(0xc8ccd2)},
        {"POST CAR", Kind::Van, hex(0xf6d21e), hex(0x1e4aa0)},
        {"BIG TRACTOR", Kind::Tractor, hex(0x3a9a3a), hex(0xf6c21e)},
        {"MEDIUM TRACTOR", Kind::Tractor, hex(0xd8302a), hex(0xe8e8e8)},
        {"SMALL TRACTOR", Kind::Tractor, hex(0x2f6fd0), hex(0xf6c21e)},
        {"ROAD ROLLER", Kind::Roller, hex(0xf6c21e), hex(0x303030)},
        {"CLASSIC CAR", Kind::Classic, hex(0xe8dcc0), hex(0xb8282a)},
        {"SCOOTER", Kind::Scooter, hex(0x7ad8c0), hex(0xf4f4f4)},
        {"CLASSIC MOTORBIKE", Kind::Bike, hex(0x2a2a30), hex(0xc8ccd2)},
        {"SPORT MOTORBIKE", Kind::Bike, hex(0x2a62d8), hex(0xf4f4f4)},
        {"CLASSIC VAN", Kind::Van, hex(0x3ab4b0), hex(0xf4f4ee)},
        {"SMALL PICK UP", Kind::Pickup, hex(0xf07a22), hex(0xc8ccd2)},
        {"DUMP TRACK", Kind::Dump, hex(0xf6b41a), hex(0x6a6e76)},
        {"FIRETRUCK", Kind::Fire, hex(0xd8202a), hex(0xe8e8e8)},
        {"MONSTERTRUCK", Kind::Monster, hex(0x7a3ac8), hex(0xf6a21e)},
        {"VINTAGE CAR", Kind::Vintage, hex(0x1f5a3a), hex(0x1a1a1a)},
        {"ORANGE JEEP", Kind::Jeep, hex(0xf08a1c), hex(0x2a2a2a)},
        {"ORANGE SMALL CAR", Kind::Mini, hex(0xf7922a), hex(0xf4f4f4)},
    };
    static_assert(sizeof(looks) / sizeof(looks[0]) == VehicleTable::kVehicleCount, "one look per vehicle");
    int i = std::max(1, std::min(VehicleTable::kVehicleCount, id)) - 1;
    return looks[i];
}

double VehicleGeometry::top() const {
    double v = -1e9;
    for (const Box& b : boxes) v = std::max(v, b.top());
    return v;
}
double VehicleGeometry::bottom() const {
    double v = 1e9;
    for (const Box& b : boxes) v = std::min(v, b.bottom());
    return v;
}
double VehicleGeometry::left() const {
    double v = 1e9;
    for (const Box& b : boxes) v = std::min(v, b.left());
    return v;
}
double VehicleGeometry::right() const {
    double v = -1e9;
    for (const Box& b : boxes) v = std::max(v, b.right());
    return v;
}

VehicleGeometry vehicleGeometry(int id) {
    VehicleGeometry g;
    g.id = id;
    VehicleTable::bodyRow(id, &g.body);
    VehicleTable::suspensionEntry(id, 1, &g.tune);
    const BodySpecs& b = g.body;
    g.boxes.push_back({0, 0, b.chassisHalfWidth, b.chassisHalfHeight});
    for (int k = 0; k < 4; ++k) g.boxes.push_back({b.hullX[k], g.tune.hullY[k], b.hullHalfWidth[k], b.hullHalfHeight[k]});
    g.boxes.push_back({b.ballastX, b.ballastY, b.ballastHalfWidth, b.ballastHalfHeight});
    for (const Box& bx : g.boxes) {
        g.extentX = std::max(g.extentX, std::max(std::fabs(bx.left()), std::fabs(bx.right())));
        g.extentY = std::max(g.extentY, std::max(std::fabs(bx.bottom()), std::fabs(bx.top())));
    }
    double scale = b.bodyScale > 0 ? b.bodyScale : 0.4;
    g.pxPerMetre = kPixelsPerPoint * kPointsPerMetre / scale;
    g.pixelsWide = std::max(2, static_cast<int>(std::lround(2 * g.extentX * g.pxPerMetre)));
    g.pixelsHigh = std::max(2, static_cast<int>(std::lround(2 * g.extentY * g.pxPerMetre)));
    // Mass centre with every box's density, as the physics sees it once all five are attached.
    double densities[6] = {10, g.tune.hullDensity[0], g.tune.hullDensity[1], g.tune.hullDensity[2],
                           g.tune.hullDensity[3], b.ballastDensity};
    double m = 0, mx = 0, my = 0;
    for (int i = 0; i < 6; ++i) {
        double mass = densities[i] * 4 * g.boxes[i].hw * g.boxes[i].hh;
        m += mass;
        mx += mass * g.boxes[i].cx;
        my += mass * g.boxes[i].cy;
    }
    if (m > 0) {
        g.massX = mx / m;
        g.massY = my / m;
    }
    g.frontX = g.massX + b.frontWheelX;
    g.frontY = g.massY - b.frontWheelDrop;
    g.rearX = g.massX - b.rearWheelX;
    g.rearY = g.massY - b.rearWheelDrop;
    g.frontR = b.frontWheelRadius;
    g.rearR = b.rearWheelRadius;
    g.frontTyre = static_cast<int>(b.frontTyreImage);
    g.rearTyre = static_cast<int>(b.rearTyreImage);
    return g;
}

TyreUse tyreUse(int n) {
    TyreUse use;
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        BodySpecs b{};
        if (!VehicleTable::bodyRow(id, &b)) continue;
        double r = 0, s = 0;
        if (static_cast<int>(b.frontTyreImage) == n) {
            r = b.frontWheelRadius;
            s = b.frontWheelScale;
        } else if (static_cast<int>(b.rearTyreImage) == n) {
            r = b.rearWheelRadius;
            s = b.rearWheelScale;
        } else {
            continue;
        }
        if (s <= 0) continue;
        use.diameterPx = static_cast<int>(std::lround(kPixelsPerPoint * 2 * r * kPointsPerMetre / s));
        use.radiusM = r;
        use.kind = vehicleLook(id).kind;
        use.drum = use.kind == Kind::Roller && static_cast<int>(b.frontTyreImage) == n;
        use.firstVehicle = id;
        return use;
    }
    // A tyre number no vehicle uses keeps a common jeep-sized wheel.
    use.diameterPx = static_cast<int>(std::lround(kPixelsPerPoint * 2 * 0.5 * kPointsPerMetre / 0.35));
    return use;
}

// --- body drawing ----------------------------------------------------------------------

namespace {

const double kInk = 0.045;  // outline width in metres: the same line weight on screen everywhere

bool closedCabin(Kind k) {
    switch (k) {
        case Kind::Jeep:
        case Kind::Buggy:
        case Kind::Quad:
        case Kind::Bike:
        case Kind::Scooter:
        case Kind::Cross:
        case Kind::Golf:
        case Kind::Race:
        case Kind::Roller:
        case Kind::Fork:
        case Kind::Tractor:
            return false;
        default:
            return true;
    }
}

// The silhouette: every box with softened corners, plus fillers that join boxes stacked
// above one another, so the outline reads as one vehicle instead of loose bricks.
void silhouette(cairo_t* cr, const VehicleGeometry& g) {
    for (const Box& b : g.boxes) {
        double r = std::min(0.07, std::min(b.hw, b.hh) * 0.45);
        roundedRect(cr, b.left(), b.bottom(), 2 * b.hw, 2 * b.hh, r);
    }
    for (size_t i = 0; i < g.boxes.size(); ++i)
        for (size_t j = 0; j < g.boxes.size(); ++j) {
            if (i == j) continue;
            const Box& lo = g.boxes[i];
            const Box& hi = g.boxes[j];
            double x0 = std::max(lo.left(), hi.left()), x1 = std::min(lo.right(), hi.right());
            double gap = hi.bottom() - lo.top();
            if (x1 - x0 < 0.15 || gap <= 0 || gap > 0.6) continue;
            cairo_rectangle(cr, x0 + 0.02, lo.top() - 0.02, x1 - x0 - 0.04, gap + 0.04);
        }
}

void lamp(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    circle(cr, x, y, r);
    fillBall(cr, c, x, y, r, 0.4);
    cairo_set_line_width(cr, kInk * 0.6);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
}

// The box with the highest top that does not span the whole vehicle: where the cabin is.
const Box* cabinBox(const VehicleGeometry& g) {
    double len = g.right() - g.left();
    const Box* best = nullptr;
    for (const Box& b : g.boxes) {
        if (2 * b.hw > len * 0.9 || b.hh < 0.08) continue;
        if (!best || b.top() > best->top() + 1e-6) best = &b;
    }
    if (!best || best->top() < g.top() - 0.05) {
        // everything is one slab: the cabin is its upper middle part
        return nullptr;
    }
    return best;
}

void windows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const Box* cab = cabinBox(g);
    double top = g.top(), bottom = g.bottom();
    double x0, x1, y0, y1;
    if (cab) {
        x0 = cab->left() + std::min(0.12, cab->hw * 0.15);
        x1 = cab->right() - std::min(0.12, cab->hw * 0.15);
        y1 = cab->top() - std::min(0.08, cab->hh * 0.2);
        y0 = std::max(cab->bottom() + cab->hh * 0.3, y1 - 0.5);
    } else {
        double len = g.right() - g.left();
        x0 = g.left() + len * 0.3;
        x1 = g.right() - len * 0.25;
        y1 = top - (top - bottom) * 0.1;
        y0 = top - (top - bottom) * 0.5;
    }
    if (x1 - x0 < 0.15 || y1 - y0 < 0.08) return;
    int panes = std::max(1, std::min(look.kind == Kind::Bus ? 6 : 3, static_cast<int>((x1 - x0) / 0.55)));
    double gapW = 0.07, paneW = (x1 - x0 - gapW * (panes - 1)) / panes;
    for (int i = 0; i < panes; ++i) {
        double px = x0 + i * (paneW + gapW);
        roundedRect(cr, px, y0, paneW, y1 - y0, 0.06);
        cairo_pattern_t* p = cairo_pattern_create_linear(px, y1, px + paneW, y0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.78, 0.92, 0.98, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.6, 0.78, 0.55);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, kInk * 0.7);
        setColor(cr, pal::outline);
        cairo_stroke(cr);
        // a glint across the glass
        cairo_move_to(cr, px + paneW * 0.15, y0 + (y1 - y0) * 0.2);
        cairo_line_to(cr, px + paneW * 0.45, y1 - (y1 - y0) * 0.1);
        cairo_set_line_width(cr, 0.035);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_stroke(cr);
    }
}

}  // namespace

void drawVehicleBody(cairo_t* cr, const VehicleGeometry& g) {
    const VehicleLook& look = vehicleLook(g.id);
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right();
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // outline first, fat, then the fill over it: only the outer edge of the union stays dark
    cairo_new_path(cr);
    silhouette(cr, g);
    cairo_set_line_width(cr, kInk * 2);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(left, top, right * 0.3, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, shade(look.paint, 0.3).r, shade(look.paint, 0.3).g, shade(look.paint, 0.3).b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, look.paint.r, look.paint.g, look.paint.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, shade(look.paint, -0.35).r, shade(look.paint, -0.35).g,
                                      shade(look.paint, -0.35).b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_clip(cr);

    // lower skirt in the accent colour and a belt line
    double skirt = bottom + (top - bottom) * 0.22;
    cairo_rectangle(cr, left - 1, bottom - 1, right - left + 2, skirt - bottom + 1);
    setColor(cr, shade(look.accent, -0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, left - 1, skirt - 0.015, right - left + 2, 0.03);
    setColor(cr, shade(look.paint, -0.45));
    cairo_fill(cr);
    // a highlight stripe near the top, light from above
    cairo_rectangle(cr, left - 1, top - (top - bottom) * 0.12, right - left + 2, (top - bottom) * 0.05);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);

    if (closedCabin(look.kind)) windows(cr, g, look);

    // head and tail lamps
    double lampY = skirt + (top - bottom) * 0.12;
    double lampR = std::min(0.09, (top - bottom) * 0.12);
    lamp(cr, right - lampR * 0.6, lampY, lampR, hex(0xfff2a8));
    lamp(cr, left + lampR * 0.5, lampY, lampR * 0.85, hex(0xe8302a));
    cairo_restore(cr);
}

namespace {

void bodyImage(cairo_t* cr, int w, int h, int id) {
    VehicleGeometry g = vehicleGeometry(id);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, g.pxPerMetre, -g.pxPerMetre);
    drawVehicleBody(cr, g);
}

// Selection photo: the vehicle with its wheels on a small sky-and-ground card.
void photoImage(cairo_t* cr, int w, int h, int id) {
    VehicleGeometry g = vehicleGeometry(id);
    const double m = 14, r = 48;
    roundedRect(cr, m + 4, m + 8, w - 2 * m, h - 2 * m, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillVertical(cr, hex(0xbfe6fa), hex(0xf2fbff), m, h * 0.7);
    cairo_save(cr);
    cairo_clip_preserve(cr);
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
    double y1 = std::max(g.top(), std::max(g.rearY, g.frontY));
    double k = std::min((w - 2 * m - 120) / (x1 - x0), (h * 0.74 - m - 50) / (y1 - y0));
    double groundY = h * 0.8;
    cairo_translate(cr, w / 2.0 - k * (x0 + x1) / 2, groundY);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, 0, -y0);
    // shadow on the ground
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, y0);
    cairo_scale(cr, (x1 - x0) * 0.55, 0.12);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    auto wheel = [&](bool front) {
        cairo_save(cr);
        cairo_translate(cr, front ? g.frontX : g.rearX, front ? g.frontY : g.rearY);
        drawWheel(cr, front ? g.frontTyre : g.rearTyre, front ? g.frontR : g.rearR);
        cairo_restore(cr);
    };
    int order = static_cast<int>(g.body.drawOrder);
    if (order == 0) {
        drawVehicleBody(cr, g);
        wheel(true);
        wheel(false);
    } else if (order == 2) {
        wheel(true);
        drawVehicleBody(cr, g);
        wheel(false);
    } else if (order == 3) {
        wheel(false);
        drawVehicleBody(cr, g);
        wheel(true);
    } else {
        wheel(true);
        wheel(false);
        drawVehicleBody(cr, g);
    }
    cairo_restore(cr);
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    strokePx(cr, 8, pal::white);
    cairo_new_path(cr);
    roundedRect(cr, m - 4, m - 4, w - 2 * m + 8, h - 2 * m + 8, r + 4);
    outlinePx(cr, 5);
}

}  // namespace

void addVehicleImages(Catalogue& out) {
    for (int id = 1; id <= VehicleTable::kVehicleCount; ++id) {
        VehicleGeometry g = vehicleGeometry(id);
        out.push_back({"car_body_" + std::to_string(id) + ".png", g.pixelsWide, g.pixelsHigh,
                       [id](cairo_t* cr, int w, int h) { bodyImage(cr, w, h, id); }});
        // 512 x 256 points: the cost line sits at (256, 30) in a 512-point box.
        out.push_back({"car_" + std::to_string(id) + ".png", 1024, 512,
                       [id](cairo_t* cr, int w, int h) { photoImage(cr, w, h, id); }});
    }
}

}  // namespace art
