#pragma once
// The vehicle drawing pipeline as the family files see it: the style a family gives each of
// its kinds, and the shared shapes and parts they are drawn with. All in chassis-local metres,
// y up (the pipeline sets the transform).
#include "Vehicles.h"

namespace art {

constexpr double kInk = 0.045;  // outline width in metres: the same line weight on screen everywhere

// Strokes the current path in the outline colour at k times the standard weight, and clears it.
void ink(cairo_t* cr, double k = 1.0);

// --- where things are on a body ----------------------------------------------------------

// The widest box: the main slab of the body.
const Box& mainSlab(const VehicleGeometry& g);
// The box with the highest top that does not span the whole vehicle: where the cabin is. A
// thin box on top of it (a light bar, a sign) is passed over for the tall box it stands on.
const Box* cabinBox(const VehicleGeometry& g);
// The wide box standing on the chassis with the highest top (a fork truck's overhead guard).
const Box* guardBox(const VehicleGeometry& g);
// A thin box standing on the cabin roof, if there is one.
const Box* roofBox(const VehicleGeometry& g, const Box* cab);
// Trucks and vans with the cab up front: the tallest box reaching the front end.
const Box* frontCab(const VehicleGeometry& g);
// The lowest box bottom / highest box top under x.
double bodyBottomAt(const VehicleGeometry& g, double x);
double bodyTopAt(const VehicleGeometry& g, double x);
// The body image ends at the largest reach of the boxes from the chassis origin: a part
// standing out of the top has only this much room above the highest box.
double roomAbove(const VehicleGeometry& g);
// The height for a light bar of width w on a roof at y, kept inside the picture.
double roofY(const VehicleGeometry& g, double y, double w);

// --- shared parts ------------------------------------------------------------------------

void lamp(cairo_t* cr, double x, double y, double r, const Rgb& c);
void stripe(cairo_t* cr, double x0, double x1, double y, double h, const Rgb& c);
void star5(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
// A radiator grille of width w ending at x.
void grille(cairo_t* cr, double x, double y0, double y1, double w);
// A light bar on a roof at (x, y): two domes on a base, lit from above.
void beacon(cairo_t* cr, double x, double y, double w, const Rgb& left, const Rgb& right);
// One tinted pane, raked at its front and rear edges.
void glassPane(cairo_t* cr, double x0, double y0, double x1, double y1, double slantFront, double slantRear);
// An open cab: the box is a frame of tubes around a half see-through dark inside.
void openCage(cairo_t* cr, const Box& b, const VehicleLook& look, double post);
// Two white racing stripes along the belt line.
void racingStripes(cairo_t* cr, const VehicleGeometry& g);
// The plain livery: a light line along the belt in a paler shade of the paint.
void beltLine(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look);

// Where the glass goes and how it is cut.
struct Glazing {
    enum class Cab {
        Cabin,     // the cabin box (cabinBox)
        FrontCab,  // a cab up front (frontCab): one pane in its front part
        LongBody,  // the tallest long box: a row of side windows down the body
    };
    Cab cab = Cab::Cabin;
    int maxPanes = 3;
    bool rake = true;       // the front pane raked like a windscreen
    bool doorSeams = true;  // door seams and a handle under the glass
    bool cabOnly = false;   // glass only at the front of the cab: a closed box behind it
};
void windows(cairo_t* cr, const VehicleGeometry& g, const Glazing& glazing);
// The common glass: up to three panes in the cabin, the front one raked, door seams under them.
void cabinGlass(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look);

// --- the driver ----------------------------------------------------------------------------

struct Rider {
    double x = 0, y = 0, r = 0;  // helmet centre and radius, chassis-local metres
    bool astride = false;        // sits on top of a bike or quad (drawn over it) or inside
};
// The race's own seat where the vehicle table gives one; when it sits low behind the doors of
// `cab`, the photo seats the driver up in the windows instead. False when there is no seat.
bool raceSeat(const VehicleGeometry& g, const Box* cab, Rider* out);
// Seated in `cab` with the helmet at x (the race's seat first, where there is one).
Rider seatedIn(const VehicleGeometry& g, const Box* cab, double x);
// The common driver: in the cabin, a little behind its middle.
Rider cabinRider(const VehicleGeometry& g);
// The highest wide box: the saddle of a bike or quad.
const Box* saddleBox(const VehicleGeometry& g);
// Astride a saddle with the hip at (hipX, hipY).
Rider astride(double hipX, double hipY);

// --- what a family gives each of its kinds ---------------------------------------------------

using DrawFn = void (*)(cairo_t* cr, const VehicleGeometry& g, const VehicleLook& look);

enum class Arches { None, Plain, Flared };
enum class Bumpers { None, Dark, Chrome };

struct BodyStyle {
    bool skirt = true;              // a lower skirt in the accent colour
    Arches arches = Arches::Plain;  // wheel wells cut into the lower edge
    Bumpers bumpers = Bumpers::Dark;
    Tyres tyres = Tyres::Road;
    bool openSides = false;                                            // a roof on posts: no filler joins it to the body
    bool twoWheels = false;                                            // the photo hangs the wheels on a fork and a swingarm
    void (*outline)(cairo_t* cr, const VehicleGeometry& g) = nullptr;  // shapes added to the silhouette
    DrawFn paint = nullptr;                                 // livery and details inside the silhouette, under the glass
    DrawFn windows = nullptr;                               // the glass
    DrawFn parts = nullptr;                                 // slim parts standing out of the boxes
    Rider (*rider)(const VehicleGeometry& g) = cabinRider;  // where the photo seats the driver
};

// Each family file answers for its own kinds (null for the others).
const BodyStyle* carStyle(Kind k);
const BodyStyle* vanStyle(Kind k);
const BodyStyle* truckStyle(Kind k);
const BodyStyle* bikeStyle(Kind k);
const BodyStyle* machineStyle(Kind k);
const BodyStyle* specialStyle(Kind k);
const BodyStyle& bodyStyle(Kind k);
// The standard body (skirt, plain arches, dark bumpers, road tyres, the common driver) with the
// given livery, glass and parts.
BodyStyle plainBody(DrawFn paint, DrawFn windows = nullptr, DrawFn parts = nullptr);

// The outline of the body (every box with softened corners, joined where they stack).
void silhouette(cairo_t* cr, const VehicleGeometry& g);

}  // namespace art
