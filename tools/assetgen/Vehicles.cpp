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

bool twoWheeler(Kind k) { return k == Kind::Bike || k == Kind::Cross || k == Kind::Scooter; }

bool closedCabin(Kind k) {
    switch (k) {
        case Kind::Buggy:
        case Kind::Quad:
        case Kind::Bike:
        case Kind::Scooter:
        case Kind::Cross:
        case Kind::Golf:
        case Kind::Race:
        case Kind::Roller:
        case Kind::Fork:
        case Kind::Monster:
            return false;
        default:
            return true;
    }
}

// A jeep without a hard top: no wide box stands on the chassis.
bool openTop(const VehicleGeometry& g) {
    for (const Box& b : g.boxes)
        if (b.hw >= 0.3 && b.hh >= 0.2 && b.bottom() >= g.boxes[0].top() - 0.1) return false;
    return true;
}

bool hasBumpers(Kind k) {
    switch (k) {
        case Kind::Golf: case Kind::Fork: case Kind::Tractor: case Kind::Roller: case Kind::Quad: case Kind::Race:
        case Kind::Monster: case Kind::Bike: case Kind::Scooter: case Kind::Cross: case Kind::Buggy:
            return false;
        default:
            return true;
    }
}

const Box& mainSlab(const VehicleGeometry& g);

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

// The silhouette: every box with softened corners, plus fillers that join boxes stacked
// above one another, so the outline reads as one vehicle instead of loose bricks.
void silhouette(cairo_t* cr, const VehicleGeometry& g) {
    if (vehicleLook(g.id).kind == Kind::Race) {
        // low fairings run the cockpit hump down into the nose and the tail, so the car reads
        // as one wedge and not as a cab on a flatbed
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
    for (const Box& b : g.boxes) {
        double r = std::min(0.07, std::min(b.hw, b.hh) * 0.45);
        roundedRect(cr, b.left(), b.bottom(), 2 * b.hw, 2 * b.hh, r);
    }
    // (a golf cart's roof stands free on its post: the seats under it stay open)
    const bool openSides = vehicleLook(g.id).kind == Kind::Golf;
    for (size_t i = 0; i < g.boxes.size() && !openSides; ++i)
        for (size_t j = 0; j < g.boxes.size(); ++j) {
            if (i == j) continue;
            const Box& lo = g.boxes[i];
            const Box& hi = g.boxes[j];
            double x0 = std::max(lo.left(), hi.left()), x1 = std::min(lo.right(), hi.right());
            double gap = hi.bottom() - lo.top();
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

void lamp(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    circle(cr, x, y, r);
    fillBall(cr, c, x, y, r, 0.4);
    cairo_set_line_width(cr, kInk * 0.6);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
}

// The box with the highest top that does not span the whole vehicle: where the cabin is. A
// thin box on top of it (a light bar, a sign) is passed over for the tall box it stands on.
const Box* cabinBox(const VehicleGeometry& g) {
    double len = g.right() - g.left();
    auto highest = [&](double minHalfHeight) {
        const Box* best = nullptr;
        for (const Box& b : g.boxes) {
            if (2 * b.hw > len * 0.9 || b.hh < minHalfHeight) continue;
            if (!best || b.top() > best->top() + 1e-6) best = &b;
        }
        return best;
    };
    const Box* tall = highest(0.18);
    if (tall && tall->top() < g.top() - 0.05) {
        for (const Box& b : g.boxes)
            if (b.hh < 0.18 && b.bottom() >= tall->top() - 0.05 && b.left() < tall->right() && b.right() > tall->left())
                return tall;
    }
    const Box* best = highest(0.08);
    if (!best || best->top() < g.top() - 0.05) return nullptr;
    return best;
}

// A fork truck's driver sits under the wide guard, not in the tall slim mast.
const Box* guardBox(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw >= 0.3 && b.bottom() >= g.boxes[0].top() - 0.05 && (!best || b.top() > best->top())) best = &b;
    return best;
}

// A thin box standing on the cabin roof, if there is one.
const Box* roofBox(const VehicleGeometry& g, const Box* cab) {
    if (!cab) return nullptr;
    for (const Box& b : g.boxes)
        if (&b != cab && b.hh < 0.18 && b.bottom() >= cab->top() - 0.05 && b.left() < cab->right() && b.right() > cab->left())
            return &b;
    return nullptr;
}

// Trucks and vans with the cab up front: the tallest box reaching the front end.
const Box* frontCab(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes) {
        if (b.right() < g.right() - 0.8 || b.hh < 0.12 || 2 * b.hw > (g.right() - g.left()) * 0.75) continue;
        if (!best || b.top() > best->top()) best = &b;
    }
    return best;
}

// The widest box: the main slab of the body.
const Box& mainSlab(const VehicleGeometry& g) {
    const Box* best = &g.boxes[0];
    for (const Box& b : g.boxes)
        if (2 * b.hw * std::min(b.hh, 0.4) > 2 * best->hw * std::min(best->hh, 0.4)) best = &b;
    return *best;
}

void inkStroke(cairo_t* cr, double k = 1.0) {
    cairo_set_line_width(cr, kInk * k);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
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
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(p);
    inkStroke(cr, 0.7);
    // glint
    double w = x1 - x0, h = y1 - y0;
    cairo_move_to(cr, x0 + w * 0.18, y0 + h * 0.15);
    cairo_line_to(cr, x0 + w * 0.18 + h * 0.5, y1 - h * 0.12);
    cairo_set_line_width(cr, std::min(0.05, w * 0.08));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);
}

// A row of windows over [x0, x1] x [y0, y1], the front one raked like a windscreen.
void windowRow(cairo_t* cr, double x0, double x1, double y0, double y1, int maxPanes, bool rake) {
    if (x1 - x0 < 0.15 || y1 - y0 < 0.08) return;
    int panes = std::max(1, std::min(maxPanes, static_cast<int>((x1 - x0) / 0.5)));
    double gapW = 0.08, paneW = (x1 - x0 - gapW * (panes - 1)) / panes;
    double h = y1 - y0;
    for (int i = 0; i < panes; ++i) {
        double px = x0 + i * (paneW + gapW);
        bool first = i == panes - 1, last = i == 0;
        glassPane(cr, px, y0, px + paneW, y1, rake && first ? std::min(paneW * 0.4, h * 0.6) : 0,
                  rake && last ? std::min(paneW * 0.25, h * 0.3) : 0);
    }
}

// Vans that carry goods: glass only in the cab, a closed load space behind it.
bool panelVan(const VehicleLook& look) {
    const std::string name = look.name;
    return look.kind == Kind::Van && (name == "SMALL DELIVERY CAR" || name == "POST CAR");
}

