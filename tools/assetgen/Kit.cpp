/*
 * Collects the image catalogue, renders its entries onto cairo surfaces, and supplies the shapes,
 * paint and repeatable noise their drawing callbacks use. Shape helpers append a closed outline to
 * the context's current path; paint helpers then fill or stroke it, some keeping the path and some
 * clearing it. A caller therefore builds a shape, fills it, then outlines it, and must know which
 * helper ends the path. Noise and random values follow from their arguments and seeds alone, so
 * equal inputs give equal pictures.
 */
#include "Kit.h"

#include "PhotoCard.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb hex(uint32_t rgb, double alpha) {
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb shade(const Rgb& c, double f) {
    // The target copies c's alpha, so only the colour moves: a channel of 0.4 with f = -0.25
    // becomes 0.3.
    Rgb target = f >= 0 ? Rgb{1, 1, 1, c.a} : Rgb{0, 0, 0, c.a};
    return mix(c, target, std::fabs(f));
}

Rgb withAlpha(const Rgb& c, double alpha) {
    Rgb r = c;
    r.a = alpha;
    return r;
}

namespace pal {
// These are set by calls to hex at start-up, so a global in another source file must not read them
// in its own initialiser: the order between files is not fixed.
const Rgb outline = hex(0x22191f);
const Rgb uiRed = hex(0xe2452b);
const Rgb uiRedDark = hex(0x9c2417);
const Rgb uiGold = hex(0xf6c23a);
const Rgb uiNavy = hex(0x1d2f52);
const Rgb glass = hex(0x9fd8f0, 0.62);
const Rgb white = hex(0xffffff);
}  // namespace pal

Catalogue buildCatalogue() {
    Catalogue c;
    addVehicleImages(c);
    addWheelImages(c);
    addTerrainImages(c);
    addInterfaceImages(c);
    addBestFlagImages(c);
    return c;
}

