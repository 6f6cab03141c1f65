#pragma once
// Vehicle geometry as the game builds it (from the vehicle table), shared by the body, photo
// and wheel drawings, so the pictures line up with the collision boxes.
#include <string>
#include <vector>

#include "Kit.h"
#include "VehicleTable.h"

namespace art {

constexpr double kPointsPerMetre = 24.0;
constexpr double kPixelsPerPoint = 2.0;  // images are drawn at twice the size they are shown at

struct Box {
    double cx, cy, hw, hh;  // chassis-local metres, y up
    double left() const { return cx - hw; }
    double right() const { return cx + hw; }
    double bottom() const { return cy - hh; }
    double top() const { return cy + hh; }
};

enum class Kind {
    Jeep, Car, Sport, Mini, Wagon, Offroad, Pickup, Van, Ambulance, Police, Taxi, Camper, Race, Buggy, Truck,
    Dump, Fire, Bus, Limo, Golf, Fork, Tractor, Roller, Classic, Vintage, Quad, Bike, Scooter, Cross, Monster
};

struct VehicleLook {
    const char* name;
    Kind kind;
    Rgb paint;
    Rgb accent;
};
const VehicleLook& vehicleLook(int id);

struct VehicleGeometry {
    int id = 0;
    BodySpecs body{};
    CarSpecs tune{};          // level-1 suspension entry (hull y and density)
    std::vector<Box> boxes;   // [0] chassis, [1..4] hulls, [5] ballast
    double extentX = 0, extentY = 0;  // largest reach from the chassis origin (m)
    double pxPerMetre = 0;    // in the body image
    int pixelsWide = 0, pixelsHigh = 0;
    double massX = 0, massY = 0;                   // chassis mass centre, chassis-local
    double frontX = 0, frontY = 0, rearX = 0, rearY = 0;  // wheel centres, chassis-local
    double frontR = 0, rearR = 0;
    int frontTyre = 0, rearTyre = 0;
    double top() const;
    double bottom() const;
    double left() const;
    double right() const;
};
VehicleGeometry vehicleGeometry(int id);

// Wheel image for a tyre number: its pixel diameter (from the first vehicle using it) and the
// kind of vehicle that uses it (decides the style).
struct TyreUse {
    int diameterPx = 0;
    double radiusM = 0.5;
    Kind kind = Kind::Car;
    bool drum = false;
    int firstVehicle = 0;
};
TyreUse tyreUse(int tyreNumber);

// Draws a vehicle body in chassis-local metres (the caller sets the transform, y up).
void drawVehicleBody(cairo_t* cr, const VehicleGeometry& g);
// The driver's helmet facing right, centred at (cx, cy) with radius r, in image pixel
// coordinates (y down); px is the size of one image pixel in the current units.
void drawHelmet(cairo_t* cr, double cx, double cy, double r, double px);
// Draws wheel n centred at the origin with radius r in the current user units.
void drawWheel(cairo_t* cr, int tyreNumber, double r);

}  // namespace art