void windows(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const bool cabForward = look.kind == Kind::Truck || look.kind == Kind::Dump || look.kind == Kind::Fire;
    const Box* cab = cabForward ? frontCab(g) : cabinBox(g);
    if (look.kind == Kind::Bus || look.kind == Kind::Limo || look.kind == Kind::Camper) {
        for (const Box& b : g.boxes)
            if (b.hh >= 0.15 && (!cab || b.top() > cab->top() + 0.02 || (b.top() > cab->top() - 0.02 && b.hw > cab->hw)))
                cab = &b;
    }
    double top = g.top(), bottom = g.bottom();
    double x0, x1, y0, y1;
    if (cab) {
        x0 = cab->left() + (cabForward ? cab->hw * 0.6 : std::min(0.14, cab->hw * 0.15));
        x1 = cab->right() - std::min(0.14, cab->hw * 0.15);
        y1 = cab->top() - std::min(0.08, cab->hh * 0.2);
        y0 = std::max(cab->bottom() + cab->hh * 0.3, y1 - 0.48);
    } else {
        double len = g.right() - g.left();
        x0 = g.left() + len * 0.3;
        x1 = g.right() - len * 0.25;
        y1 = top - (top - bottom) * 0.1;
        y0 = top - (top - bottom) * 0.5;
    }
    // an ambulance has glass only in its cab: the patient box behind it is closed
    if ((look.kind == Kind::Ambulance || panelVan(look)) && cab) x0 = std::max(x0, x1 - std::min(0.8, cab->hw));
    int maxPanes = look.kind == Kind::Bus || look.kind == Kind::Limo ? 8 : (cabForward || look.kind == Kind::Tractor ? 1 : 3);
    windowRow(cr, x0, x1, y0, y1, maxPanes, look.kind != Kind::Bus && look.kind != Kind::Camper);
    // door seams under the windows
    if (!cabForward && look.kind != Kind::Bus && look.kind != Kind::Tractor && cab && (x1 - x0) > 0.5) {
        double mid = (x0 + x1) / 2;
        for (double x : cabForward ? std::vector<double>{x0 + 0.05} : std::vector<double>{mid, x0 + 0.04}) {
            cairo_move_to(cr, x, y0 - 0.02);
            cairo_line_to(cr, x, bottom + (top - bottom) * 0.25);
        }
        cairo_set_line_width(cr, kInk * 0.45);
        setColor(cr, withAlpha(pal::outline, 0.55));
        cairo_stroke(cr);
        // door handle
        roundedRect(cr, mid + 0.06, y0 - 0.1, 0.14, 0.04, 0.02);
        setColor(cr, withAlpha(pal::outline, 0.7));
        cairo_fill(cr);
    }
}

void stripe(cairo_t* cr, double x0, double x1, double y, double h, const Rgb& c) {
    cairo_rectangle(cr, x0, y - h / 2, x1 - x0, h);
    setColor(cr, c);
    cairo_fill(cr);
}

void redCross(cairo_t* cr, double cx, double cy, double s) {
    for (int pass = 0; pass < 2; ++pass) {
        double k = pass ? 1.0 : 1.25;
        cairo_rectangle(cr, cx - s * 0.5 * k, cy - s * 0.16 * k, s * k, s * 0.32 * k);
        cairo_rectangle(cr, cx - s * 0.16 * k, cy - s * 0.5 * k, s * 0.32 * k, s * k);
        setColor(cr, pass ? hex(0xe01e26) : pal::white);
        cairo_fill(cr);
    }
}

void beacon(cairo_t* cr, double x, double y, double w, const Rgb& left, const Rgb& right) {
    // a light bar on a roof: two domes on a base, lit from above
    double h = w * 0.28;
    y -= h * 0.45;  // sunk into the roof so it stays inside the picture
    roundedRect(cr, x - w / 2, y, w, h * 0.5, h * 0.2);
    setColor(cr, hex(0x3a3e46));
    cairo_fill_preserve(cr);
    inkStroke(cr, 0.5);
    for (int i = 0; i < 2; ++i) {
        double cx = x - w / 4 + i * w / 2;
        roundedRect(cr, cx - w * 0.22, y + h * 0.4, w * 0.44, h * 0.75, h * 0.3);
        fillVertical(cr, shade(i ? right : left, 0.4), i ? right : left, y + h * 1.15, y + h * 0.4);
        inkStroke(cr, 0.5);
    }
}

void star5(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);
    star(cr, 0, 0, r, r * 0.42, 5);
    cairo_restore(cr);
    setColor(cr, c);
    cairo_fill(cr);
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
            cairo_curve_to(cr, reach + 0.25, yB + h * 0.05, g.right() - len * 0.12, yB + h * 0.2,
                           g.right() - len * 0.05, mid - h / 2 + h * (i + 1) / tongues);
        }
        cairo_line_to(cr, g.right() + 0.1, y1);
        cairo_close_path(cr);
        setColor(cr, cols[layer]);
        cairo_fill(cr);
    }
}

void camo(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    Rand rnd(static_cast<uint32_t>(g.id * 97));
    for (int i = 0; i < 14; ++i) {
        double x = rnd.uniform(g.left(), g.right()), y = rnd.uniform(g.bottom(), g.top());
        double r = rnd.uniform(0.12, 0.3);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rnd.uniform(0, M_PI));
        cairo_scale(cr, r * 1.6, r);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, i % 2 ? shade(look.paint, -0.3) : shade(look.paint, 0.18));
        cairo_fill(cr);
    }
}

void grille(cairo_t* cr, double x, double y0, double y1, double w) {
    roundedRect(cr, x - w, y0, w, y1 - y0, 0.03);
    setColor(cr, hex(0x2d3038));
    cairo_fill_preserve(cr);
    inkStroke(cr, 0.5);
    for (double y = y0 + 0.05; y < y1 - 0.02; y += 0.07) {
        cairo_move_to(cr, x - w + 0.02, y);
        cairo_line_to(cr, x - 0.02, y);
    }
    cairo_set_line_width(cr, 0.02);
    setColor(cr, hex(0x8a929e));
    cairo_stroke(cr);
}

void ribs(cairo_t* cr, const Box& b, double spacing) {
    for (double x = b.left() + spacing * 0.6; x < b.right() - spacing * 0.3; x += spacing) {
        cairo_move_to(cr, x, b.bottom() + 0.04);
        cairo_line_to(cr, x, b.top() - 0.04);
    }
    cairo_set_line_width(cr, kInk * 0.5);
    setColor(cr, withAlpha(pal::outline, 0.45));
    cairo_stroke(cr);
}


// --- shared body parts ---------------------------------------------------------------

// The lowest box bottom under x: where the body ends above a wheel.
double bodyBottomAt(const VehicleGeometry& g, double x) {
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

// Wheel wells: a dark arch in the lower edge of the body over each wheel, rimmed by a fender
// lip. The well is only half dark so a tyre that reaches up into it still shows through.
void wheelArches(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const bool flared = look.kind == Kind::Jeep || look.kind == Kind::Offroad || look.kind == Kind::Buggy ||
                        look.kind == Kind::Quad || look.kind == Kind::Pickup || look.kind == Kind::Monster;
    for (bool front : {true, false}) {
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY, r = front ? g.frontR : g.rearR;
        if (wx < g.left() + 0.1 || wx > g.right() - 0.1) continue;
        double by = bodyBottomAt(g, wx), ty = bodyTopAt(g, wx);
        double R = r + 0.07;
        // as deep as the tyre reaches into the body, at least a shallow well, never more than
        // half way up the side
        double rise = std::min({std::max(wy + R - by, std::min(0.2, R * 0.4)), (ty - by) * 0.5, R * 0.9});
        double cy = by + rise - R;
        if (rise < 0.04) continue;
        circle(cr, wx, cy, R);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.07, 0.08, 0.1, 0.62);
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        if (flared) {
            cairo_set_line_width(cr, 0.13);
            setColor(cr, hex(0x2b2d33));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 0.025);
            setColor(cr, hex(0x55585f));
        } else {
            cairo_set_line_width(cr, 0.05);
            setColor(cr, shade(look.paint, -0.45));
        }
        cairo_stroke(cr);
    }
}

