#pragma once
// The vehicles of the game, one row each, in id order (the first row is vehicle 1): everything
// that tells one vehicle from another. A new vehicle is a new row here plus its look in the
// image generator (tools/assetgen/VehiclesLooks.cpp); the count, the menus, the physics
// records, the image lists and the tools all follow from this table.
//
// Every field must be given: a row that leaves one out does not compile.
//
// Units: metres of the physics world, kilograms per square metre, newton-metres, hertz.
// Chassis-local x points in the driving direction and y up, from the point the chassis body is
// created at.
//
// How the rows were laid out. The car's physics puts the wheels relative to the chassis' mass
// centre, so each row was laid out together with its box densities: the mass centre sits low
// and between the wheels, the lowest box stays clear of the ground with the springs compressed
// at the softest setting, and the rear wheel starts at least 0.86 m behind the chassis origin
// (the reverse barrier at x = 8 m must hold at the start line). Mass follows the engine: a
// vehicle with 60 N·m at level 1 weighs 15-25 kg so that it can climb the hills of the first
// terrain; the trucks, the bus and the big jeeps carry more. The light ones on small wheels
// (golf cart, motorbike, buggy, big jeep, big tractor) hang their mass low between the wheels,
// with short wheel drops and heavier floors: with the four-wheel drive and the grip of level 10
// they would otherwise lift their noses over backwards when the pedal goes down as they land
// from the drop at the start.
//
// One tyre image number keeps one radius/scale ratio wherever it is used, so that the wheel
// image drawn for it matches its circle: tire_1 and tire_19 10/7 (0.5/0.35), tire_11 0.48/0.34,
// tire_20 4/3, tire_27 1.4, the other images 1.5. tire_2 (AMBULANCE 0.45/0.3, CAMPER 0.4/0.25)
// and tire_14 (RACE CAR front 0.45/0.3, rear 0.55/0.38) come with two ratios each in those
// vehicles' fixed rows; no other vehicle uses them.

#include <string>

