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

// What a vehicle is drawn as. Each kind belongs to one family file (Vehicles<Family>.cpp),
// which gives its paint, glass, parts and driver; the look table picks the kind per vehicle.
enum class Kind {
    // jeeps and cars (VehiclesCars.cpp)
    Jeep, Car, Sport, Mini, Wagon, Offroad, Pickup, Buggy, Classic, Vintage, Limo,
    // vans and buses (VehiclesVans.cpp)
    Van, Camper, Bus,
    // trucks (VehiclesTrucks.cpp)
    Truck, Dump, Fire,
    // two-wheelers and quads (VehiclesBikes.cpp)
    Bike, Scooter, Cross, Quad,
    // tractors and machines (VehiclesMachines.cpp)
    Tractor, Roller, Fork, Golf,
    // specials (VehiclesSpecials.cpp)
    Ambulance, Police, Taxi, Race, Monster
};

// The picture on a vehicle's side, for kinds whose vehicles differ by more than colour.
enum class Livery {
    Plain,        // the kind's own band or stripe
    Camouflage,   // army: camouflage blotches and a white star
    PostBand,     // a band in the accent colour with a horn roundel
    Parcel,       // a parcel on the side and a low band
    PoliceCheck,  // a two-row blue and white check band
    TwoTone,      // a white upper half over the paint, parted by a chrome line
};

// Traits of one vehicle beyond its kind (bit flags).
enum Trait : unsigned {
    kClosedLoad = 1u << 0,  // goods behind the cab: glass only in the cab, a sliding side door
    kBlueBeacon = 1u << 1,  // a blue light on the cab roof
};

struct VehicleLook {
    std::string name;  // the game's own display name (its catalogue)
    Kind kind;
    Rgb paint;
    Rgb accent;
    Livery livery = Livery::Plain;
    unsigned traits = 0;
    bool has(Trait t) const { return (traits & t) != 0; }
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

// How a family's wheels look.
enum class Tyres {
    Road,     // spoked rims, smooth tyre
    Knobbly,  // six-spoke rims with a lugged tread
    Tractor,  // big lugged tractor tyres
    Bike,     // thin spoked bike wheels
    Roller,   // a steel drum in front, small rims behind
};

// Wheel image for a tyre number: its pixel diameter (from the first vehicle using it) and the
// style of the family that uses it.
struct TyreUse {
    int diameterPx = 0;
    double radiusM = 0.5;
    Tyres tyres = Tyres::Road;
    bool front = false;  // first used as a front wheel
    int firstVehicle = 0;
};
TyreUse tyreUse(int tyreNumber);

// Draws a vehicle body in chassis-local metres (the caller sets the transform, y up).
void drawVehicleBody(cairo_t* cr, const VehicleGeometry& g);
// The driver's helmet facing right, centred at (cx, cy) with radius r, in image pixel
// coordinates (y down); px is the size of one image pixel in the current units.
void drawHelmet(cairo_t* cr, double cx, double cy, double r, double px);
// The name of the vehicle a "car_N.png" or "car_body_N.png" file shows, "" for other files.
std::string vehicleImageCaption(const std::string& file);
// Draws wheel n centred at the origin with radius r in the current user units.
void drawWheel(cairo_t* cr, int tyreNumber, double r);

}  // namespace art