// Bumpers at both ends of the lowest slab.
void bumpers(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double H = g.top() - g.bottom();
    const double h = std::min(0.13, H * 0.2);
    const double y = g.bottom() + std::min(0.06, H * 0.1);
    const bool chrome = look.kind == Kind::Classic || look.kind == Kind::Vintage || look.kind == Kind::Limo ||
                        look.kind == Kind::Bus;
    const Rgb c = chrome ? hex(0xd8dde4) : hex(0x2e3138);
    for (double x : {g.right() - 0.16, g.left()}) {
        roundedRect(cr, x, y, 0.16, h, 0.04);
        fillVertical(cr, shade(c, 0.25), shade(c, -0.2), y + h, y);
        inkStroke(cr, 0.45);
    }
}

// A wing mirror at the foot of the windscreen.
void mirror(cairo_t* cr, double x, double y, const VehicleLook& look) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 0.07, y + 0.06);
    cairo_set_line_width(cr, 0.03);
    setColor(cr, hex(0x2e3138));
    cairo_stroke(cr);
    roundedRect(cr, x + 0.03, y + 0.04, 0.1, 0.1, 0.03);
    setColor(cr, look.kind == Kind::Jeep ? hex(0x2e3138) : shade(look.paint, -0.1));
    cairo_fill_preserve(cr);
    inkStroke(cr, 0.45);
}

// A spare wheel on the tail, seen edge-on: a tall tread block on a bracket.
void spareWheel(cairo_t* cr, const Box& b) {
    double x = b.left() + 0.01, w = 2 * b.hw - 0.02, y = b.bottom() + 0.02, h = 2 * b.hh - 0.04;
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.35);
    fillLit(cr, hex(0x2a2c31), x, y + h, x + w, y, 0.2);
    inkStroke(cr, 0.6);
    for (double yy = y + 0.07; yy < y + h - 0.04; yy += 0.08) {
        cairo_move_to(cr, x + 0.04, yy);
        cairo_line_to(cr, x + w - 0.04, yy + 0.03);
    }
    cairo_set_line_width(cr, 0.025);
    setColor(cr, hex(0x55585f));
    cairo_stroke(cr);
    roundedRect(cr, x + w * 0.3, y + h * 0.42, w * 0.4, h * 0.16, 0.02);
    setColor(cr, hex(0x9aa2ad));
    cairo_fill(cr);
}

// The open jeep: a tub with a cut-out door, a folded-down windscreen frame, a roll bar and
// seat backs behind the driver, a slotted grille and round lamps. What stands out of the
// boxes is only thin tubes.
void openJeep(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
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
    inkStroke(cr, 0.6);
    // the bonnet: a panel line and louvres
    const Box* hood = nullptr;
    for (const Box& b : g.boxes)
        if (b.right() >= right - 0.01 && b.hw > 0.2 && b.hw < (g.right() - g.left()) * 0.4) hood = &b;
    double hoodX0 = hood ? hood->left() : right - 0.9;
    cairo_move_to(cr, hoodX0, bodyTopAt(g, hoodX0) - 0.02);
    cairo_line_to(cr, hoodX0, bodyTopAt(g, hoodX0) - 0.3);
    cairo_set_line_width(cr, kInk * 0.45);
    setColor(cr, withAlpha(pal::outline, 0.6));
    cairo_stroke(cr);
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
    (void)look;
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
        inkStroke(cr, 0.6);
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
        mirror(cr, post->right() - 0.02, post->bottom() + 0.02, look);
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
    inkStroke(cr, 0.5);
    cairo_move_to(cr, rx - 0.28, bodyTopAt(g, rx - 0.28) - 0.02);
    cairo_line_to(cr, rx, barTop);
    cairo_line_to(cr, rx + 0.04, barTop);
    cairo_line_to(cr, rx + 0.1, tubTop - 0.02);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.09);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.045);
    setColor(cr, hex(0x3a3d44));
    cairo_stroke(cr);
}


// The quad: a dark frame carrying two moulded fenders over the wheels, a saddle and the
// engine between them.
void quadBody(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), bottom = g.bottom();
    cairo_rectangle(cr, g.left() - 1, bottom - 1, g.right() - g.left() + 2, top - bottom + 2);
    fillVertical(cr, hex(0x3a3d45), hex(0x1f2126), top, bottom);
    cairo_new_path(cr);
    // engine block and footrest
    double ex = (g.frontX + g.rearX) / 2;
    roundedRect(cr, ex - 0.32, bottom + 0.02, 0.64, (top - bottom) * 0.55, 0.05);
    fillLit(cr, hex(0x8a929e), ex - 0.3, bottom + 0.3, ex + 0.3, bottom, 0.3);
    inkStroke(cr, 0.5);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, ex + i * 0.08, bottom + 0.05);
        cairo_line_to(cr, ex + i * 0.08, bottom + (top - bottom) * 0.5);
    }
    cairo_set_line_width(cr, 0.02);
    setColor(cr, hex(0x4a5058));
    cairo_stroke(cr);
    // fenders: an arch band over each wheel that runs out flat towards the ends
    for (bool front : {true, false}) {
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY, r = front ? g.frontR : g.rearR;
        double end = front ? g.right() + 0.1 : g.left() - 0.1;
        double inner = front ? wx - r - 0.12 : wx + r + 0.12;
        double lo = std::min(inner, end), hi = std::max(inner, end);
        cairo_save(cr);
        cairo_rectangle(cr, lo, bottom - 1, hi - lo, top - bottom + 2);
        cairo_clip(cr);
        cairo_new_path(cr);
        circle(cr, wx, wy, r + 0.28);
        cairo_rectangle(cr, lo, wy + r + 0.02, hi - lo, 1);
        fillLit(cr, look.paint, lo, top, hi, bottom, 0.3);
        cairo_new_path(cr);
        circle(cr, wx, wy, r + 0.05);
        cairo_set_source_rgba(cr, 0.07, 0.08, 0.1, 1);
        cairo_fill(cr);
        circle(cr, wx, wy, r + 0.05);
        inkStroke(cr, 0.6);
        cairo_restore(cr);
    }
    // the saddle over the middle
    const Box* seat = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw > 0.4 && (!seat || b.top() > seat->top())) seat = &b;
    if (seat) {
        double sx0 = std::max(seat->left(), g.rearX - 0.1), sx1 = std::min(seat->right(), g.frontX - 0.55);
        roundedRect(cr, sx0, seat->top() - 0.13, sx1 - sx0, 0.14, 0.06);
        fillVertical(cr, hex(0x3a3d45), hex(0x15161a), seat->top(), seat->top() - 0.13);
        inkStroke(cr, 0.5);
    }
}