namespace vehicles {

// The images of vehicle `id`: its photo in the selection scene and its body in the race; and
// the wheel image numbered `n` (Wheel::tyreImage).
inline std::string photoImage(int id) { return "car_" + std::to_string(id) + ".png"; }
inline std::string bodyImage(int id) { return "car_body_" + std::to_string(id) + ".png"; }
inline std::string tyreImage(int n) { return "tire_" + std::to_string(n) + ".png"; }

constexpr int kMaxLevel = 10;  // upgrade levels run 1..10

// The order in which the car attaches its four sprites; a later sprite draws over an earlier one.
enum class DrawOrder {
    WheelsOverBody = 0,  // head, body, front wheel, rear wheel
    BodyOverWheels = 1,  // head, front wheel, rear wheel, body
    RearWheelOver = 2,   // head, front wheel, body, rear wheel
    FrontWheelOver = 3,  // head, rear wheel, body, front wheel
};

struct Wheel {
    int tyreImage;  // n of the image "tire_<n>.png"
    float scale;    // sprite scale of that image
    float radius;
    float x;        // ahead of (front) or behind (rear) the chassis mass centre
    float drop;     // below the chassis mass centre
};

// The ballast box, chassis-local.
struct Ballast {
    float x;
    float y;
    float halfWidth;
    float halfHeight;
    float density;
};

// The main chassis box, centred on the chassis origin.
struct Chassis {
    float halfWidth;
    float halfHeight;
};

// One value per hull box: a row gives all four.
struct Four {
    constexpr Four(float a, float b, float c, float d) : v{a, b, c, d} {}
    constexpr float operator[](int box) const { return v[box]; }
    float v[4];
};

// The hull boxes' y and density at one suspension level.
struct HullLevel {
    Four y;
    Four density;
};

// How the hull follows the suspension level.
struct HullTravel {
    float drop;                // every box goes down by up to this at level 10 (m)
    float gain;                // and the boxes of gainMask gain up to this density
    unsigned gainMask;         // bit k: box k + 1
    const HullLevel* byLevel;  // or: the hull at each level 1..10, in place of drop and gain
};
constexpr unsigned kBox1 = 1u << 0;
constexpr HullTravel kFixedHull = {0, 0, 0, nullptr};  // the same hull at every level
constexpr HullTravel lowered(float drop, float gain, unsigned gainMask) { return {drop, gain, gainMask, nullptr}; }
constexpr HullTravel hullByLevel(const HullLevel (&levels)[kMaxLevel]) { return {0, 0, 0, levels}; }

// The four hull boxes, chassis-local; y and density at suspension level 1.
struct Hull {
    Four halfWidth;
    Four halfHeight;
    Four x;
    Four y;
    Four density;
    HullTravel travel;
};

// The rear motor's torque by engine level, and the front motor's by 4WD level (level 1 of the
// 4WD is rear-wheel drive). With B the base and L the level:
enum class EngineShape {
    Gentle,  // rear: B at level 1, B + 2 L at 2..10; front: B + 2 L
    Strong,  // rear: B + 5 (L - 1); front: B + 5 (L - 2)
    Steady,  // rear: B + 4 (L - 1); front: B + 4 (L - 2), and B + 34 at level 10
};
struct Engine {
    EngineShape shape;
    float base;
};
constexpr Engine gentle(float base) { return {EngineShape::Gentle, base}; }
constexpr Engine strong(float base) { return {EngineShape::Strong, base}; }
constexpr Engine steady(float base) { return {EngineShape::Steady, base}; }

// Wheel friction by tyre level: atLevel1 + (L - 1), or byLevel[L - 1] where given.
struct Grip {
    int atLevel1;
    const float* byLevel;
};
constexpr Grip grip(int atLevel1) { return {atLevel1, nullptr}; }
constexpr Grip gripByLevel(const float (&levels)[kMaxLevel]) { return {0, levels}; }

// The springs by suspension level are 5.0, 5.5, ... 9.0 and 10.0 Hz with damping L + 1 at both
// wheels; a departure replaces some of those values at levels from..to, in the order listed.
enum SpringField : unsigned {
    kRearHz = 1u << 0,
    kFrontHz = 1u << 1,
    kRearDamping = 1u << 2,
    kFrontDamping = 1u << 3,
    kHz = kRearHz | kFrontHz,
    kDamping = kRearDamping | kFrontDamping,
};
struct SpringDeparture {
    int from;
    int to;
    unsigned fields;  // SpringField bits
    // The value at level L: (offset + perLevel L) / divisor.
    int offset;
    int perLevel;
    int divisor;
};
struct Springs {
    const SpringDeparture* departures;
    int count;
};
constexpr Springs kStandardSprings = {nullptr, 0};
template <int N>
constexpr Springs springs(const SpringDeparture (&departures)[N]) {
    return {departures, N};
}

// Where the driver's head sits: offset from the chassis origin and the head sprite's scale.
struct Seat {
    bool given;  // false: the head stays where the car put it
    float x;
    float y;
    float scale;  // < 0: the head keeps its scale
};
constexpr float kKeepHeadScale = -1.0f;
constexpr Seat seat(float x, float y, float scale = kKeepHeadScale) { return {true, x, y, scale}; }
constexpr Seat kNoSeat = {false, 0, 0, kKeepHeadScale};

struct Row {
    const char* name;  // as displayed
    int price;         // unlock price in coins
    Wheel front;
    Wheel rear;
    DrawOrder drawOrder;
    float bodyScale;   // sprite scale of the body image
    Ballast ballast;
    Chassis chassis;
    Hull hull;
    Engine engine;
    Grip grip;
    Springs springs;
    Seat seat;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off

// The JEEP's hull by suspension level: the boxes go down and the end boxes fill in.
inline constexpr HullLevel kJeepHull[kMaxLevel] = {
    {{0.0f, 0.1f, 0.1f, 0.0f}, {0, 1.0f, 1.0f, 0}},
    {{0, 0, 0, 0}, {0.1f, 1.0f, 1.0f, 0.1f}},
    {{-0.1f, -0.1f, -0.1f, -0.1f}, {0.2f, 1.0f, 1.0f, 0.2f}},
    {{-0.15f, -0.15f, -0.15f, -0.15f}, {0.3f, 1.0f, 1.0f, 0.3f}},
    {{-0.2f, -0.2f, -0.2f, -0.2f}, {0.4f, 1.0f, 1.0f, 0.4f}},
    {{-0.25f, -0.25f, -0.25f, -0.25f}, {0.5f, 1.0f, 1.0f, 0.5f}},
    {{-0.3f, -0.3f, -0.3f, -0.3f}, {0.6f, 1.0f, 1.0f, 0.6f}},
    {{-0.35f, -0.35f, -0.35f, -0.35f}, {0.7f, 1.0f, 1.0f, 0.7f}},
    {{-0.4f, -0.4f, -0.4f, -0.4f}, {0.8f, 1.0f, 1.0f, 0.8f}},
    {{-0.5f, -0.5f, -0.5f, -0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}},
};
inline constexpr float kJeepGrip[kMaxLevel] = {5, 8, 10, 12, 14, 16, 18, 20, 22, 24};

// Springs that depart from the usual curve: {from level, to level, fields, offset, per level, divisor}.
inline constexpr SpringDeparture kMilitaryJeepSprings[] = {{1, 10, kHz, 5, 0, 1}};  // 5.0 Hz at every level
inline constexpr SpringDeparture kBlueJeepSprings[] = {{10, 10, kFrontDamping, 1, 0, 1}};
inline constexpr SpringDeparture kGreenJeepSprings[] = {{9, 9, kFrontDamping, 1, 0, 1}};
inline constexpr SpringDeparture kTaxiSprings[] = {{1, 3, kHz, 6, 0, 1}};
inline constexpr SpringDeparture kSmallVanSprings[] = {{1, 1, kHz, 6, 0, 1}};
// The CAMPER's front wheel softens at level 2; level 10 damps both at 10.
inline constexpr SpringDeparture kCamperSprings[] = {
    {2, 2, kFrontHz, 3, 0, 1}, {2, 2, kFrontDamping, 5, 0, 10}, {10, 10, kDamping, 10, 0, 1}};
inline constexpr SpringDeparture kFirmDamping[] = {{1, 10, kDamping, 2, 0, 1}};  // 2.0 at every level
inline constexpr SpringDeparture kMediumTractorSprings[] = {{5, 5, kFrontDamping, 6, 0, 10}};
// 6, 7, 8 Hz at levels 1-3, then damping L + 5.
inline constexpr SpringDeparture kFiretruckSprings[] = {{1, 3, kHz, 5, 1, 1}, {4, 10, kDamping, 5, 1, 1}};
// Damping 2.0 at level 1, then L / 10.
inline constexpr SpringDeparture kOrangeJeepSprings[] = {{1, 1, kDamping, 2, 0, 1}, {2, 10, kDamping, 0, 1, 10}};

// Each row: name, price,
//   front wheel {tyre image, scale, radius, x, drop}, rear wheel {the same},
//   draw order, body scale, ballast {x, y, half width, half height, density}, chassis {half width, half height},
//   hull {{half widths}, {half heights}, {x}, {y at level 1}, {density at level 1}, travel with the suspension},
//   engine, grip, springs, seat.
inline constexpr Row kRows[] = {
    // 1 JEEP
    {"JEEP", 1000,
     {1, 0.35f, 0.5f, 1.15f, 1.0f}, {1, 0.35f, 0.5f, 1.15f, 1.0f},
     DrawOrder::BodyOverWheels, 0.35f, {0.0f, 0.5f, 0.1f, 0.2f, 0}, {1.8f, 0.25f},
     {{0.45f, 0.45f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.25f, 0.25f}, {-1.35f, -0.52f, 0.4f, 1.35f}, {0.0f, 0.1f, 0.1f, 0.0f}, {0, 1, 1, 0}, hullByLevel(kJeepHull)},
     gentle(60), gripByLevel(kJeepGrip), kStandardSprings, seat(-0.3f, 0.3f)},
    // 2 MILITARY JEEP: armour plate under a long main box, spare wheel at the back
    {"MILITARY JEEP", 200000,
     {3, 0.34f, 0.51f, 1.2f, 0.8f}, {3, 0.34f, 0.51f, 1.2f, 0.8f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.1f, 0.6f, 0.15f, 3}, {1.7f, 0.25f},
     {{1.7f, 0.7f, 0.5f, 0.15f}, {0.15f, 0.35f, 0.2f, 0.3f}, {0.0f, -0.5f, 1.1f, -1.5f}, {-0.35f, 0.55f, 0.35f, 0.2f}, {2, 0, 0, 0}, lowered(0.3f, 2.0f, kBox1)},
     gentle(60), grip(3), springs(kMilitaryJeepSprings), seat(-0.5f, 0.0f, 0.01f)},
    // 3 SPORT CAR: long and low, small wheels, heavy floor
    {"SPORT CAR", 250000,
     {4, 0.26f, 0.39f, 1.4f, 0.35f}, {4, 0.26f, 0.39f, 1.35f, 0.35f},
     DrawOrder::BodyOverWheels, 0.35f, {0.0f, -0.15f, 0.8f, 0.12f, 30}, {0.3f, 0.1f},
     {{2.0f, 0.9f, 0.4f, 0.25f}, {0.2f, 0.18f, 0.1f, 0.1f}, {0.0f, -0.3f, 1.7f, -1.5f}, {-0.1f, 0.26f, -0.15f, 0.25f}, {4, 0, 0, 0}, lowered(0.15f, 1.0f, kBox1)},
     gentle(60), grip(3), kStandardSprings, seat(-0.6f, -0.1f)},
    // 4 MINI CAR: short, tall cabin
    {"MINI CAR", 300000,
     {5, 0.24f, 0.36f, 1.05f, 0.4f}, {5, 0.24f, 0.36f, 1.05f, 0.4f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, -0.2f, 0.6f, 0.15f, 20}, {0.3f, 0.1f},
     {{1.5f, 0.9f, 0.1f, 0.1f}, {0.25f, 0.35f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.45f, -1.45f}, {-0.1f, 0.5f, -0.2f, -0.2f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(4), kStandardSprings, seat(-0.25f, 0.35f)},
    // 5 GREEN CAR: saloon
    {"GREEN CAR", 200000,
     {6, 0.28f, 0.42f, 1.3f, 0.45f}, {6, 0.28f, 0.42f, 1.3f, 0.45f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.3f, 0.5f, 0.15f, 15}, {0.3f, 0.1f},
     {{1.9f, 1.0f, 0.55f, 0.45f}, {0.25f, 0.3f, 0.12f, 0.12f}, {0.0f, -0.2f, 1.3f, -1.4f}, {-0.2f, 0.35f, 0.15f, 0.15f}, {6, 0, 0, 0}, lowered(0.2f, 1.0f, kBox1)},
     gentle(60), grip(4), kStandardSprings, seat(-0.05f, -0.15f)},
    // 6 BLUE JEEP: heavy and strong
    {"BLUE JEEP", 200000,
     {1, 0.385f, 0.55f, 1.3f, 0.45f}, {1, 0.385f, 0.55f, 1.6f, 0.45f},
     DrawOrder::BodyOverWheels, 0.45f, {0.0f, -0.3f, 0.8f, 0.2f, 40}, {1.8f, 0.25f},
     {{1.8f, 0.8f, 0.6f, 0.15f}, {0.15f, 0.35f, 0.2f, 0.15f}, {0.0f, -0.4f, 1.1f, 1.9f}, {-0.4f, 0.55f, 0.35f, -0.1f}, {8, 0, 0, 0}, lowered(0.25f, 12.0f, kBox1)},
     strong(200), grip(4), springs(kBlueJeepSprings), seat(-0.1f, 0.05f, 0.12f)},
    // 7 ORANGE OFF-ROAD CAR: high off the ground, roll bar
    {"ORANGE OFF-ROAD CAR", 190000,
     {7, 0.36f, 0.54f, 1.3f, 0.6f}, {7, 0.36f, 0.54f, 1.5f, 0.6f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.25f, 0.7f, 0.2f, 30}, {0.3f, 0.2f},
     {{1.9f, 0.9f, 0.5f, 0.1f}, {0.25f, 0.3f, 0.15f, 0.3f}, {0.0f, -0.3f, 1.3f, -1.2f}, {-0.15f, 0.4f, 0.25f, 0.4f}, {5, 0, 0, 0}, lowered(0.25f, 1.5f, kBox1)},
     steady(100), grip(3), kStandardSprings, seat(0.2f, 0.0f)},
    // 8 YELLOW OFF-ROAD CAR
    {"YELLOW OFF-ROAD CAR", 180000,
     {7, 0.34f, 0.51f, 1.25f, 0.6f}, {7, 0.34f, 0.51f, 1.45f, 0.6f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.25f, 0.6f, 0.15f, 25}, {0.3f, 0.2f},
     {{1.8f, 0.85f, 0.5f, 0.1f}, {0.22f, 0.3f, 0.15f, 0.25f}, {0.0f, -0.3f, 1.25f, -1.15f}, {-0.15f, 0.37f, 0.22f, 0.35f}, {4, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.08f, -0.05f)},
    // 9 PICK UP: cab ahead of an open bed, load over the front axle
    {"PICK UP", 180000,
     {8, 0.3f, 0.45f, 1.45f, 0.55f}, {8, 0.3f, 0.45f, 1.6f, 0.55f},
     DrawOrder::BodyOverWheels, 0.45f, {0.4f, -0.25f, 0.7f, 0.15f, 25}, {0.3f, 0.1f},
     {{2.3f, 0.6f, 0.55f, 0.1f}, {0.22f, 0.35f, 0.15f, 0.2f}, {-0.1f, 0.4f, 1.6f, -1.5f}, {-0.15f, 0.45f, 0.2f, 0.25f}, {3, 0, 0, 0}, lowered(0.2f, 1.0f, kBox1)},
     gentle(60), grip(3), kStandardSprings, seat(0.05f, -0.22f)},
    // 10 GREEN STATION WAGON: long roof
    {"GREEN STATION WAGON", 100000,
     {6, 0.28f, 0.42f, 1.4f, 0.45f}, {6, 0.28f, 0.42f, 1.4f, 0.45f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.3f, 0.5f, 0.15f, 15}, {0.3f, 0.1f},
     {{2.0f, 1.4f, 0.5f, 0.1f}, {0.25f, 0.3f, 0.12f, 0.1f}, {0.0f, -0.4f, 1.5f, -1.5f}, {-0.2f, 0.35f, 0.12f, -0.1f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.05f, -0.05f, 0.12f)},
    // 11 GREEN JEEP
    {"GREEN JEEP", 100000,
     {1, 0.35f, 0.5f, 1.15f, 0.5f}, {1, 0.35f, 0.5f, 1.55f, 0.5f},
     DrawOrder::BodyOverWheels, 0.35f, {0.0f, -0.1f, 0.5f, 0.1f, 25}, {1.7f, 0.22f},
     {{0.7f, 0.5f, 1.7f, 0.12f}, {0.3f, 0.18f, 0.12f, 0.3f}, {-0.5f, 1.0f, 0.0f, -1.5f}, {0.45f, 0.3f, -0.3f, 0.15f}, {0, 0, 3, 0}, kFixedHull},
     gentle(60), grip(3), springs(kGreenJeepSprings), seat(-0.05f, 0.12f, 0.12f)},
    // 12 TAXI: saloon
    {"TAXI", 120000,
     {6, 0.28f, 0.42f, 1.45f, 0.45f}, {6, 0.28f, 0.42f, 1.4f, 0.45f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.3f, 0.5f, 0.15f, 15}, {0.3f, 0.1f},
     {{2.1f, 1.0f, 0.6f, 0.5f}, {0.25f, 0.3f, 0.12f, 0.12f}, {0.0f, -0.2f, 1.45f, -1.5f}, {-0.2f, 0.35f, 0.15f, 0.15f}, {5, 0, 0, 0}, lowered(0.2f, 1.0f, kBox1)},
     gentle(60), grip(3), springs(kTaxiSprings), seat(0.2f, -0.15f, 0.11f)},
    // 13 MILITARY BIG JEEP: big wheels, heavy
    {"MILITARY BIG JEEP", 120000,
     {3, 0.4f, 0.6f, 1.4f, 0.65f}, {3, 0.4f, 0.6f, 1.6f, 0.65f},
     DrawOrder::BodyOverWheels, 0.45f, {0.0f, -0.2f, 0.8f, 0.2f, 25}, {1.8f, 0.25f},
     {{0.9f, 0.6f, 2.0f, 0.15f}, {0.4f, 0.22f, 0.15f, 0.3f}, {-0.5f, 1.3f, 0.0f, -1.5f}, {0.6f, 0.4f, -0.4f, 0.2f}, {0, 0, 6, 0}, kFixedHull},
     steady(150), grip(3), kStandardSprings, seat(-0.35f, 0.25f, 0.12f)},
    // 14 GREEN SMALL CAR
    {"GREEN SMALL CAR", 100000,
     {5, 0.24f, 0.36f, 1.1f, 0.4f}, {5, 0.24f, 0.36f, 1.1f, 0.4f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, -0.2f, 0.6f, 0.15f, 18}, {0.3f, 0.1f},
     {{1.6f, 0.9f, 0.4f, 0.1f}, {0.25f, 0.3f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.2f, -1.5f}, {-0.1f, 0.45f, 0.1f, -0.1f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.1f, 0.02f, 0.11f)},
    // 15 QUAD
    {"QUAD", 300000,
     {11, 0.34f, 0.48f, 1.1f, 0.5f}, {11, 0.34f, 0.48f, 0.9f, 0.5f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, 0.0f, 0.4f, 0.25f, 5}, {0.3f, 0.1f},
     {{1.5f, 0.8f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -0.6f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.1f, 0.0f}, {5, 5, 5, 5}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.0f, 0.01f)},
    // 16 AMBULANCE
    {"AMBULANCE", 150000,
     {2, 0.3f, 0.45f, 1.6f, 0.7f}, {2, 0.3f, 0.45f, 1.55f, 0.7f},
     DrawOrder::BodyOverWheels, 0.5f, {1.0f, -0.5f, 0.4f, 0.25f, 40}, {0.3f, 0.1f},
     {{2.5f, 2.0f, 1.6f, 0.1f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -0.4f, -0.8f, 0.4f}, {-0.7f, 0.1f, 0.8f, 0.0f}, {10, 0, 0, 0}, kFixedHull},
     gentle(80), grip(3), kStandardSprings, seat(1.1f, 0.0f, 0.11f)},
    // 17 SMALL TERRAIN CAR: buggy with a roll cage
    {"SMALL TERRAIN CAR", 130000,
     {9, 0.32f, 0.48f, 1.15f, 0.25f}, {9, 0.32f, 0.48f, 1.3f, 0.25f},
     DrawOrder::WheelsOverBody, 0.35f, {0.0f, -0.2f, 0.6f, 0.15f, 35}, {0.3f, 0.15f},
     {{1.4f, 0.6f, 0.4f, 0.3f}, {0.15f, 0.35f, 0.12f, 0.2f}, {0.0f, -0.2f, 1.1f, -1.1f}, {-0.1f, 0.4f, 0.05f, 0.1f}, {6, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.15f, 0.11f)},
    // 18 SMALL VAN: tall box, driver up front
    {"SMALL VAN", 140000,
     {8, 0.28f, 0.42f, 1.35f, 0.5f}, {8, 0.28f, 0.42f, 1.4f, 0.5f},
     DrawOrder::BodyOverWheels, 0.45f, {0.3f, -0.25f, 0.6f, 0.15f, 30}, {0.3f, 0.1f},
     {{2.0f, 1.6f, 0.35f, 0.1f}, {0.25f, 0.5f, 0.3f, 0.1f}, {0.0f, -0.3f, 1.6f, 2.0f}, {-0.15f, 0.6f, 0.3f, -0.2f}, {5, 0, 0, 0}, lowered(0.2f, 1.0f, kBox1)},
     gentle(80), grip(3), springs(kSmallVanSprings), seat(1.0f, 0.15f)},
    // 19 CAMPER
    {"CAMPER", 120000,
     {2, 0.25f, 0.4f, 1.5f, 0.7f}, {2, 0.25f, 0.4f, 1.85f, 0.7f},
     DrawOrder::BodyOverWheels, 0.55f, {2.0f, -1.0f, 0.5f, 0.25f, 20}, {0.2f, 0.2f},
     {{2.7f, 2.0f, 0.6f, 2.4f}, {0.2f, 0.7f, 0.2f, 0.2f}, {0.0f, -0.6f, 1.6f, -0.4f}, {-1.0f, 0.1f, -1.0f, 0.6f}, {10, 0, 20, 0}, kFixedHull},
     gentle(80), grip(3), springs(kCamperSprings), seat(1.5f, -0.3f, 0.11f)},
    // 20 RACE CAR
    {"RACE CAR", 130000,
     {14, 0.3f, 0.45f, 1.3f, 0.8f}, {14, 0.38f, 0.55f, 1.0f, 0.7f},
     DrawOrder::WheelsOverBody, 0.35f, {0.0f, 0.0f, 0.5f, 0.25f, 20}, {0.2f, 0.2f},
     {{1.4f, 0.2f, 0.6f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -1.5f, 0.0f, 0.0f}, {-0.6f, 0.3f, -0.6f, -0.6f}, {10, 0, 1, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.12f, -0.1f, 0.13f)},
    // 21 SMALL DELIVERY CAR: small tall box
    {"SMALL DELIVERY CAR", 130000,
     {8, 0.26f, 0.39f, 1.2f, 0.45f}, {8, 0.26f, 0.39f, 1.2f, 0.45f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.25f, 0.6f, 0.15f, 22}, {0.3f, 0.1f},
     {{1.7f, 1.1f, 0.4f, 0.1f}, {0.22f, 0.45f, 0.2f, 0.1f}, {0.0f, -0.4f, 1.2f, -1.5f}, {-0.15f, 0.52f, 0.25f, -0.15f}, {4, 0, 0, 0}, lowered(0.15f, 1.0f, kBox1)},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.2f, 0.13f)},
    // 22 CROSS: motocross bike, narrow, engine low between the wheels
    {"CROSS", 300000,
     {10, 0.28f, 0.42f, 0.85f, 0.25f}, {10, 0.28f, 0.42f, 1.25f, 0.25f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, -0.15f, 0.35f, 0.22f, 40}, {0.2f, 0.1f},
     {{0.7f, 0.45f, 0.25f, 0.1f}, {0.15f, 0.1f, 0.12f, 0.35f}, {0.0f, -0.35f, 0.25f, 0.75f}, {0.05f, 0.3f, 0.25f, 0.2f}, {4, 0, 0, 0}, lowered(0.1f, 10.0f, kBox1)},
     gentle(60), grip(3), springs(kFirmDamping), seat(0.0f, 0.0f, 0.01f)},
    // 23 TERRAIN CAR: big off-roader
    {"TERRAIN CAR", 140000,
     {9, 0.36f, 0.54f, 1.4f, 0.85f}, {9, 0.36f, 0.54f, 1.45f, 0.85f},
     DrawOrder::BodyOverWheels, 0.45f, {0.2f, -0.25f, 0.7f, 0.2f, 28}, {0.3f, 0.2f},
     {{2.0f, 1.0f, 0.5f, 0.12f}, {0.25f, 0.35f, 0.15f, 0.3f}, {0.0f, -0.1f, 1.45f, -1.5f}, {-0.15f, 0.45f, 0.25f, 0.15f}, {5, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(0.4f, -0.15f, 0.11f)},
    // 24 BIG JEEP: big wheels, light
    {"BIG JEEP", 150000,
     {1, 0.42f, 0.6f, 1.3f, 0.55f}, {1, 0.42f, 0.6f, 1.5f, 0.55f},
     DrawOrder::BodyOverWheels, 0.45f, {0.0f, -0.2f, 0.5f, 0.1f, 20}, {1.8f, 0.2f},
     {{0.9f, 0.6f, 1.9f, 0.15f}, {0.4f, 0.2f, 0.12f, 0.35f}, {-0.4f, 1.25f, 0.0f, -1.5f}, {0.55f, 0.35f, -0.3f, 0.15f}, {0, 0, 1, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.1f, 0.15f)},
    // 25 SMALL TRUCK: cab forward, loaded over the front axle
    {"SMALL TRUCK", 160000,
     {12, 0.32f, 0.48f, 1.55f, 0.5f}, {12, 0.32f, 0.48f, 1.6f, 0.5f},
     DrawOrder::BodyOverWheels, 0.45f, {0.5f, -0.3f, 0.6f, 0.15f, 40}, {0.3f, 0.1f},
     {{2.2f, 0.55f, 1.3f, 0.1f}, {0.2f, 0.45f, 0.35f, 0.1f}, {0.0f, 1.0f, -0.8f, 2.2f}, {-0.2f, 0.45f, 0.35f, -0.25f}, {8, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(0.8f, 0.1f, 0.11f)},
    // 26 POLICE CAR: saloon with a light bar
    {"POLICE CAR", 100000,
     {6, 0.28f, 0.42f, 1.35f, 0.45f}, {6, 0.28f, 0.42f, 1.35f, 0.45f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.3f, 0.5f, 0.15f, 25}, {0.3f, 0.1f},
     {{2.0f, 1.0f, 0.55f, 0.3f}, {0.25f, 0.3f, 0.12f, 0.1f}, {0.0f, -0.2f, 1.4f, -0.2f}, {-0.2f, 0.35f, 0.15f, 0.75f}, {7, 0, 0, 0}, kFixedHull},
     gentle(80), grip(3), kStandardSprings, seat(0.25f, -0.15f, 0.11f)},
    // 27 MEDIUM TRUCK: cab forward, box body
    {"MEDIUM TRUCK", 200000,
     {12, 0.36f, 0.54f, 1.9f, 0.6f}, {12, 0.36f, 0.54f, 1.9f, 0.6f},
     DrawOrder::BodyOverWheels, 0.5f, {0.6f, -0.3f, 0.8f, 0.2f, 40}, {0.3f, 0.1f},
     {{2.6f, 0.6f, 1.7f, 0.1f}, {0.22f, 0.5f, 0.55f, 0.12f}, {0.0f, 1.5f, -0.8f, 2.3f}, {-0.2f, 0.5f, 0.55f, -0.25f}, {8, 0, 0, 0}, kFixedHull},
     steady(150), grip(3), kStandardSprings, seat(1.3f, 0.15f)},
    // 28 GOLF CART: tiny wheels, a roof on posts
    {"GOLF CART", 120000,
     {13, 0.2f, 0.3f, 0.821f, 0.26f}, {13, 0.2f, 0.3f, 0.929f, 0.26f},
     DrawOrder::WheelsOverBody, 0.3f, {0.05f, -0.15f, 0.5f, 0.12f, 40}, {0.3f, 0.1f},
     {{1.2f, 0.8f, 0.1f, 0.4f}, {0.15f, 0.1f, 0.4f, 0.2f}, {0.0f, -0.1f, 0.6f, -0.3f}, {-0.1f, 0.8f, 0.4f, 0.15f}, {8, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), springs(kFirmDamping), seat(-0.5f, 0.0f, 0.01f)},
    // 29 FORK TRUCK: mast and forks ahead, counterweight at the back
    {"FORK TRUCK", 120000,
     {15, 0.28f, 0.42f, 0.95f, 0.4f}, {15, 0.28f, 0.42f, 1, 0.4f},
     DrawOrder::BodyOverWheels, 0.4f, {-0.4f, 0.0f, 0.4f, 0.3f, 40}, {0.3f, 0.1f},
     {{1.1f, 0.1f, 0.4f, 0.6f}, {0.3f, 0.8f, 0.1f, 0.45f}, {-0.2f, 1.1f, 1.55f, -0.2f}, {0.0f, 0.6f, -0.25f, 0.75f}, {8, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(-0.5f, 0.0f, 0.01f)},
    // 30 FORK TRUCK SMALL
    {"FORK TRUCK SMALL", 100000,
     {15, 0.24f, 0.36f, 0.8f, 0.4f}, {15, 0.24f, 0.36f, 0.9f, 0.4f},
     DrawOrder::BodyOverWheels, 0.35f, {-0.4f, 0.0f, 0.35f, 0.25f, 40}, {0.3f, 0.1f},
     {{0.9f, 0.1f, 0.35f, 0.5f}, {0.25f, 0.7f, 0.1f, 0.4f}, {-0.15f, 0.9f, 1.3f, -0.15f}, {0.0f, 0.5f, -0.2f, 0.65f}, {6, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.5f, 0.0f, 0.01f)},
    // 31 TRUCK: long, cab right at the front over the load
    {"TRUCK", 140000,
     {12, 0.4f, 0.6f, 2.2f, 0.6f}, {12, 0.4f, 0.6f, 2.3f, 0.6f},
     DrawOrder::BodyOverWheels, 0.6f, {1.5f, -0.3f, 0.8f, 0.2f, 35}, {0.3f, 0.1f},
     {{3.2f, 0.65f, 2.2f, 0.1f}, {0.22f, 0.55f, 0.7f, 0.4f}, {0.3f, 2.2f, -0.8f, 1.45f}, {-0.2f, 0.55f, 0.75f, 0.75f}, {6, 0, 0, 0}, kFixedHull},
     steady(150), grip(3), kStandardSprings, seat(2.1f, 0.2f, 0.13f)},
    // 32 SCHOOL BUS: the longest and heaviest
    {"SCHOOL BUS", 210000,
     {16, 0.36f, 0.54f, 2.2f, 0.75f}, {16, 0.36f, 0.54f, 2.3f, 0.75f},
     DrawOrder::BodyOverWheels, 0.65f, {0.8f, -0.3f, 1.2f, 0.2f, 30}, {1.8f, 0.25f},
     {{3.4f, 3.3f, 0.2f, 0.15f}, {0.25f, 0.6f, 0.2f, 0.3f}, {0.3f, 0.3f, 2.3f, -1.5f}, {-0.1f, 0.75f, 0.1f, 0.1f}, {6, 0, 0, 0}, kFixedHull},
     strong(200), grip(3), kStandardSprings, kNoSeat},
    // 33 POLICE TRANSPORTER: van with a light bar
    {"POLICE TRANSPORTER", 180000,
     {8, 0.3f, 0.45f, 1.5f, 0.5f}, {8, 0.3f, 0.45f, 1.55f, 0.5f},
     DrawOrder::BodyOverWheels, 0.5f, {0.3f, -0.3f, 0.7f, 0.15f, 35}, {0.3f, 0.1f},
     {{2.2f, 1.6f, 0.5f, 0.3f}, {0.25f, 0.55f, 0.3f, 0.1f}, {0.0f, -0.5f, 1.6f, 0.7f}, {-0.15f, 0.6f, 0.3f, 0.7f}, {6, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(0.8f, 0.3f)},
    // 34 LIMOUSINE: long and low, the body hangs below the chassis origin
    {"LIMOUSINE", 120000,
     {17, 0.28f, 0.42f, 1.9f, 0.4f}, {17, 0.28f, 0.42f, 1.9f, 0.4f},
     DrawOrder::BodyOverWheels, 0.55f, {0.0f, -0.8f, 1.2f, 0.12f, 30}, {0.3f, 0.1f},
     {{2.8f, 1.6f, 0.6f, 0.4f}, {0.2f, 0.22f, 0.1f, 0.1f}, {0.0f, -0.3f, 2.0f, -1.5f}, {-0.7f, -0.3f, -0.45f, -0.45f}, {6, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(1.0f, -0.6f, 0.11f)},
    // 35 POST CAR: heavy delivery van
    {"POST CAR", 160000,
     {8, 0.36f, 0.54f, 1.5f, 0.75f}, {8, 0.36f, 0.54f, 1.5f, 0.75f},
     DrawOrder::BodyOverWheels, 0.5f, {0.2f, -0.3f, 0.8f, 0.2f, 35}, {1.8f, 0.25f},
     {{2.1f, 1.5f, 0.5f, 0.1f}, {0.2f, 0.55f, 0.3f, 0.1f}, {0.0f, -0.5f, 1.5f, 2.1f}, {-0.3f, 0.55f, 0.3f, -0.3f}, {8, 0, 0, 0}, kFixedHull},
     strong(200), grip(3), kStandardSprings, seat(0.7f, 0.25f, 0.12f)},
    // 36 BIG TRACTOR: big rear wheels, weight block in front
    {"BIG TRACTOR", 480000,
     {18, 0.32f, 0.48f, 1.118f, 0.7f}, {18, 0.52f, 0.78f, 2.032f, 0.4f},
     DrawOrder::RearWheelOver, 0.45f, {1.2f, -0.1f, 0.3f, 0.2f, 40}, {0.3f, 0.15f},
     {{1.4f, 0.55f, 0.8f, 0.1f}, {0.3f, 0.55f, 0.25f, 0.3f}, {0.2f, -0.55f, 0.9f, 0.9f}, {0.0f, 0.8f, 0.4f, 0.8f}, {7, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(-0.5f, 0.0f, 0.01f)},
    // 37 MEDIUM TRACTOR
    {"MEDIUM TRACTOR", 380000,
     {18, 0.28f, 0.42f, 0.95f, 0.97f}, {18, 0.46f, 0.69f, 1.65f, 0.7f},
     DrawOrder::RearWheelOver, 0.4f, {1.1f, -0.1f, 0.3f, 0.2f, 25}, {0.3f, 0.15f},
     {{1.25f, 0.5f, 0.7f, 0.1f}, {0.28f, 0.5f, 0.22f, 0.25f}, {0.2f, -0.5f, 0.8f, 0.8f}, {0.0f, 0.75f, 0.35f, 0.75f}, {4, 0, 0, 0}, lowered(0.15f, 1.0f, kBox1)},
     gentle(60), grip(3), springs(kMediumTractorSprings), seat(-0.5f, 0.0f, 0.01f)},
    // 38 SMALL TRACTOR
    {"SMALL TRACTOR", 360000,
     {18, 0.24f, 0.36f, 0.85f, 0.84f}, {18, 0.4f, 0.6f, 1.75f, 0.6f},
     DrawOrder::RearWheelOver, 0.35f, {0.9f, -0.1f, 0.3f, 0.2f, 40}, {0.3f, 0.12f},
     {{1.05f, 0.45f, 0.6f, 0.1f}, {0.25f, 0.45f, 0.2f, 0.2f}, {0.15f, -0.4f, 0.7f, 0.7f}, {0.0f, 0.65f, 0.3f, 0.65f}, {4, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.5f, 0.0f, 0.01f)},
    // 39 ROAD ROLLER
    {"ROAD ROLLER", 420000,
     {20, 0.6f, 0.8f, 1.2f, 0.0f}, {19, 0.35f, 0.5f, 1.2f, 0.4f},
     DrawOrder::RearWheelOver, 0.45f, {0.0f, 0.0f, 0.4f, 0.25f, 0}, {0.3f, 0.1f},
     {{1.9f, 1.6f, 0.6f, 0.1f}, {0.2f, 0.4f, 1.0f, 0.2f}, {0.0f, -0.3f, -0.1f, 0.0f}, {-0.8f, -0.3f, 0.1f, 0.0f}, {15, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.5f, 0.0f, 0.01f)},
    // 40 CLASSIC CAR: rounded fenders
    {"CLASSIC CAR", 90000,
     {21, 0.28f, 0.42f, 1.35f, 0.5f}, {21, 0.28f, 0.42f, 1.35f, 0.5f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.25f, 0.5f, 0.15f, 18}, {0.3f, 0.1f},
     {{2.0f, 0.8f, 0.5f, 0.45f}, {0.25f, 0.32f, 0.18f, 0.18f}, {0.0f, -0.3f, 1.3f, -1.4f}, {-0.15f, 0.42f, 0.15f, 0.1f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(-0.25f, 0.0f, 0.13f)},
    // 41 SCOOTER: small wheels, low deck
    {"SCOOTER", 200000,
     {22, 0.2f, 0.3f, 0.75f, 0.25f}, {22, 0.2f, 0.3f, 0.8f, 0.25f},
     DrawOrder::BodyOverWheels, 0.3f, {-0.2f, -0.1f, 0.25f, 0.15f, 40}, {0.2f, 0.1f},
     {{0.55f, 0.3f, 0.1f, 0.3f}, {0.1f, 0.1f, 0.4f, 0.15f}, {0.0f, -0.3f, 0.5f, -0.35f}, {-0.05f, 0.3f, 0.3f, 0.1f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.0f, 0.01f)},
    // 42 CLASSIC MOTORBIKE
    {"CLASSIC MOTORBIKE", 210000,
     {23, 0.26f, 0.39f, 0.819f, 0.22f}, {23, 0.26f, 0.39f, 0.981f, 0.22f},
     DrawOrder::BodyOverWheels, 0.3f, {0.05f, -0.2f, 0.3f, 0.2f, 40}, {0.2f, 0.1f},
     {{0.7f, 0.4f, 0.3f, 0.1f}, {0.15f, 0.1f, 0.12f, 0.3f}, {0.0f, -0.35f, 0.2f, 0.72f}, {0.0f, 0.25f, 0.22f, 0.15f}, {12, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.0f, 0.01f)},
    // 43 SPORT MOTORBIKE: long fairing
    {"SPORT MOTORBIKE", 240000,
     {24, 0.26f, 0.39f, 0.9f, 0.32f}, {24, 0.26f, 0.39f, 1.0f, 0.32f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, -0.12f, 0.35f, 0.18f, 40}, {0.2f, 0.1f},
     {{0.8f, 0.35f, 0.2f, 0.25f}, {0.18f, 0.1f, 0.15f, 0.1f}, {0.05f, -0.4f, 0.55f, -0.7f}, {0.0f, 0.25f, 0.3f, 0.2f}, {4, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, 0.0f, 0.01f)},
    // 44 CLASSIC VAN: cab over the front wheels
    {"CLASSIC VAN", 160000,
     {21, 0.3f, 0.45f, 1.4f, 0.5f}, {21, 0.3f, 0.45f, 1.55f, 0.5f},
     DrawOrder::BodyOverWheels, 0.5f, {0.4f, -0.25f, 0.7f, 0.15f, 35}, {0.3f, 0.1f},
     {{2.1f, 1.9f, 0.1f, 0.1f}, {0.25f, 0.55f, 0.1f, 0.1f}, {0.0f, 0.1f, 2.1f, -1.5f}, {-0.1f, 0.65f, -0.25f, -0.25f}, {6, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(1.5f, 0.3f, 0.13f)},
    // 45 SMALL PICK UP
    {"SMALL PICK UP", 120000,
     {9, 0.3f, 0.45f, 1.35f, 0.55f}, {9, 0.3f, 0.45f, 1.4f, 0.55f},
     DrawOrder::BodyOverWheels, 0.4f, {0.3f, -0.25f, 0.6f, 0.15f, 35}, {0.3f, 0.1f},
     {{2.0f, 0.55f, 0.5f, 0.1f}, {0.22f, 0.33f, 0.15f, 0.2f}, {-0.1f, 0.35f, 1.35f, -1.5f}, {-0.15f, 0.42f, 0.2f, 0.2f}, {8, 0, 0, 0}, kFixedHull},
     steady(100), grip(3), kStandardSprings, seat(0.0f, 0.1f, 0.12f)},
    // 46 DUMP TRACK: big wheels, tipping bed behind the cab
    {"DUMP TRACK", 310000,
     {25, 0.44f, 0.66f, 1.6f, 0.75f}, {25, 0.44f, 0.66f, 1.7f, 0.75f},
     DrawOrder::BodyOverWheels, 0.55f, {0.3f, -0.3f, 0.6f, 0.2f, 30}, {1.5f, 0.25f},
     {{2.4f, 0.55f, 1.5f, 0.12f}, {0.25f, 0.5f, 0.5f, 0.12f}, {0.0f, 1.3f, -0.7f, 2.3f}, {-0.25f, 0.6f, 0.65f, -0.25f}, {5, 0, 0, 0}, kFixedHull},
     steady(150), grip(3), kStandardSprings, seat(1.1f, 0.3f, 0.11f)},
    // 47 FIRETRUCK: long, cab at the very front, ladder on the roof
    {"FIRETRUCK", 300000,
     {16, 0.36f, 0.54f, 1.9f, 0.6f}, {16, 0.36f, 0.54f, 2.1f, 0.6f},
     DrawOrder::BodyOverWheels, 0.6f, {1.5f, -0.3f, 0.7f, 0.15f, 25}, {0.3f, 0.1f},
     {{3.0f, 0.6f, 1.8f, 2.2f}, {0.22f, 0.5f, 0.5f, 0.1f}, {0.5f, 2.3f, -0.6f, -0.2f}, {-0.2f, 0.5f, 0.5f, 0.8f}, {4, 0, 0, 0}, lowered(0.2f, 1.0f, kBox1)},
     gentle(80), grip(3), springs(kFiretruckSprings), seat(2.35f, 0.0f, 0.11f)},
    // 48 MONSTERTRUCK
    {"MONSTERTRUCK", 1000000,
     {27, 0.5f, 0.7f, 1.4f, 1.0f}, {27, 0.5f, 0.7f, 1.4f, 1.0f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, 0.0f, 0.4f, 0.1f, 10}, {0.1f, 0.1f},
     {{0.45f, 0.45f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.25f, 0.25f}, {-1.35f, -0.52f, 0.4f, 1.35f}, {-0.5f, -0.5f, -0.5f, -0.5f}, {10, 10, 10, 10}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.0f, -0.1f, 0.05f)},
    // 49 VINTAGE CAR: tall cabin, heavy
    {"VINTAGE CAR", 180000,
     {26, 0.32f, 0.48f, 1.35f, 0.55f}, {26, 0.32f, 0.48f, 1.35f, 0.55f},
     DrawOrder::BodyOverWheels, 0.4f, {0.0f, -0.25f, 0.8f, 0.2f, 40}, {0.3f, 0.1f},
     {{1.9f, 0.8f, 0.6f, 0.3f}, {0.22f, 0.42f, 0.2f, 0.12f}, {0.0f, -0.4f, 1.1f, 1.75f}, {-0.15f, 0.5f, 0.25f, -0.1f}, {8, 0, 0, 0}, kFixedHull},
     steady(150), grip(3), kStandardSprings, seat(-0.2f, -0.2f, 0.12f)},
    // 50 ORANGE JEEP
    {"ORANGE JEEP", 290000,
     {1, 0.35f, 0.5f, 1.2f, 0.45f}, {1, 0.35f, 0.5f, 1.6f, 0.45f},
     DrawOrder::BodyOverWheels, 0.35f, {0.0f, -0.1f, 0.6f, 0.12f, 30}, {1.75f, 0.25f},
     {{0.7f, 0.5f, 1.75f, 0.12f}, {0.3f, 0.2f, 0.12f, 0.3f}, {-0.5f, 1.1f, 0.0f, -1.5f}, {0.5f, 0.35f, -0.3f, 0.15f}, {0, 0, 4, 0}, kFixedHull},
     gentle(80), grip(3), springs(kOrangeJeepSprings), seat(-0.4f, 0.0f)},
    // 51 ORANGE SMALL CAR
    {"ORANGE SMALL CAR", 50000,
     {5, 0.24f, 0.36f, 1.05f, 0.4f}, {5, 0.24f, 0.36f, 1.05f, 0.4f},
     DrawOrder::BodyOverWheels, 0.3f, {0.0f, -0.2f, 0.6f, 0.15f, 18}, {0.3f, 0.1f},
     {{1.5f, 0.8f, 0.35f, 0.1f}, {0.25f, 0.3f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.15f, -1.45f}, {-0.1f, 0.42f, 0.08f, -0.1f}, {5, 0, 0, 0}, kFixedHull},
     gentle(60), grip(3), kStandardSprings, seat(0.2f, 0.15f, 0.13f)},
};

// clang-format on
#pragma GCC diagnostic pop

inline constexpr int kCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

}  // namespace vehicles