cairo_surface_t* render(const Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    // Without the return to OVER, whatever the callback drew would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (image.draw) image.draw(cr, image.width, image.height);
    cairo_destroy(cr);
    // Finishes pending drawing so that the pixels can be read directly; the surface outlives the
    // destroyed context.
    cairo_surface_flush(s);
    return s;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 96 x 24
    // box asked for 48 gets 12.
    r = std::max(0.0, std::min(r, std::min(std::fabs(w), std::fabs(h)) / 2));
    // Drops the current point, otherwise the first arc would be joined to the previous shape. The
    // arcs' own joining lines form the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    // Only the path is built under this transform. Restoring it before any stroke keeps the line
    // width even around the ellipse. Neither half axis may be zero, as cairo rejects a matrix that
    // cannot be inverted.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners: 5 points give 10 corners, 36
        // degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void addStop(cairo_pattern_t* p, double at, const Rgb& c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

void fillVertical(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillLit(cairo_t* cr, const Rgb& base, double x0, double y0, double x1, double y1, double amount) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(p, 0, shade(base, amount));
    addStop(p, 0.45, base);
    addStop(p, 1, shade(base, -amount));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillBall(cairo_t* cr, const Rgb& base, double cx, double cy, double r, double amount) {
    // The light spot sits up and left of the centre, and the outer circle is 5% larger than the
    // ball, so the rim stops just short of the darkest colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
    addStop(p, 0, shade(base, amount));
    addStop(p, 0.55, base);
    addStop(p, 1, shade(base, -amount * 0.8));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokePx(cairo_t* cr, double px, const Rgb& c) {
    cairo_save(cr);
    // The path is already held in device space, so resetting the matrix changes the pen width but
    // not the shape. The restore brings back the matrix, width and colour; the path is not part of
    // the saved state.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, px);
    setColor(cr, c);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void outlinePx(cairo_t* cr, double px) {
    strokePx(cr, px, pal::outline);
    cairo_new_path(cr);
}

void strokeLine(cairo_t* cr, double width, const Rgb& c) {
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
}

void strokeKept(cairo_t* cr, double width, const Rgb& c) {
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke_preserve(cr);
}

void strokeTube(cairo_t* cr, double outer, double inner, const Rgb& core) {
    // Wide stroke first, narrow one over it: outer 10 and inner 6 leave a dark edge of 2 on each
    // side.
    strokeKept(cr, outer, pal::outline);
    strokeLine(cr, inner, core);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    // Adds to whatever path is current, so the path should be empty on entry. The band is half as
    // high as h, which limits its radius to h / 4.
    roundedRect(cr, x, y, w, h * 0.5, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, strength * 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void cardFrame(cairo_t* cr, int w, int h, double m, double r, const Rgb& trim) {
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    strokePx(cr, 8, trim);
    cairo_new_path(cr);
    // With m = 14 and no scaling, the trim covers 10 to 18 from the image edge and this outline
    // 7.5 to 12.5, leaving trim visible from 12.5 inwards.
    roundedRect(cr, m - 4, m - 4, w - 2 * m + 8, h - 2 * m + 8, r + 4);
    outlinePx(cr, 5);
}

namespace {
// The plate the selection scene writes the number on ("51/51" at most, white, 15 points). The
// scene shows the photo at 0.6 of its 512 x 256 points, so one scene point is 1024 / 307.2 =
// 3.33 pixels here, and the number's letters land at about x 882-1002, y 453-491 of the image:
// in the card's bottom-right corner, where its border runs. The plate's flat navy reaches 9-14
// pixels (about 3 scene points) past the letters on every side, and the card's frame, its white
// border and dark outline, runs round the plate; that takes the frame a few pixels past the card
// at the right and the bottom. The plate runs off the card's bottom edge, so the letters keep
// plate colour below them too.
void platePath(cairo_t* cr, double grow) {
    using namespace photocard;
    // Edges and radii grow by the same amount, so plates drawn at different sizes form rings of
    // even width.
    const double x0 = kPlateLeft - grow, y0 = kPlateTop - grow, x1 = kPlateRight + grow, y1 = kPlateBottom + grow;
    const double rc = kPlateRadius + grow, rl = kPlateTopLeftRadius + grow;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - rc, y0 + rc, rc, -M_PI / 2, 0);
    cairo_arc(cr, x1 - rc, y1 - rc, rc, 0, M_PI / 2);
    cairo_arc(cr, x0 + rc, y1 - rc, rc, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + rl, y0 + rl, rl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
}  // namespace

void numberPlateShadow(cairo_t* cr) {
    cairo_save(cr);
    // The same shift as the card shadow in terrainPhoto. Both shapes go into one path and one
    // fill, so their overlap is not darkened twice.
    cairo_translate(cr, 4, 8);
    platePath(cr, photocard::kPlateRim + photocard::kPlateOutline);
    cairo_restore(cr);
}

// Outside the card the plate gets the card's border and outline; inside, a narrower white border
// parts it from the picture, so that the cost line beside it keeps a gap.
void numberPlate(cairo_t* cr, int w, int h, double m, double r) {
    using namespace photocard;
    const double white = 1.5;  // the card's white border ends 1.5 px outside its edge
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule, the image rectangle with the card shape inside it clips to the area
    // outside the card. The wide outline and rim are painted only there.
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRect(cr, m - white, m - white, w - 2 * m + 2 * white, h - 2 * m + 2 * white, r + white);
    cairo_clip(cr);
    platePath(cr, kPlateRim + kPlateOutline);
    setColor(cr, pal::outline);
    cairo_fill(cr);
    platePath(cr, kPlateRim);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_restore(cr);
    // The clip is gone here, so the narrow rim and the navy plate also cover the part inside the
    // card.
    platePath(cr, kPlateInnerRim);
    setColor(cr, pal::white);
    cairo_fill(cr);
    platePath(cr, 0);
    setColor(cr, pal::uiNavy);
    cairo_fill(cr);
}

void dropShadow(cairo_t* cr, double dx, double dy, double alpha) {
    cairo_save(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_translate(cr, dx, dy);
    // Points pass through the old matrix first and the shift second, so the offset stays in device
    // pixels under any scale or rotation. The fill uses up the path; the caller must build the
    // shape again before painting it.
    cairo_transform(cr, &m);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

// --- noise -------------------------------------------------------------------------------

static uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h *= 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x165667B1u;
    h ^= h >> 13;
    return h;
}

static double lattice(int x, int y, int px, int py, uint32_t seed) {
    // The second modulo brings negative cells into range: with px = 8, x = -1 gives 7 and x = 8
    // gives 0. Periods must be positive.
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    return (hash3(x, y, seed) & 0xffffff) / double(0xffffff);
}

double periodicNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // Smooth weights, flat at both cell borders, hide the grid: fx = 0.25 gives 0.156.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = lattice(x0, y0, periodX, periodY, seed), b = lattice(x0 + 1, y0, periodX, periodY, seed);
    double c = lattice(x0, y0 + 1, periodX, periodY, seed), d = lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fbm(double x, double y, int periodX, int periodY, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Coordinates and periods double together, so each octave still repeats over the same
        // stretch: 0 to 8 with period 8, then 0 to 16 with period 16. Dividing by the summed
        // weights needs at least one octave.
        sum += amp * periodicNoise(x, y, periodX, periodY, seed + o * 131);
        norm += amp;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5;
    }
    return sum / norm;
}

uint32_t Rand::next() {
    // A state of zero would stay zero, so s must be non-zero.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Divides by 2^24, one more than the largest masked value, so the fraction stays below 1.
double Rand::uniform(double lo, double hi) { return lo + (hi - lo) * ((next() & 0xffffff) / double(0x1000000)); }

// range(5, 7) takes the remainder by 3 and yields 5, 6 or 7; hi must not be below lo.
int Rand::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

// fn runs nine times, so random choices inside it must restart from one seed each time, as
// groundTexture does, or the copies would not match at the edges.
void tiled(double w, double h, const std::function<void(double, double)>& fn) {
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) fn(i * w, j * h);
}

}  // namespace art