// Racks on the quad's fenders and its handlebar, kept to the room inside the picture.
void quadParts(cairo_t* cr, const VehicleGeometry& g) {
    const double roof = g.extentY - 0.02;
    for (bool front : {true, false}) {
        double x0 = front ? g.frontX - 0.35 : g.left() + 0.08, x1 = front ? g.right() - 0.08 : g.rearX + 0.35;
        double y = std::min(roof - 0.03, bodyTopAt(g, (x0 + x1) / 2) + 0.05);
        cairo_move_to(cr, x0, y - 0.06);
        cairo_line_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_line_to(cr, x1, y - 0.06);
        for (double x = x0 + 0.12; x < x1 - 0.05; x += 0.12) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 0.05);
        }
        cairo_set_line_width(cr, 0.06);
        setColor(cr, pal::outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 0.03);
        setColor(cr, hex(0x9aa2ad));
        cairo_stroke(cr);
    }
    // handlebar where the saddle ends
    double hx = g.frontX - 0.45;
    cairo_move_to(cr, hx + 0.08, bodyTopAt(g, hx) - 0.02);
    cairo_line_to(cr, hx, roof - 0.02);
    cairo_line_to(cr, hx - 0.14, roof - 0.02);
    cairo_set_line_width(cr, 0.07);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.035);
    setColor(cr, hex(0xc8d0da));
    cairo_stroke(cr);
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
            inkStroke(cr, 0.5);
            roundedRect(cr, bx + bw * 0.3, by + bh - 0.02, bw * 0.4, 0.05, 0.02);
            setColor(cr, hex(0x8a929e));
            cairo_fill(cr);
            for (double k : {0.35, 0.65}) {
                cairo_move_to(cr, bx + 0.02, by + bh * k);
                cairo_line_to(cr, bx + bw - 0.02, by + bh * k);
            }
            cairo_set_line_width(cr, 0.02);
            setColor(cr, hex(0xf4f4f4));
            cairo_stroke(cr);
        }
    const double wall = std::min(0.2, g.extentY - deck - 0.03);
    if (wall < 0.06) return;
    roundedRect(cr, x0, deck - 0.04, x1 - x0, wall + 0.04, 0.03);
    fillLit(cr, look.paint, x0, deck + wall, x1, deck, 0.3);
    inkStroke(cr, 0.7);
    // top rail and the tailgate seam
    cairo_rectangle(cr, x0 + 0.02, deck + wall - 0.05, x1 - x0 - 0.04, 0.03);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, x0 + 0.12, deck - 0.02);
    cairo_line_to(cr, x0 + 0.12, deck + wall - 0.02);
    cairo_set_line_width(cr, kInk * 0.45);
    setColor(cr, withAlpha(pal::outline, 0.6));
    cairo_stroke(cr);
}


// An open cab: the box is a frame of tubes (posts at both ends, a roof bar, a sill) around a
// half see-through dark inside where the driver sits.
void openCage(cairo_t* cr, const Box& b, const VehicleLook& look, double post) {
    const double sill = std::min(0.12, b.hh * 0.4);
    cairo_rectangle(cr, b.left() + post, b.bottom() + sill, 2 * b.hw - 2 * post, 2 * b.hh - sill - post);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0.12, 0.14, 0.17, 0.56);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_line_width(cr, kInk * 0.8);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    // a diagonal brace across the rear half
    cairo_move_to(cr, b.left() + post, b.bottom() + sill);
    cairo_line_to(cr, b.left() + b.hw * 0.7, b.top() - post);
    cairo_set_line_width(cr, post * 0.8);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, post * 0.45);
    setColor(cr, shade(look.paint, -0.1));
    cairo_stroke(cr);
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
        inkStroke(cr, 0.4);
    }
    // number roundel on the flank under the cockpit
    double nx = h ? h->left() + h->hw * 0.55 : s.cx, ny = s.cy + 0.01, r = std::min(0.17, s.hh * 0.85);
    circle(cr, nx, ny, r);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    inkStroke(cr, 0.5);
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
        inkStroke(cr, 0.6);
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
            inkStroke(cr, 0.4);
        }
    }
}

// A monster truck's cab: the small box sitting on top of its long body.
const Box* monsterCab(const VehicleGeometry& g) {
    const Box* best = nullptr;
    for (const Box& b : g.boxes)
        if (b.hw >= 0.2 && b.hh < 0.18 && b.bottom() > mainSlab(g).top() - 0.2 && (!best || b.hw > best->hw)) best = &b;
    return best;
}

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
    inkStroke(cr, 0.5);
    for (double x : {x0 + 0.1, x1 - 0.1}) {
        cairo_move_to(cr, x, y0 - 0.01);
        cairo_line_to(cr, x, y1 + 0.01);
    }
    cairo_set_line_width(cr, 0.04);
    setColor(cr, hex(0x3a3e46));
    cairo_stroke(cr);
}

// A cab door: its seam, a handle and a step under it.
void cabDoor(cairo_t* cr, const Box& cab, double sill, const Rgb& paint) {
    double x0 = cab.left() + std::min(0.16, cab.hw * 0.3), x1 = cab.right() - std::min(0.14, cab.hw * 0.25);
    double y1 = cab.top() - 0.05;
    roundedRect(cr, x0, sill, x1 - x0, y1 - sill, 0.06);
    cairo_set_line_width(cr, kInk * 0.5);
    setColor(cr, withAlpha(pal::outline, 0.6));
    cairo_stroke(cr);
    roundedRect(cr, x0 + 0.06, cab.cy - cab.hh * 0.2, 0.16, 0.045, 0.02);
    setColor(cr, hex(0x2e3138));
    cairo_fill(cr);
    roundedRect(cr, x0 + 0.04, sill - 0.09, std::min(0.3, x1 - x0 - 0.08), 0.06, 0.02);
    setColor(cr, hex(0x8a929e));
    cairo_fill_preserve(cr);
    inkStroke(cr, 0.4);
    (void)paint;
}

// Trucks, the tipper and the fire engine: a cab up front with its door and grille, the
// chassis with a tank and a tool box between the wheels, and what each carries behind.
void truckDetails(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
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
        inkStroke(cr, 0.5);
        for (double y = ty0 + 0.08; y < ty1 - 0.04; y += 0.07) {
            cairo_move_to(cr, gapL + 0.04, y);
            cairo_line_to(cr, mid - 0.12, y);
        }
        cairo_set_line_width(cr, 0.02);
        setColor(cr, hex(0x8a929e));
        cairo_stroke(cr);
    }
    if (look.kind == Kind::Truck && load) {
        // a light container with corrugated walls, rails top and bottom and rear door gear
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
        inkStroke(cr, 0.8);
        for (double x : {b.left() + 0.08, b.left() + 0.2}) {
            cairo_move_to(cr, x, b.bottom() + 0.12);
            cairo_line_to(cr, x, b.top() - 0.1);
        }
        cairo_set_line_width(cr, 0.03);
        setColor(cr, hex(0x5a616c));
        cairo_stroke(cr);
        // a band in the truck's colour across the wall
        cairo_rectangle(cr, b.left() + 0.3, b.cy - 0.06, 2 * b.hw - 0.5, 0.12);
        setColor(cr, look.paint);
        cairo_fill(cr);
    }
    if (look.kind == Kind::Dump && load) {
        // the tipper in the truck's colour: its floor rises to the tail (the dark wedge under
        // it is the chassis seen past the slope), heavy ribs, a steel top rail, the hinge pin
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
        inkStroke(cr, 0.7);
        for (int i = 0; i < 4; ++i) {
            double x = b.left() + 0.35 + i * (2 * b.hw - 0.6) / 3;
            double yb = std::max(b.bottom() + 0.04, slopeY + (b.bottom() + 0.02 - slopeY) * (x - b.left() + 0.1) / (slopeX - b.left() + 0.1));
            roundedRect(cr, x - 0.045, yb, 0.09, b.top() - 0.08 - yb, 0.03);
            fillVertical(cr, shade(look.paint, 0.2), shade(look.paint, -0.3), b.top(), b.bottom());
            inkStroke(cr, 0.4);
        }
        cairo_rectangle(cr, b.left() - 0.1, b.top() - 0.1, 2 * b.hw + 0.1, 0.1);
        fillVertical(cr, shade(look.accent, 0.35), shade(look.accent, -0.1), b.top(), b.top() - 0.1);
        inkStroke(cr, 0.4);
        circle(cr, b.left() + 0.14, slopeY - 0.02, 0.07);
        setColor(cr, hex(0x9aa2ad));
        cairo_fill_preserve(cr);
        inkStroke(cr, 0.4);
        cairo_move_to(cr, b.right(), b.bottom());
        cairo_line_to(cr, b.right(), b.top());
        inkStroke(cr, 0.8);
    }
    if (look.kind == Kind::Fire) {
        // a white band with a gold line low along the side, roller shutters over the
        // lockers and the ladder lying on its own box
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
                inkStroke(cr, 0.5);
                for (double y = y0 + 0.06; y < y1 - 0.02; y += 0.06) {
                    cairo_move_to(cr, x + 0.02, y);
                    cairo_line_to(cr, x + dw - 0.02, y);
                }
                cairo_set_line_width(cr, 0.012);
                setColor(cr, hex(0x7d8693));
                cairo_stroke(cr);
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
                    cairo_set_line_width(cr, rr * 0.14);
                    setColor(cr, hex(0xf2d0a0));
                    cairo_stroke(cr);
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
            for (double x = b.left() + 0.1; x < b.right() - 0.05; x += 0.16) cairo_rectangle(cr, x, b.bottom() + 0.03, 0.04, 2 * b.hh - 0.06);
            setColor(cr, hex(0xc8ccd2));
            cairo_fill(cr);
            for (double y : {b.bottom(), b.top() - 0.05}) {
                cairo_rectangle(cr, b.left(), y, 2 * b.hw, 0.05);
                fillVertical(cr, hex(0xf4f6f8), hex(0x9aa2ad), y + 0.05, y);
                cairo_new_path(cr);
            }
        }
    }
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

