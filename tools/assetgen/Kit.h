#pragma once
// The drawing kit every image of the game is made with: colours, rounded shapes, outlines,
// gradients with one light direction (from the top left), tileable noise, and the catalogue of
// image files the generator writes.
#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb hex(uint32_t rgb, double alpha = 1.0);
Rgb mix(const Rgb& a, const Rgb& b, double t);
// f > 0 towards white, f < 0 towards black.
Rgb shade(const Rgb& c, double f);
Rgb withAlpha(const Rgb& c, double alpha);

// Shared palette: one outline colour and one interface scheme for the whole game.
namespace pal {
extern const Rgb outline;      // near-black brown-navy used for every outline
extern const Rgb uiRed;        // buttons, bar, squares
extern const Rgb uiRedDark;
extern const Rgb uiGold;       // trims, coins
extern const Rgb uiNavy;       // panels
extern const Rgb glass;
extern const Rgb white;
}  // namespace pal

// One image file: its name, its size in pixels and how to draw it. The drawing receives a
// cleared ARGB surface of exactly that size, pixel coordinates, origin top left.
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*, int w, int h)> draw;
};
using Catalogue = std::vector<Image>;

// Every kind of image adds its files to the catalogue.
void addVehicleImages(Catalogue& out);
void addWheelImages(Catalogue& out);
void addTerrainImages(Catalogue& out);
void addInterfaceImages(Catalogue& out);
void addBestFlagImages(Catalogue& out);  // the best-distance flag, one per terrain style
Catalogue buildCatalogue();

// Renders one image into a new surface (the caller destroys it).
cairo_surface_t* render(const Image& image);

// --- paths -------------------------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// An ellipse of half axes rx and ry around (cx, cy), its rx axis turned by `angle` from the x axis.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
// A regular star / gear outline around (cx, cy).
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation = 0);

// --- paint -------------------------------------------------------------------------------
void setColor(cairo_t* cr, const Rgb& c);
// Fills the current path (kept) with a vertical gradient from top to bottom between y0 and y1
// (user space).
void fillVertical(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1);
// Fills the current path (kept) lit from the top left: lighter at (x0, y0), darker at (x1, y1).
void fillLit(cairo_t* cr, const Rgb& base, double x0, double y0, double x1, double y1, double amount = 0.25);
// Radial fill: light spot near the top left of a circle of radius r around (cx, cy).
void fillBall(cairo_t* cr, const Rgb& base, double cx, double cy, double r, double amount = 0.35);
// Strokes the current path (kept) with a width given in device pixels whatever the transform.
void strokePx(cairo_t* cr, double px, const Rgb& c);
// The standard dark outline: strokes the current path and clears it.
void outlinePx(cairo_t* cr, double px);
// Strokes the current path with a width in user units and clears it; strokeKept keeps it.
void strokeLine(cairo_t* cr, double width, const Rgb& c);
void strokeKept(cairo_t* cr, double width, const Rgb& c);
// A tube, rail or bar seen from the side: the path stroked in the outline colour at `outer`,
// then its core colour at `inner` over it, so it reads as a rod with dark edges. Clears the path.
void strokeTube(cairo_t* cr, double outer, double inner, const Rgb& core);
// A soft glossy highlight band over the upper part of the current clip.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.35);
// Soft drop shadow of the current path, offset down-right, in device pixels.
void dropShadow(cairo_t* cr, double dx, double dy, double alpha);
// The frame of a w x h card inset by m with corners of radius r: an 8 px line in the trim colour
// along its edge and the 5 px dark outline just outside that. Clears the path.
void cardFrame(cairo_t* cr, int w, int h, double m, double r, const Rgb& trim);
// The selection photos' number plate (PhotoCard.h): its path for the card's shadow (added to
// the current path), and the plate itself, drawn over the finished card.
void numberPlateShadow(cairo_t* cr);
void numberPlate(cairo_t* cr, int w, int h, double m, double r);

// --- noise -------------------------------------------------------------------------------
// Value noise that repeats every `period` lattice cells in x and y: seamless textures.
double periodicNoise(double x, double y, int periodX, int periodY, uint32_t seed);
// Sum of octaves of periodic noise, result roughly in [0, 1].
double fbm(double x, double y, int periodX, int periodY, uint32_t seed, int octaves);
// Small deterministic random generator for placing details.
struct Rand {
    uint32_t s;
    explicit Rand(uint32_t seed) : s(seed * 2654435761u + 1013904223u) {}
    uint32_t next();
    double uniform(double lo = 0, double hi = 1);
    int range(int lo, int hi);  // both included
};

// Draws `fn(dx, dy)` at the nine offsets of a w x h tile, so a detail that crosses an edge
// comes back in on the opposite side.
void tiled(double w, double h, const std::function<void(double dx, double dy)>& fn);

}  // namespace art
