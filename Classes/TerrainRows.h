#pragma once
// The terrains of the game, one row each, in id order (the first row is terrain 1, drawn in
// style 0): everything that tells one terrain from another. A new terrain is a new row here
// plus its art in the image generator (tools/assetgen/Terrain.cpp); the count, the menus, the
// race's background and seed, the track's profile, the image lists and the tools all follow
// from this table.
//
// Every field must be given: a row that leaves one out does not compile.
#include <limits>
#include <string>

namespace terrains {

// The images of terrain `id` besides its two textures: its photo in the selection scene and
// the flag post at the best distance on it.
inline std::string photoImage(int id) { return "terrain_" + std::to_string(id) + ".png"; }
inline std::string flagImage(int id) { return "best_flag_" + std::to_string(id) + ".png"; }

struct Colour {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

// What the race draws behind the terrain: one colour, or a gradient from the top down.
struct Background {
    bool gradient;
    Colour top;
    Colour bottom;
};
constexpr Background plain(Colour colour) { return {false, colour, colour}; }
constexpr Background gradient(Colour top, Colour bottom) { return {true, top, bottom}; }

// One coefficient k0..k6 of the height function
//   H(x) = k0 cos(x/1000 + k1 cos(x/100) + k2 cos(x/15) + k3 cos(x/10) + k4 cos(x/5) + k5 cos(x) + k6 cos(5x))
// set to a whole number drawn from lo..hi (both included) divided by `divisor`, or to a fixed
// value (no draw).
struct Draw {
    int coeff;
    bool drawn;
    int lo;
    int hi;
    float divisor;
};
constexpr Draw draw(int coeff, int lo, int hi) { return {coeff, true, lo, hi, 1.0f}; }
constexpr Draw tenths(int coeff, int lo, int hi) { return {coeff, true, lo, hi, 10.0f}; }
constexpr Draw hundredths(int coeff, int lo, int hi) { return {coeff, true, lo, hi, 100.0f}; }
constexpr Draw fixed(int coeff, int value) { return {coeff, false, value, value, 1.0f}; }

struct Draws {
    const Draw* draws;
    int count;
};
template <int N>
constexpr Draws draws(const Draw (&list)[N]) {
    return {list, N};
}
constexpr Draws kNoDraws = {nullptr, 0};

// One end of a distance band (metres).
struct Bound {
    float x;
    bool included;
};
constexpr Bound above(float x) { return {x, false}; }
constexpr Bound from(float x) { return {x, true}; }
constexpr Bound upTo(float x) { return {x, true}; }
constexpr Bound below(float x) { return {x, false}; }
constexpr Bound kNoEnd = {std::numeric_limits<float>::infinity(), true};

// The draws made at a re-draw whose distance lies in the band.
struct Band {
    Bound low;
    Bound high;
    Draws draws;
};
struct Bands {
    const Band* bands;
    int count;
};
template <int N>
constexpr Bands bands(const Band (&list)[N]) {
    return {list, N};
}

// The profile: the draws of the first coefficients, and at every re-draw (every 41 points) the
// draws made always and then those of the first band the distance lies in, each in the order
// listed. Coefficients no draw names keep their values.
struct Profile {
    Draws start;
    Draws always;
    Bands byDistance;
};

struct Row {
    const char* name;       // as displayed
    int price;              // unlock price in coins
    const char* ground;     // the ground texture, repeating both ways
    const char* surface;    // the surface band along the surface line
    Background background;  // the race's sky
    long seed;              // the race's random generator starts here (a new generator's own start is 5)
    Profile profile;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off

// COUNTRYSIDE: rolling hills that get rougher the farther the car gets, fully beyond 20 km.
inline constexpr Draw kCountrysideDraws[] = {draw(0, 1, 3), draw(1, 1, 3), draw(2, 1, 4), draw(3, 0, 1)};
inline constexpr Draw kCountryside2k[] = {draw(3, 1, 4)};
inline constexpr Draw kCountryside3k[] = {draw(3, 2, 4)};
inline constexpr Draw kCountryside4k[] = {draw(2, 1, 5)};
inline constexpr Draw kCountryside5k[] = {draw(2, 1, 5), draw(3, 2, 4)};
inline constexpr Draw kCountryside10k[] = {draw(2, 1, 5), draw(3, 3, 4), tenths(4, 1, 5)};
inline constexpr Draw kCountryside15k[] = {draw(2, 1, 5), draw(3, 2, 4), tenths(4, 1, 5), hundredths(5, 1, 5)};
inline constexpr Draw kCountryside20k[] = {draw(2, 1, 5), draw(3, 2, 4), tenths(4, 1, 5), hundredths(5, 1, 5),
                                           hundredths(6, 1, 10)};
inline constexpr Band kCountrysideBands[] = {
    {above(2000), upTo(3000), draws(kCountryside2k)},
    {above(3000), upTo(4000), draws(kCountryside3k)},
    {above(4000), upTo(5000), draws(kCountryside4k)},
    {above(5000), upTo(10000), draws(kCountryside5k)},
    {above(10000), upTo(15000), draws(kCountryside10k)},
    {above(15000), upTo(20000), draws(kCountryside15k)},
    {above(20000), kNoEnd, draws(kCountryside20k)},
};

// ARCTIC: k0 and k5 stay as they were first drawn for the whole race.
inline constexpr Draw kArcticStart[] = {draw(0, 1, 2), draw(4, 1, 2), draw(5, 0, 2)};
inline constexpr Draw kArcticDraws[] = {draw(1, 1, 10), draw(2, 4, 10)};
inline constexpr Draw kArctic4k[] = {draw(3, 1, 3)};
inline constexpr Draw kArctic10k[] = {draw(3, 1, 3), draw(4, 1, 4)};
inline constexpr Draw kArctic20k[] = {draw(3, 1, 4), draw(4, 1, 4)};
inline constexpr Band kArcticBands[] = {
    {above(4000), below(10000), draws(kArctic4k)},
    {from(10000), below(20000), draws(kArctic10k)},
    {from(20000), kNoEnd, draws(kArctic20k)},
};

// DESERT and HIGHWAY: long swells.
inline constexpr Draw kSwellStart[] = {draw(0, 1, 2), fixed(4, 2)};
inline constexpr Draw kSwellDraws[] = {draw(0, 1, 4), draw(4, 1, 2)};
inline constexpr Draw kSwell4k[] = {draw(4, 1, 3), draw(2, 1, 2)};
inline constexpr Band kSwellBands[] = {
    {above(4000), kNoEnd, draws(kSwell4k)},
};

// Each row: name, price, ground image, surface image, background, seed,
//   profile {first draws, draws at every re-draw, and by distance}.
inline constexpr Row kRows[] = {
    {"COUNTRYSIDE", 0, "stound.png", "kgrass.png",
     plain({178, 255, 255}), 5,
     {draws(kCountrysideDraws), draws(kCountrysideDraws), bands(kCountrysideBands)}},
    {"ARCTIC", 100000, "arctic-ground.png", "arctic-surface.png",
     plain({102, 194, 255}), 5,
     {draws(kArcticStart), draws(kArcticDraws), bands(kArcticBands)}},
    {"DESERT", 300000, "desert-ground.png", "desert-surface.png",
     gradient({106, 164, 208}, {159, 202, 243}), 5,
     {draws(kSwellStart), draws(kSwellDraws), bands(kSwellBands)}},
    {"HIGHWAY", 600000, "terrain-forest-ground.png", "terrain-forest-surface.png",
     gradient({178, 255, 255}, {0, 153, 255}), 100,
     {draws(kSwellStart), draws(kSwellDraws), bands(kSwellBands)}},
};

// clang-format on
#pragma GCC diagnostic pop

inline constexpr int kCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// The row drawn in `style` (the terrain id - 1), or null for a style with no terrain.
constexpr const Row* byStyle(int style) { return style >= 0 && style < kCount ? &kRows[style] : nullptr; }

}  // namespace terrains