// Details drawn inside the silhouette (the caller clips to it).
void paintDetails(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right();
    const double H = top - bottom, len = right - left;
    const Box& slab = mainSlab(g);
    const double belt = slab.cy;
    switch (look.kind) {
        case Kind::Taxi: {
            // checker band along the belt line
            double h = std::min(0.16, H * 0.16), sq = h / 2;
            int i = 0;
            for (double x = left; x < right; x += sq, ++i)
                for (int row = 0; row < 2; ++row) {
                    cairo_rectangle(cr, x, belt - h / 2 + row * sq, sq, sq);
                    setColor(cr, (i + row) % 2 ? hex(0x1e1e1e) : hex(0xf8f8f8));
                    cairo_fill(cr);
                }
            break;
        }
        case Kind::Police: {
            // dark doors and a gold star
            stripe(cr, left + len * 0.3, right - len * 0.3, belt - 0.05, H * 0.3, hex(0x1e2a5a));
            star5(cr, (left + right) / 2 + 0.05, belt - 0.03, std::min(0.16, H * 0.14), pal::uiGold);
            break;
        }
        case Kind::Ambulance: {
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
            inkStroke(cr, 0.4);
            redCross(cr, (boxLeft + boxRight) / 2, cy, size * 0.85);
            // the patient box's rear door seam and handle
            cairo_move_to(cr, boxLeft + 0.22, bottom + H * 0.3);
            cairo_line_to(cr, boxLeft + 0.22, (cab ? cab->top() : top) - 0.06);
            cairo_set_line_width(cr, kInk * 0.45);
            setColor(cr, withAlpha(pal::outline, 0.55));
            cairo_stroke(cr);
            break;
        }
        case Kind::Fire:
            truckDetails(cr, g, look);
            break;
        case Kind::Bus:
            stripe(cr, left, right, belt - H * 0.08, std::min(0.05, H * 0.05), hex(0x1e1e1e));
            stripe(cr, left, right, belt - H * 0.18, std::min(0.05, H * 0.05), hex(0x1e1e1e));
            break;
        case Kind::Camper:
            stripe(cr, left, right, belt, std::min(0.12, H * 0.1), look.accent);
            stripe(cr, left, right, belt - 0.12, std::min(0.05, H * 0.05), shade(look.accent, 0.3));
            break;
        case Kind::Race:
        case Kind::Sport: {
            stripe(cr, left, right, belt + H * 0.05, std::min(0.07, H * 0.1), pal::white);
            stripe(cr, left, right, belt - H * 0.08, std::min(0.04, H * 0.06), pal::white);
            if (look.kind == Kind::Race) raceDetails(cr, g, look);
            break;
        }
        case Kind::Monster:
            flames(cr, g, bottom + H * 0.2, bottom + H * 0.75);
            if (const Box* cab = monsterCab(g)) {
                // the little cab: a raked windscreen, a side window with the driver behind
                // it, a door seam and a roof rail
                double y0 = slab.top() + 0.06, y1 = cab->top() - 0.045;
                glassPane(cr, cab->cx + 0.02, y0, cab->right() - 0.04, y1, std::min(0.14, (y1 - y0) * 0.9), 0);
                glassPane(cr, cab->left() + 0.1, y0, cab->cx - 0.04, y1, 0, std::min(0.06, (y1 - y0) * 0.3));
                cairo_move_to(cr, cab->cx - 0.01, y1);
                cairo_line_to(cr, cab->cx - 0.01, slab.top() - 0.2);
                cairo_set_line_width(cr, kInk * 0.45);
                setColor(cr, withAlpha(pal::outline, 0.6));
                cairo_stroke(cr);
                roundedRect(cr, cab->cx - 0.2, slab.top() - 0.08, 0.12, 0.04, 0.02);
                setColor(cr, hex(0x2e3138));
                cairo_fill(cr);
                cairo_rectangle(cr, cab->left(), cab->top() - 0.035, 2 * cab->hw, 0.035);
                setColor(cr, shade(look.paint, -0.45));
                cairo_fill(cr);
            }
            break;
        case Kind::Jeep:
            if (openTop(g)) openJeep(cr, g, look);
            for (const Box& b : g.boxes)
                if (2 * b.hw <= 0.4 && b.hh >= 0.2 && b.left() <= g.left() + 0.4 && b.bottom() > g.bottom()) spareWheel(cr, b);
            if (look.paint.g > look.paint.r && look.paint.r > 0.3 && look.paint.b < 0.3) {
                // army green: camouflage and a white star
                camo(cr, g, look);
                star5(cr, slab.cx + slab.hw * 0.2, belt, std::min(0.17, slab.hh * 0.8), hex(0xf2f0e0));
            } else {
                stripe(cr, left, right, belt, std::min(0.05, H * 0.08), shade(look.paint, -0.35));
            }
            break;
        case Kind::Roller:
            if (const Box* cab = cabinBox(g)) openCage(cr, *cab, look, 0.08);
            grille(cr, right - 0.04, slab.bottom() + 0.04, slab.top() - 0.04, std::min(0.18, len * 0.08));
            break;
        case Kind::Buggy:
            if (const Box* cab = cabinBox(g)) openCage(cr, *cab, look, 0.07);
            break;
        case Kind::Tractor:
            // radiator grille at the front of the hood
            grille(cr, right - 0.04, slab.bottom() + 0.04, slab.top() - 0.04, std::min(0.18, len * 0.08));
            break;
        case Kind::Truck:
        case Kind::Dump:
            truckDetails(cr, g, look);
            break;
        case Kind::Van: {
            const std::string name = look.name;
            const Box* cab = cabinBox(g);
            if (panelVan(look)) {
                // a panel van: the sliding door's track under the roof and its seam
                double ty = (cab ? cab->top() : top) - 0.12;
                double x0 = left + len * 0.18, x1 = (cab ? cab->right() - std::min(0.8, cab->hw) : right - len * 0.35) - 0.08;
                cairo_move_to(cr, x0, ty);
                cairo_line_to(cr, x1, ty);
                cairo_set_line_width(cr, 0.03);
                setColor(cr, withAlpha(pal::outline, 0.5));
                cairo_stroke(cr);
                cairo_move_to(cr, x1, ty);
                cairo_line_to(cr, x1, bottom + H * 0.25);
                cairo_set_line_width(cr, kInk * 0.45);
                setColor(cr, withAlpha(pal::outline, 0.55));
                cairo_stroke(cr);
            }
            if (name == "POST CAR") {
                // a blue band with a horn roundel
                stripe(cr, left, right, belt, std::min(0.14, H * 0.12), look.accent);
                double cx = (left + right) / 2 - len * 0.1, r = std::min(0.16, H * 0.13);
                circle(cr, cx, belt, r);
                setColor(cr, look.paint);
                cairo_fill_preserve(cr);
                inkStroke(cr, 0.4);
                cairo_move_to(cr, cx - r * 0.55, belt + r * 0.1);
                cairo_curve_to(cr, cx - r * 0.2, belt + r * 0.1, cx + r * 0.2, belt + r * 0.45, cx + r * 0.6, belt + r * 0.45);
                cairo_line_to(cr, cx + r * 0.6, belt - r * 0.45);
                cairo_curve_to(cr, cx + r * 0.2, belt - r * 0.45, cx - r * 0.2, belt - r * 0.1, cx - r * 0.55, belt - r * 0.1);
                cairo_close_path(cr);
                setColor(cr, look.accent);
                cairo_fill(cr);
            } else if (name == "SMALL DELIVERY CAR") {
                // a parcel on the side: a brown box tied with tape
                double cx = left + len * 0.32, cy = bottom + H * 0.52, s2 = std::min(0.5, H * 0.36);
                roundedRect(cr, cx - s2 * 0.6, cy - s2 * 0.45, s2 * 1.2, s2 * 0.9, 0.03);
                fillLit(cr, hex(0xc8925a), cx - s2, cy + s2, cx + s2, cy - s2, 0.25);
                inkStroke(cr, 0.5);
                cairo_rectangle(cr, cx - s2 * 0.08, cy - s2 * 0.45, s2 * 0.16, s2 * 0.9);
                setColor(cr, hex(0xf2e2b0));
                cairo_fill(cr);
                stripe(cr, left, right, bottom + H * 0.3, std::min(0.08, H * 0.07), look.accent);
            } else if (name == "POLICE TRANSPORTER") {
                // a two-row check band in blue and white
                double h = std::min(0.2, H * 0.16), sq = h / 2, by = bottom + H * 0.4;
                int i = 0;
                for (double x = left; x < right; x += sq * 1.4, ++i)
                    for (int row = 0; row < 2; ++row) {
                        cairo_rectangle(cr, x, by - h / 2 + row * sq, sq * 1.4, sq);
                        setColor(cr, (i + row) % 2 ? hex(0x2f6fe8) : hex(0xf8f8f8));
                        cairo_fill(cr);
                    }
            } else if (name == "CLASSIC VAN") {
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
                inkStroke(cr, 0.4);
            } else {
                stripe(cr, left, right, belt - H * 0.05, std::min(0.08, H * 0.08), look.accent);
            }
            break;
        }
        case Kind::Fork:
            // the overhead guard over the driver
            if (const Box* cab = guardBox(g)) openCage(cr, *cab, look, 0.07);
            // hazard stripes on the counterweight
            for (double x = left - 1; x < left + len * 0.3; x += 0.16) {
                cairo_move_to(cr, x, bottom);
                cairo_line_to(cr, x + 0.08, bottom);
                cairo_line_to(cr, x + 0.08 + H * 0.25, bottom + H * 0.25);
                cairo_line_to(cr, x + H * 0.25, bottom + H * 0.25);
                cairo_close_path(cr);
            }
            setColor(cr, hex(0x1e1e1e));
            cairo_fill(cr);
            break;
        case Kind::Quad:
            quadBody(cr, g, look);
            break;
        case Kind::Bike:
        case Kind::Cross:
        case Kind::Scooter: {
            // engine block low in the middle, seat on top
            double ex = g.massX, ey = bottom + H * 0.25;
            roundedRect(cr, ex - std::min(0.3, len * 0.15), ey - H * 0.15, std::min(0.6, len * 0.3), H * 0.3, 0.05);
            fillLit(cr, hex(0x8a929e), ex - 0.3, ey + 0.2, ex + 0.3, ey - 0.2, 0.3);
            inkStroke(cr, 0.5);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, ex + i * 0.08, ey - H * 0.12);
                cairo_line_to(cr, ex + i * 0.08, ey + H * 0.12);
            }
            cairo_set_line_width(cr, 0.02);
            setColor(cr, hex(0x4a5058));
            cairo_stroke(cr);
            roundedRect(cr, left + len * 0.2, top - H * 0.14, len * 0.35, H * 0.14, 0.05);
            setColor(cr, hex(0x26282d));
            cairo_fill(cr);
            stripe(cr, left, right, belt, std::min(0.05, H * 0.08), look.accent);
            break;
        }
        case Kind::Classic:
        case Kind::Vintage:
        case Kind::Limo:
            // chrome trim along the side
            stripe(cr, left, right, belt, std::min(0.04, H * 0.05), hex(0xdfe4ea));
            break;
        default:
            stripe(cr, left, right, belt + H * 0.05, std::min(0.04, H * 0.05), shade(look.paint, 0.35));
            break;
    }
}

