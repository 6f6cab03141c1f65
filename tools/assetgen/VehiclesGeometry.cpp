// Vehicle geometry as the game builds it from the vehicle table, and which vehicles each tyre
// image serves.
#include <algorithm>
#include <cmath>

#include "VehiclesDraw.h"

namespace art {

// Turns one vehicle's table rows into six boxes, a picture size, a mass centre and wheel
// positions, and finds a drawn size for a tyre image. The edge methods fold over the boxes, so
// with no boxes they return their start value of plus or minus 1e9. Wheel positions hang off the
// mass centre, which therefore has to be worked out first.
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

// Box order is chassis, four hull boxes, ballast; the density list further down is matched to it
// by index, so change both together.
VehicleGeometry vehicleGeometry(int id) {
    VehicleGeometry g;
    g.id = id;
    VehicleTable::bodyRow(id, &g.body);
    VehicleTable::suspensionEntry(id, 1, &g.tune);
    const BodySpecs& b = g.body;
    g.boxes.push_back({0, 0, b.chassisHalfWidth, b.chassisHalfHeight});
    for (int k = 0; k < 4; ++k) g.boxes.push_back({b.hullX[k], g.tune.hullY[k], b.hullHalfWidth[k], b.hullHalfHeight[k]});
    g.boxes.push_back({b.ballastX, b.ballastY, b.ballastHalfWidth, b.ballastHalfHeight});
    // Extents are measured from the body origin, not between edges: boxes spanning -1 to 2 give 2,
    // so the picture is 4 wide and the origin stays at its centre.
    for (const Box& bx : g.boxes) {
        g.extentX = std::max(g.extentX, std::max(std::fabs(bx.left()), std::fabs(bx.right())));
        g.extentY = std::max(g.extentY, std::max(std::fabs(bx.bottom()), std::fabs(bx.top())));
    }
    double scale = b.bodyScale > 0 ? b.bodyScale : 0.4;
    g.pxPerMetre = kPixelsPerPoint * kPointsPerMetre / scale;
    g.pixelsWide = std::max(2, static_cast<int>(std::lround(2 * g.extentX * g.pxPerMetre)));
    g.pixelsHigh = std::max(2, static_cast<int>(std::lround(2 * g.extentY * g.pxPerMetre)));
    // Mass centre with every box's density, as the physics sees it once all five are attached.
    double densities[6] = {
        10, g.tune.hullDensity[0], g.tune.hullDensity[1], g.tune.hullDensity[2], g.tune.hullDensity[3], b.ballastDensity};
    double m = 0, mx = 0, my = 0;
    for (int i = 0; i < 6; ++i) {
        // The box fields are half sizes, hence the 4: half sizes 1 and 0.25 at density 10 weigh
        // 10.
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
    // Rear distance is subtracted, so a positive table value lies behind the mass centre.
    g.rearX = g.massX - b.rearWheelX;
    g.rearY = g.massY - b.rearWheelDrop;
    g.frontR = b.frontWheelRadius;
    g.rearR = b.rearWheelRadius;
    g.frontTyre = static_cast<int>(b.frontTyreImage);
    g.rearTyre = static_cast<int>(b.rearTyreImage);
    return g;
}

// The lowest id using the image decides, and within a vehicle the front wheel is tested before the
// rear.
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
        // The scale is a divisor below, so such a vehicle is passed over.
        if (s <= 0) continue;
        use.diameterPx = static_cast<int>(std::lround(kPixelsPerPoint * 2 * r * kPointsPerMetre / s));
        use.radiusM = r;
        use.tyres = bodyStyle(vehicleLook(id).kind).tyres;
        use.front = static_cast<int>(b.frontTyreImage) == n;
        use.firstVehicle = id;
        return use;
    }
    // A tyre number no vehicle uses keeps a common jeep-sized wheel.
    use.diameterPx = static_cast<int>(std::lround(kPixelsPerPoint * 2 * 0.5 * kPointsPerMetre / 0.35));
    return use;
}

}  // namespace art