// Slim parts that stand out of the boxes: light bars, roll bars, a ladder, handlebars.
void standingParts(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look) {
    const double top = g.top(), bottom = g.bottom(), left = g.left(), right = g.right();
    const double H = top - bottom, len = right - left;
    const Box* cab = cabinBox(g);
    // The body image ends at the largest reach of the boxes from the chassis origin: a part
    // standing out of the top has only the room up to there, and is left off when that is too
    // little (the photos follow the body image, so they match the race).
    const double room = g.extentY - top - 0.03;
    // a light bar of width w on a roof at y, kept inside the picture
    auto roofY = [&](double y, double w) { return std::min(y, g.extentY - w * 0.28 * 0.75); };
    switch (look.kind) {
        case Kind::Police:
        case Kind::Ambulance:
            if (const Box* bar = roofBox(g, cab)) {
                // the light bar is the box on the roof: its base and two domes fill it
                roundedRect(cr, bar->left(), bar->bottom(), 2 * bar->hw, bar->hh * 0.9, 0.03);
                setColor(cr, hex(0x3a3e46));
                cairo_fill_preserve(cr);
                inkStroke(cr, 0.5);
                for (int i = 0; i < 2; ++i) {
                    double x0 = bar->left() + 0.02 + i * bar->hw, w = bar->hw - 0.04;
                    roundedRect(cr, x0, bar->bottom() + bar->hh * 0.7, w, bar->hh * 1.25, bar->hh * 0.5);
                    const Rgb c = i ? hex(0x2f6fe8) : hex(0xe8302a);
                    fillVertical(cr, shade(c, 0.4), c, bar->top(), bar->bottom());
                    inkStroke(cr, 0.5);
                }
            } else if (cab) {
                beacon(cr, cab->cx, roofY(cab->top(), std::min(0.5, cab->hw)), std::min(0.5, cab->hw), hex(0xe8302a), hex(0x2f6fe8));
            }
            break;
        case Kind::Van:
            if (std::string(look.name) == "POLICE TRANSPORTER" && cab)
                beacon(cr, cab->cx, roofY(cab->top(), std::min(0.5, cab->hw)), std::min(0.5, cab->hw), hex(0x2f6fe8), hex(0x2f6fe8));
            break;
        case Kind::Taxi:
            if (cab) {
                double w = std::min(0.4, cab->hw * 0.6), h = 0.12;
                double y = std::min(cab->top() - 0.02, g.extentY - 0.02 - h);
                roundedRect(cr, cab->cx - w / 2, y, w, h, 0.04);
                fillVertical(cr, hex(0xfff2a0), hex(0xf6c81e), y + h, y);
                inkStroke(cr, 0.5);
            }
            break;
        case Kind::Monster: {
            // chrome stacks behind the cab, a blower through the hood and a row of roof lamps
            const Box* cab = monsterCab(g);
            if (!cab) break;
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
                inkStroke(cr, 0.5);
                roundedRect(cr, x - 0.06, y1 - 0.04, 0.12, 0.05, 0.02);
                setColor(cr, hex(0x2e3138));
                cairo_fill(cr);
            }
            double bx0 = cab->right() + 0.12, bx1 = std::min(g.right() - 0.2, bx0 + 0.36);
            double by1 = std::min(roof, cab->top() - 0.02);
            if (bx1 - bx0 > 0.2) {
                roundedRect(cr, bx0, slab.top() - 0.03, bx1 - bx0, (by1 - 0.09) - slab.top() + 0.03, 0.04);
                fillVertical(cr, hex(0xf2f5f8), hex(0x7d8693), by1, slab.top());
                inkStroke(cr, 0.5);
                for (double x = bx0 + 0.07; x < bx1 - 0.04; x += 0.07) {
                    cairo_move_to(cr, x, slab.top());
                    cairo_line_to(cr, x, by1 - 0.12);
                }
                cairo_set_line_width(cr, 0.015);
                setColor(cr, hex(0x5a616c));
                cairo_stroke(cr);
                roundedRect(cr, bx0 - 0.03, by1 - 0.1, bx1 - bx0 + 0.06, 0.1, 0.03);
                setColor(cr, hex(0x2e3138));
                cairo_fill_preserve(cr);
                inkStroke(cr, 0.5);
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
            break;
        }
        case Kind::Dump: {
            // the tipper's cab guard: a steel lip reaching forward over the cab roof
            const Box* c = frontCab(g);
            const Box* b = loadBox(g, c);
            if (!c || !b || b->top() < c->top() - 0.05) break;
            double x0 = b->right() - 0.1, x1 = c->left() + c->hw * 0.9, y1 = std::min(b->top(), g.extentY) - 0.01;
            cairo_move_to(cr, x0, y1);
            cairo_line_to(cr, x1, y1);
            cairo_line_to(cr, x1 - 0.08, y1 - 0.09);
            cairo_line_to(cr, x0, y1 - 0.12);
            cairo_close_path(cr);
            fillVertical(cr, shade(look.accent, 0.3), shade(look.accent, -0.2), y1, y1 - 0.12);
            inkStroke(cr, 0.6);
            break;
        }
        case Kind::Fire: {
            const Box* c = frontCab(g);
            if (c) beacon(cr, c->cx, roofY(c->top(), std::min(0.4, c->hw)), std::min(0.4, c->hw), hex(0xe8302a), hex(0xe8302a));
            break;
        }
        case Kind::Jeep:
            if (openTop(g)) openJeepParts(cr, g, look);
            break;
        case Kind::Buggy:
        case Kind::Offroad: {
            if (look.kind == Kind::Offroad && cab) break;
            // windscreen frame and a roll bar over the seats
            const Box& slab = mainSlab(g);
            double wx = slab.cx + slab.hw * 0.35, base = top - 0.02, hgt = std::min({0.45, H * 0.9, room});
            if (hgt < 0.12) break;
            cairo_move_to(cr, wx, base);
            cairo_line_to(cr, wx - hgt * 0.35, base + hgt);
            cairo_set_line_width(cr, 0.09);
            setColor(cr, pal::outline);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 0.045);
            setColor(cr, hex(0xb8c0c8));
            cairo_stroke(cr);
            double rx = slab.cx - slab.hw * 0.45;
            cairo_move_to(cr, rx - 0.25, base);
            cairo_curve_to(cr, rx - 0.25, base + hgt * 1.1, rx + 0.25, base + hgt * 1.1, rx + 0.25, base);
            cairo_set_line_width(cr, 0.1);
            setColor(cr, pal::outline);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 0.055);
            setColor(cr, shade(look.accent, 0.1));
            cairo_stroke(cr);
            break;
        }
        case Kind::Quad:
            quadParts(cr, g);
            break;
        case Kind::Pickup:
            pickupBed(cr, g, look);
            break;
        case Kind::Bike:
        case Kind::Cross:
        case Kind::Scooter: {
            // handlebar at the front
            double hx = right - len * 0.15, base = top - H * 0.1;
            double rise = std::min(0.3, room + H * 0.1 - 0.04);
            if (rise < 0.1) break;
            cairo_move_to(cr, hx - 0.05, base);
            cairo_line_to(cr, hx - 0.15, base + rise);
            cairo_line_to(cr, hx - 0.3, base + rise + 0.02);
            cairo_set_line_width(cr, 0.09);
            setColor(cr, pal::outline);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 0.045);
            setColor(cr, hex(0xc8d0da));
            cairo_stroke(cr);
            break;
        }
        case Kind::Race: {
            // two raked pylons carry the wing from the tail of the slab
            const Box* w = raceWing(g);
            if (!w) break;
            const Box& s = mainSlab(g);
            const double foot = s.top() - 0.03;
            for (int k = 0; k < 2; ++k) {
                double xTop = w->left() + 2 * w->hw * (k ? 0.7 : 0.3);
                double xFoot = std::max(s.left() + 0.06, std::min(s.right(), xTop + (k ? 0.45 : 0.3)));
                cairo_move_to(cr, xTop, w->bottom() + 0.04);
                cairo_curve_to(cr, xTop + 0.02, w->bottom() - 0.2, xFoot - 0.1, foot + 0.15, xFoot, foot);
                cairo_set_line_width(cr, 0.08);
                setColor(cr, pal::outline);
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 0.035);
                setColor(cr, hex(0x5a616c));
                cairo_stroke(cr);
            }
            break;
        }
        case Kind::Tractor: {
            // a fender over the big rear wheel: a band round the top of the tyre with a little
            // room for the springs, from the front of the tyre over the top to where the
            // picture ends, closed with a rounded cap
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
                cairo_set_line_width(cr, kInk * 2);
                setColor(cr, pal::outline);
                cairo_stroke(cr);
                band();
                fillLit(cr, look.paint, wx - r1, wy + r1, wx + r1, wy, 0.3);
                cairo_new_path(cr);
                // the rolled lip along its outer edge and a sheen from above
                cairo_arc(cr, wx, wy, r1 - 0.035, a0 + 0.04, a1 - 0.02);
                cairo_set_line_width(cr, 0.03);
                setColor(cr, shade(look.paint, 0.45));
                cairo_stroke(cr);
                cairo_arc(cr, wx, wy, r0 + 0.02, a0 + 0.04, a1 - 0.02);
                cairo_set_line_width(cr, 0.025);
                setColor(cr, shade(look.paint, -0.4));
                cairo_stroke(cr);
                // the step bracket holding it to the body
                double bx = wx + (r0 + r1) / 2 * std::cos(a0 + 0.25), by = wy + (r0 + r1) / 2 * std::sin(a0 + 0.25);
                circle(cr, bx, by, 0.035);
                setColor(cr, hex(0x3a3e46));
                cairo_fill(cr);
            }
            // exhaust stack on the hood
            double ex = right - len * 0.2;
            double stack = std::min({0.35, H * 0.4, room + 0.1});
            if (stack < 0.15) break;
            roundedRect(cr, ex - 0.04, top - 0.1, 0.08, stack, 0.03);
            setColor(cr, hex(0x3a3e46));
            cairo_fill_preserve(cr);
            inkStroke(cr, 0.5);
            break;
        }
        default:
            break;
    }
    (void)bottom;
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
    cairo_pattern_t* p = cairo_pattern_create_linear(left, top, left + (right - left) * 0.6, bottom);
    Rgb hi = shade(look.paint, 0.3), lo = shade(look.paint, -0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, look.paint.r, look.paint.g, look.paint.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);

    // lower skirt in the accent colour and a dark line above it (not on two-wheelers)
    double skirt = bottom + (top - bottom) * 0.2;
    if (!twoWheeler(look.kind)) {
        cairo_rectangle(cr, left - 1, bottom - 1, right - left + 2, skirt - bottom + 1);
        setColor(cr, shade(look.accent, -0.1));
        cairo_fill(cr);
        cairo_rectangle(cr, left - 1, skirt - 0.015, right - left + 2, 0.03);
        setColor(cr, shade(look.paint, -0.5));
        cairo_fill(cr);
    }
    paintDetails(cr, g, look);
    if (closedCabin(look.kind) && !(look.kind == Kind::Jeep && openTop(g))) windows(cr, g, look);
    if (!twoWheeler(look.kind) && look.kind != Kind::Tractor && look.kind != Kind::Roller && look.kind != Kind::Quad)
        wheelArches(cr, g, look);
    if (hasBumpers(look.kind)) bumpers(cr, g, look);
    // light from above: a sheen along every top edge
    for (const Box& b : g.boxes) {
        cairo_rectangle(cr, b.left() + 0.05, b.top() - std::min(0.07, b.hh * 0.35), 2 * b.hw - 0.1, std::min(0.035, b.hh * 0.2));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
    }
    // head and tail lamps
    double lampY = skirt + (top - bottom) * 0.14;
    double lampR = std::min(0.09, (top - bottom) * 0.12);
    lamp(cr, right - lampR * 0.6, lampY, lampR, hex(0xfff2a8));
    lamp(cr, left + lampR * 0.5, lampY, lampR * 0.85, hex(0xe8302a));
    cairo_restore(cr);
    cairo_new_path(cr);
    standingParts(cr, g, look);
    cairo_restore(cr);
}

namespace {

// --- the driver in the photos ------------------------------------------------------------

struct Rider {
    double x = 0, y = 0, r = 0;  // helmet centre and radius, chassis-local metres
    bool astride = false;        // sits on top of a bike or quad (drawn over it) or inside
};

// Where the photo puts the driver: at the race's own seat where the race shows the head;
// astride the saddle of a bike or quad; otherwise in the cab.
Rider riderOf(const VehicleGeometry& g, Kind kind) {
    Rider rd;
    VehicleTable::DriverSeat seat{};
    const Box* cab = kind == Kind::Fork ? guardBox(g) : cabinBox(g);
    if (VehicleTable::driverSeat(g.id, &seat) && (seat.scale < 0 || seat.scale >= 0.05)) {
        double scale = seat.scale < 0 ? 0.14 : seat.scale;
        rd.x = seat.x;
        rd.y = seat.y;
        rd.r = 53.0 * scale / (kPixelsPerPoint * kPointsPerMetre);  // the head image's circle
        // where the race's head sits low behind the doors, the photo seats the driver up in the
        // windows instead
        if (!cab || rd.y + rd.r > cab->top() - 0.3 || rd.x < cab->left() || rd.x > cab->right()) return rd;
        rd.x = std::max(cab->left() + rd.r * 1.5, std::min(cab->right() - rd.r * 4, rd.x));
        rd.y = cab->top() - std::min(0.33, cab->hh);
        return rd;
    }
    rd.r = 0.16;
    if (twoWheeler(kind) || kind == Kind::Quad) {
        const Box* saddle = nullptr;
        for (const Box& b : g.boxes)
            if (b.hw > 0.25 && (!saddle || b.top() > saddle->top())) saddle = &b;
        double hipX = kind == Kind::Quad ? (g.rearX + g.frontX) / 2 - 0.15 : (saddle ? saddle->cx - 0.05 : g.massX);
        double hipY = (saddle ? saddle->top() : g.top()) + 0.05;
        rd.astride = true;
        rd.x = hipX + 0.3;
        rd.y = hipY + 0.62;
        return rd;
    }
    rd.x = cab ? (kind == Kind::Bus ? cab->right() - 0.45 : cab->cx - cab->hw * 0.1) : g.massX;
    rd.y = (cab ? cab->top() : g.top()) - 0.33;
    return rd;
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Rgb& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w + kInk * 1.2);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    setColor(cr, c);
    cairo_stroke(cr);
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
    inkStroke(cr, 0.6);
    limb(cr, rd.x, rd.y - r * 1.5, rd.x + r * 2.2, rd.y - r * 1.9, r * 0.5, shade(kSuit, -0.1));
    cairo_save(cr);
    cairo_translate(cr, rd.x + r * 2.5, rd.y - r * 1.7);
    cairo_scale(cr, 0.35, 1);
    circle(cr, 0, 0, r * 1.1);
    cairo_restore(cr);
    cairo_set_line_width(cr, r * 0.25);
    setColor(cr, hex(0x22242a));
    cairo_stroke(cr);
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
    const Rider rider = riderOf(g, vehicleLook(id).kind);
    double y1 = std::max({g.top(), g.rearY, g.frontY, rider.y + rider.r});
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
    // a bike hangs its wheels on a fork and a swingarm; everything else on struts
    if (twoWheeler(vehicleLook(id).kind)) {
        double forkTopX = g.right() - (g.right() - g.left()) * 0.15, forkTopY = g.top() - 0.05;
        double armX = g.massX, armY = g.bottom() + (g.top() - g.bottom()) * 0.25;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, forkTopX, forkTopY);
            cairo_line_to(cr, g.frontX, g.frontY);
            cairo_move_to(cr, armX, armY);
            cairo_line_to(cr, g.rearX, g.rearY);
            cairo_set_line_width(cr, pass ? 0.07 : 0.14);
            setColor(cr, pass ? hex(0xc8d0da) : pal::outline);
            cairo_stroke(cr);
        }
    }
    for (bool front : {true, false}) {
        if (twoWheeler(vehicleLook(id).kind)) break;
        double wx = front ? g.frontX : g.rearX, wy = front ? g.frontY : g.rearY;
        double bodyY = g.bottom() + 0.1;
        for (const Box& b : g.boxes)
            if (wx >= b.left() && wx <= b.right()) bodyY = std::min(bodyY, b.bottom() + 0.1);
        if (bodyY <= wy) continue;
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx, bodyY);
        cairo_set_line_width(cr, 0.16);
        setColor(cr, pal::outline);
        cairo_stroke(cr);
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx, bodyY);
        cairo_set_line_width(cr, 0.08);
        setColor(cr, hex(0x6a717c));
        cairo_stroke(cr);
        // the coil
        for (double y = wy + (bodyY - wy) * 0.35; y < bodyY - 0.04; y += 0.07) {
            cairo_move_to(cr, wx - 0.1, y);
            cairo_line_to(cr, wx + 0.1, y + 0.035);
        }
        cairo_set_line_width(cr, 0.035);
        setColor(cr, hex(0xe5402a));
        cairo_stroke(cr);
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
