#include "VehicleTable.h"

// All the vehicle data of the game in one place.
//
// Body rows: every vehicle's chassis boxes, wheels and sprite scales. The car's physics puts the
// wheels relative to the chassis' mass centre, so each row was laid out together with its box
// densities: the mass centre sits low and between the wheels, the lowest box stays clear of the
// ground with the springs compressed at the softest setting, and the rear wheel starts at least
// 0.86 m behind the chassis origin (the reverse barrier at x = 8 m must hold at the start line).
// Mass follows the engine: a vehicle with 60 N·m at level 1 weighs 15-25 kg so that it can climb
// the hills of the first terrain; the trucks, the bus and the big jeeps carry more.
// The light ones on small wheels (golf cart, motorbike, buggy, big jeep, big tractor) hang
// their mass low between the wheels, with short wheel drops and heavier floors: with the
// four-wheel drive and the grip of level 10 they would otherwise lift their noses over
// backwards when the pedal goes down as they land from the drop at the start.
//
// One tyre image number keeps one radius/scale ratio wherever it is used, so that the wheel
// image drawn for it matches its circle: tire_1 and tire_19 10/7 (0.5/0.35), tire_11 0.48/0.34,
// tire_20 4/3, tire_27 1.4, the other images 1.5. tire_2 (AMBULANCE 0.45/0.3, CAMPER 0.4/0.25)
// and tire_14 (RACE CAR front 0.45/0.3, rear 0.55/0.38) come with two ratios each in those
// vehicles' fixed rows; no other vehicle uses them.

namespace {

struct VehicleRow {
    BodySpecs body;
    float hullY[4];        // level 1
    float hullDensity[4];  // level 1
    // Vehicles whose hull follows the suspension level: every box goes down by up to
    // `levelDrop` metres at level 10, and the boxes in `gainMask` (bit k = box k + 1) gain up to
    // `levelGain` density. Zero for a hull that stays the same at every level.
    float levelDrop;
    float levelGain;
    unsigned gainMask;
};

// clang-format off
// Body fields, in record order:
//   front tyre, front scale, rear scale, front radius, rear radius, front x, front drop, rear x, rear drop,
//   draw order, body scale, rear tyre, ballast x, y, half width, half height, density,
//   chassis half height, chassis half width, body sprite offset y,
//   {hull half widths}, {hull half heights}, {hull x}
// then hull y and hull density at level 1, and the per-level drop, gain and gain mask.
const VehicleRow kRows[VehicleTable::kVehicleCount] = {
    // 1 JEEP
    {{1, 0.35f, 0.35f, 0.5f, 0.5f, 1.15f, 1.0f, 1.15f, 1.0f, 1, 0.35f, 1, 0.0f, 0.5f, 0.1f, 0.2f, 0, 0.25f, 1.8f, 0,
      {0.45f, 0.45f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.25f, 0.25f}, {-1.35f, -0.52f, 0.4f, 1.35f}},
     {0.0f, 0.1f, 0.1f, 0.0f}, {0, 1, 1, 0}, 0, 0, 0},
    // 2 MILITARY JEEP: armour plate under a long main box, spare wheel at the back
    {{3, 0.34f, 0.34f, 0.51f, 0.51f, 1.2f, 0.8f, 1.2f, 0.8f, 1, 0.4f, 3, 0.0f, -0.1f, 0.6f, 0.15f, 3, 0.25f, 1.7f, 0,
      {1.7f, 0.7f, 0.5f, 0.15f}, {0.15f, 0.35f, 0.2f, 0.3f}, {0.0f, -0.5f, 1.1f, -1.5f}},
     {-0.35f, 0.55f, 0.35f, 0.2f}, {2, 0, 0, 0}, 0.3f, 2.0f, 0x1},
    // 3 SPORT CAR: long and low, small wheels, heavy floor
    {{4, 0.26f, 0.26f, 0.39f, 0.39f, 1.4f, 0.35f, 1.35f, 0.35f, 1, 0.35f, 4, 0.0f, -0.15f, 0.8f, 0.12f, 30, 0.1f, 0.3f, 0,
      {2.0f, 0.9f, 0.4f, 0.25f}, {0.2f, 0.18f, 0.1f, 0.1f}, {0.0f, -0.3f, 1.7f, -1.5f}},
     {-0.1f, 0.26f, -0.15f, 0.25f}, {4, 0, 0, 0}, 0.15f, 1.0f, 0x1},
    // 4 MINI CAR: short, tall cabin
    {{5, 0.24f, 0.24f, 0.36f, 0.36f, 1.05f, 0.4f, 1.05f, 0.4f, 1, 0.3f, 5, 0.0f, -0.2f, 0.6f, 0.15f, 20, 0.1f, 0.3f, 0,
      {1.5f, 0.9f, 0.1f, 0.1f}, {0.25f, 0.35f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.45f, -1.45f}},
     {-0.1f, 0.5f, -0.2f, -0.2f}, {5, 0, 0, 0}, 0, 0, 0},
    // 5 GREEN CAR: saloon
    {{6, 0.28f, 0.28f, 0.42f, 0.42f, 1.3f, 0.45f, 1.3f, 0.45f, 1, 0.4f, 6, 0.0f, -0.3f, 0.5f, 0.15f, 15, 0.1f, 0.3f, 0,
      {1.9f, 1.0f, 0.55f, 0.45f}, {0.25f, 0.3f, 0.12f, 0.12f}, {0.0f, -0.2f, 1.3f, -1.4f}},
     {-0.2f, 0.35f, 0.15f, 0.15f}, {6, 0, 0, 0}, 0.2f, 1.0f, 0x1},
    // 6 BLUE JEEP: heavy and strong
    {{1, 0.385f, 0.385f, 0.55f, 0.55f, 1.3f, 0.45f, 1.6f, 0.45f, 1, 0.45f, 1, 0.0f, -0.3f, 0.8f, 0.2f, 40, 0.25f, 1.8f, 0,
      {1.8f, 0.8f, 0.6f, 0.15f}, {0.15f, 0.35f, 0.2f, 0.15f}, {0.0f, -0.4f, 1.1f, 1.9f}},
     {-0.4f, 0.55f, 0.35f, -0.1f}, {8, 0, 0, 0}, 0.25f, 12.0f, 0x1},
    // 7 ORANGE OFF-ROAD CAR: high off the ground, roll bar
    {{7, 0.36f, 0.36f, 0.54f, 0.54f, 1.3f, 0.6f, 1.5f, 0.6f, 1, 0.4f, 7, 0.0f, -0.25f, 0.7f, 0.2f, 30, 0.2f, 0.3f, 0,
      {1.9f, 0.9f, 0.5f, 0.1f}, {0.25f, 0.3f, 0.15f, 0.3f}, {0.0f, -0.3f, 1.3f, -1.2f}},
     {-0.15f, 0.4f, 0.25f, 0.4f}, {5, 0, 0, 0}, 0.25f, 1.5f, 0x1},
    // 8 YELLOW OFF-ROAD CAR
    {{7, 0.34f, 0.34f, 0.51f, 0.51f, 1.25f, 0.6f, 1.45f, 0.6f, 1, 0.4f, 7, 0.0f, -0.25f, 0.6f, 0.15f, 25, 0.2f, 0.3f, 0,
      {1.8f, 0.85f, 0.5f, 0.1f}, {0.22f, 0.3f, 0.15f, 0.25f}, {0.0f, -0.3f, 1.25f, -1.15f}},
     {-0.15f, 0.37f, 0.22f, 0.35f}, {4, 0, 0, 0}, 0, 0, 0},
    // 9 PICK UP: cab ahead of an open bed, load over the front axle
    {{8, 0.3f, 0.3f, 0.45f, 0.45f, 1.45f, 0.55f, 1.6f, 0.55f, 1, 0.45f, 8, 0.4f, -0.25f, 0.7f, 0.15f, 25, 0.1f, 0.3f, 0,
      {2.3f, 0.6f, 0.55f, 0.1f}, {0.22f, 0.35f, 0.15f, 0.2f}, {-0.1f, 0.4f, 1.6f, -1.5f}},
     {-0.15f, 0.45f, 0.2f, 0.25f}, {3, 0, 0, 0}, 0.2f, 1.0f, 0x1},
    // 10 GREEN STATION WAGON: long roof
    {{6, 0.28f, 0.28f, 0.42f, 0.42f, 1.4f, 0.45f, 1.4f, 0.45f, 1, 0.4f, 6, 0.0f, -0.3f, 0.5f, 0.15f, 15, 0.1f, 0.3f, 0,
      {2.0f, 1.4f, 0.5f, 0.1f}, {0.25f, 0.3f, 0.12f, 0.1f}, {0.0f, -0.4f, 1.5f, -1.5f}},
     {-0.2f, 0.35f, 0.12f, -0.1f}, {5, 0, 0, 0}, 0, 0, 0},
    // 11 GREEN JEEP
    {{1, 0.35f, 0.35f, 0.5f, 0.5f, 1.15f, 0.5f, 1.55f, 0.5f, 1, 0.35f, 1, 0.0f, -0.1f, 0.5f, 0.1f, 25, 0.22f, 1.7f, 0,
      {0.7f, 0.5f, 1.7f, 0.12f}, {0.3f, 0.18f, 0.12f, 0.3f}, {-0.5f, 1.0f, 0.0f, -1.5f}},
     {0.45f, 0.3f, -0.3f, 0.15f}, {0, 0, 3, 0}, 0, 0, 0},
    // 12 TAXI: saloon
    {{6, 0.28f, 0.28f, 0.42f, 0.42f, 1.45f, 0.45f, 1.4f, 0.45f, 1, 0.4f, 6, 0.0f, -0.3f, 0.5f, 0.15f, 15, 0.1f, 0.3f, 0,
      {2.1f, 1.0f, 0.6f, 0.5f}, {0.25f, 0.3f, 0.12f, 0.12f}, {0.0f, -0.2f, 1.45f, -1.5f}},
     {-0.2f, 0.35f, 0.15f, 0.15f}, {5, 0, 0, 0}, 0.2f, 1.0f, 0x1},
    // 13 MILITARY BIG JEEP: big wheels, heavy
    {{3, 0.4f, 0.4f, 0.6f, 0.6f, 1.4f, 0.65f, 1.6f, 0.65f, 1, 0.45f, 3, 0.0f, -0.2f, 0.8f, 0.2f, 25, 0.25f, 1.8f, 0,
      {0.9f, 0.6f, 2.0f, 0.15f}, {0.4f, 0.22f, 0.15f, 0.3f}, {-0.5f, 1.3f, 0.0f, -1.5f}},
     {0.6f, 0.4f, -0.4f, 0.2f}, {0, 0, 6, 0}, 0, 0, 0},
    // 14 GREEN SMALL CAR
    {{5, 0.24f, 0.24f, 0.36f, 0.36f, 1.1f, 0.4f, 1.1f, 0.4f, 1, 0.3f, 5, 0.0f, -0.2f, 0.6f, 0.15f, 18, 0.1f, 0.3f, 0,
      {1.6f, 0.9f, 0.4f, 0.1f}, {0.25f, 0.3f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.2f, -1.5f}},
     {-0.1f, 0.45f, 0.1f, -0.1f}, {5, 0, 0, 0}, 0, 0, 0},
    // 15 QUAD
    {{11, 0.34f, 0.34f, 0.48f, 0.48f, 1.1f, 0.5f, 0.9f, 0.5f, 1, 0.3f, 11, 0.0f, 0.0f, 0.4f, 0.25f, 5, 0.1f, 0.3f, 0,
      {1.5f, 0.8f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -0.6f, 0.0f, 0.0f}},
     {0.0f, 0.1f, 0.1f, 0.0f}, {5, 5, 5, 5}, 0, 0, 0},
    // 16 AMBULANCE
    {{2, 0.3f, 0.3f, 0.45f, 0.45f, 1.6f, 0.7f, 1.55f, 0.7f, 1, 0.5f, 2, 1.0f, -0.5f, 0.4f, 0.25f, 40, 0.1f, 0.3f, 0,
      {2.5f, 2.0f, 1.6f, 0.1f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -0.4f, -0.8f, 0.4f}},
     {-0.7f, 0.1f, 0.8f, 0.0f}, {10, 0, 0, 0}, 0, 0, 0},
    // 17 SMALL TERRAIN CAR: buggy with a roll cage
    {{9, 0.32f, 0.32f, 0.48f, 0.48f, 1.15f, 0.25f, 1.3f, 0.25f, 0, 0.35f, 9, 0.0f, -0.2f, 0.6f, 0.15f, 35, 0.15f, 0.3f, 0,
      {1.4f, 0.6f, 0.4f, 0.3f}, {0.15f, 0.35f, 0.12f, 0.2f}, {0.0f, -0.2f, 1.1f, -1.1f}},
     {-0.1f, 0.4f, 0.05f, 0.1f}, {6, 0, 0, 0}, 0, 0, 0},
    // 18 SMALL VAN: tall box, driver up front
    {{8, 0.28f, 0.28f, 0.42f, 0.42f, 1.35f, 0.5f, 1.4f, 0.5f, 1, 0.45f, 8, 0.3f, -0.25f, 0.6f, 0.15f, 30, 0.1f, 0.3f, 0,
      {2.0f, 1.6f, 0.35f, 0.1f}, {0.25f, 0.5f, 0.3f, 0.1f}, {0.0f, -0.3f, 1.6f, 2.0f}},
     {-0.15f, 0.6f, 0.3f, -0.2f}, {5, 0, 0, 0}, 0.2f, 1.0f, 0x1},
    // 19 CAMPER
    {{2, 0.25f, 0.25f, 0.4f, 0.4f, 1.5f, 0.7f, 1.85f, 0.7f, 1, 0.55f, 2, 2.0f, -1.0f, 0.5f, 0.25f, 20, 0.2f, 0.2f, 0,
      {2.7f, 2.0f, 0.6f, 2.4f}, {0.2f, 0.7f, 0.2f, 0.2f}, {0.0f, -0.6f, 1.6f, -0.4f}},
     {-1.0f, 0.1f, -1.0f, 0.6f}, {10, 0, 20, 0}, 0, 0, 0},
    // 20 RACE CAR
    {{14, 0.3f, 0.38f, 0.45f, 0.55f, 1.3f, 0.8f, 1.0f, 0.7f, 0, 0.35f, 14, 0.0f, 0.0f, 0.5f, 0.25f, 20, 0.2f, 0.2f, 0,
      {1.4f, 0.2f, 0.6f, 1.0f}, {0.2f, 0.2f, 0.2f, 0.2f}, {0.0f, -1.5f, 0.0f, 0.0f}},
     {-0.6f, 0.3f, -0.6f, -0.6f}, {10, 0, 1, 0}, 0, 0, 0},
    // 21 SMALL DELIVERY CAR: small tall box
    {{8, 0.26f, 0.26f, 0.39f, 0.39f, 1.2f, 0.45f, 1.2f, 0.45f, 1, 0.4f, 8, 0.0f, -0.25f, 0.6f, 0.15f, 22, 0.1f, 0.3f, 0,
      {1.7f, 1.1f, 0.4f, 0.1f}, {0.22f, 0.45f, 0.2f, 0.1f}, {0.0f, -0.4f, 1.2f, -1.5f}},
     {-0.15f, 0.52f, 0.25f, -0.15f}, {4, 0, 0, 0}, 0.15f, 1.0f, 0x1},
    // 22 CROSS: motocross bike, narrow, engine low between the wheels
    {{10, 0.28f, 0.28f, 0.42f, 0.42f, 0.85f, 0.25f, 1.25f, 0.25f, 1, 0.3f, 10, 0.0f, -0.15f, 0.35f, 0.22f, 40, 0.1f, 0.2f, 0,
      {0.7f, 0.45f, 0.25f, 0.1f}, {0.15f, 0.1f, 0.12f, 0.35f}, {0.0f, -0.35f, 0.25f, 0.75f}},
     {0.05f, 0.3f, 0.25f, 0.2f}, {4, 0, 0, 0}, 0.1f, 10.0f, 0x1},
    // 23 TERRAIN CAR: big off-roader
    {{9, 0.36f, 0.36f, 0.54f, 0.54f, 1.4f, 0.85f, 1.45f, 0.85f, 1, 0.45f, 9, 0.2f, -0.25f, 0.7f, 0.2f, 28, 0.2f, 0.3f, 0,
      {2.0f, 1.0f, 0.5f, 0.12f}, {0.25f, 0.35f, 0.15f, 0.3f}, {0.0f, -0.1f, 1.45f, -1.5f}},
     {-0.15f, 0.45f, 0.25f, 0.15f}, {5, 0, 0, 0}, 0, 0, 0},
    // 24 BIG JEEP: big wheels, light
    {{1, 0.42f, 0.42f, 0.6f, 0.6f, 1.3f, 0.55f, 1.5f, 0.55f, 1, 0.45f, 1, 0.0f, -0.2f, 0.5f, 0.1f, 20, 0.2f, 1.8f, 0,
      {0.9f, 0.6f, 1.9f, 0.15f}, {0.4f, 0.2f, 0.12f, 0.35f}, {-0.4f, 1.25f, 0.0f, -1.5f}},
     {0.55f, 0.35f, -0.3f, 0.15f}, {0, 0, 1, 0}, 0, 0, 0},
    // 25 SMALL TRUCK: cab forward, loaded over the front axle
    {{12, 0.32f, 0.32f, 0.48f, 0.48f, 1.55f, 0.5f, 1.6f, 0.5f, 1, 0.45f, 12, 0.5f, -0.3f, 0.6f, 0.15f, 40, 0.1f, 0.3f, 0,
      {2.2f, 0.55f, 1.3f, 0.1f}, {0.2f, 0.45f, 0.35f, 0.1f}, {0.0f, 1.0f, -0.8f, 2.2f}},
     {-0.2f, 0.45f, 0.35f, -0.25f}, {8, 0, 0, 0}, 0, 0, 0},
    // 26 POLICE CAR: saloon with a light bar
    {{6, 0.28f, 0.28f, 0.42f, 0.42f, 1.35f, 0.45f, 1.35f, 0.45f, 1, 0.4f, 6, 0.0f, -0.3f, 0.5f, 0.15f, 25, 0.1f, 0.3f, 0,
      {2.0f, 1.0f, 0.55f, 0.3f}, {0.25f, 0.3f, 0.12f, 0.1f}, {0.0f, -0.2f, 1.4f, -0.2f}},
     {-0.2f, 0.35f, 0.15f, 0.75f}, {7, 0, 0, 0}, 0, 0, 0},
    // 27 MEDIUM TRUCK: cab forward, box body
    {{12, 0.36f, 0.36f, 0.54f, 0.54f, 1.9f, 0.6f, 1.9f, 0.6f, 1, 0.5f, 12, 0.6f, -0.3f, 0.8f, 0.2f, 40, 0.1f, 0.3f, 0,
      {2.6f, 0.6f, 1.7f, 0.1f}, {0.22f, 0.5f, 0.55f, 0.12f}, {0.0f, 1.5f, -0.8f, 2.3f}},
     {-0.2f, 0.5f, 0.55f, -0.25f}, {8, 0, 0, 0}, 0, 0, 0},
    // 28 GOLF CART: tiny wheels, a roof on posts
    {{13, 0.2f, 0.2f, 0.3f, 0.3f, 0.821f, 0.26f, 0.929f, 0.26f, 0, 0.3f, 13, 0.05f, -0.15f, 0.5f, 0.12f, 40, 0.1f, 0.3f, 0,
      {1.2f, 0.8f, 0.1f, 0.4f}, {0.15f, 0.1f, 0.4f, 0.2f}, {0.0f, -0.1f, 0.6f, -0.3f}},
     {-0.1f, 0.8f, 0.4f, 0.15f}, {8, 0, 0, 0}, 0, 0, 0},
    // 29 FORK TRUCK: mast and forks ahead, counterweight at the back
    {{15, 0.28f, 0.28f, 0.42f, 0.42f, 0.95f, 0.4f, 1, 0.4f, 1, 0.4f, 15, -0.4f, 0.0f, 0.4f, 0.3f, 40, 0.1f, 0.3f, 0,
      {1.1f, 0.1f, 0.4f, 0.6f}, {0.3f, 0.8f, 0.1f, 0.45f}, {-0.2f, 1.1f, 1.55f, -0.2f}},
     {0.0f, 0.6f, -0.25f, 0.75f}, {8, 0, 0, 0}, 0, 0, 0},
    // 30 FORK TRUCK SMALL
    {{15, 0.24f, 0.24f, 0.36f, 0.36f, 0.8f, 0.4f, 0.9f, 0.4f, 1, 0.35f, 15, -0.4f, 0.0f, 0.35f, 0.25f, 40, 0.1f, 0.3f, 0,
      {0.9f, 0.1f, 0.35f, 0.5f}, {0.25f, 0.7f, 0.1f, 0.4f}, {-0.15f, 0.9f, 1.3f, -0.15f}},
     {0.0f, 0.5f, -0.2f, 0.65f}, {6, 0, 0, 0}, 0, 0, 0},
    // 31 TRUCK: long, cab right at the front over the load
    {{12, 0.4f, 0.4f, 0.6f, 0.6f, 2.2f, 0.6f, 2.3f, 0.6f, 1, 0.6f, 12, 1.5f, -0.3f, 0.8f, 0.2f, 35, 0.1f, 0.3f, 0,
      {3.2f, 0.65f, 2.2f, 0.1f}, {0.22f, 0.55f, 0.7f, 0.4f}, {0.3f, 2.2f, -0.8f, 1.45f}},
     {-0.2f, 0.55f, 0.75f, 0.75f}, {6, 0, 0, 0}, 0, 0, 0},
    // 32 SCHOOL BUS: the longest and heaviest
    {{16, 0.36f, 0.36f, 0.54f, 0.54f, 2.2f, 0.75f, 2.3f, 0.75f, 1, 0.65f, 16, 0.8f, -0.3f, 1.2f, 0.2f, 30, 0.25f, 1.8f, 0,
      {3.4f, 3.3f, 0.2f, 0.15f}, {0.25f, 0.6f, 0.2f, 0.3f}, {0.3f, 0.3f, 2.3f, -1.5f}},
     {-0.1f, 0.75f, 0.1f, 0.1f}, {6, 0, 0, 0}, 0, 0, 0},
    // 33 POLICE TRANSPORTER: van with a light bar
    {{8, 0.3f, 0.3f, 0.45f, 0.45f, 1.5f, 0.5f, 1.55f, 0.5f, 1, 0.5f, 8, 0.3f, -0.3f, 0.7f, 0.15f, 35, 0.1f, 0.3f, 0,
      {2.2f, 1.6f, 0.5f, 0.3f}, {0.25f, 0.55f, 0.3f, 0.1f}, {0.0f, -0.5f, 1.6f, 0.7f}},
     {-0.15f, 0.6f, 0.3f, 0.7f}, {6, 0, 0, 0}, 0, 0, 0},
    // 34 LIMOUSINE: long and low, the body hangs below the chassis origin
    {{17, 0.28f, 0.28f, 0.42f, 0.42f, 1.9f, 0.4f, 1.9f, 0.4f, 1, 0.55f, 17, 0.0f, -0.8f, 1.2f, 0.12f, 30, 0.1f, 0.3f, 0,
      {2.8f, 1.6f, 0.6f, 0.4f}, {0.2f, 0.22f, 0.1f, 0.1f}, {0.0f, -0.3f, 2.0f, -1.5f}},
     {-0.7f, -0.3f, -0.45f, -0.45f}, {6, 0, 0, 0}, 0, 0, 0},
    // 35 POST CAR: heavy delivery van
    {{8, 0.36f, 0.36f, 0.54f, 0.54f, 1.5f, 0.75f, 1.5f, 0.75f, 1, 0.5f, 8, 0.2f, -0.3f, 0.8f, 0.2f, 35, 0.25f, 1.8f, 0,
      {2.1f, 1.5f, 0.5f, 0.1f}, {0.2f, 0.55f, 0.3f, 0.1f}, {0.0f, -0.5f, 1.5f, 2.1f}},
     {-0.3f, 0.55f, 0.3f, -0.3f}, {8, 0, 0, 0}, 0, 0, 0},
    // 36 BIG TRACTOR: big rear wheels, weight block in front
    {{18, 0.32f, 0.52f, 0.48f, 0.78f, 1.118f, 0.7f, 2.032f, 0.4f, 2, 0.45f, 18, 1.2f, -0.1f, 0.3f, 0.2f, 40, 0.15f, 0.3f, 0,
      {1.4f, 0.55f, 0.8f, 0.1f}, {0.3f, 0.55f, 0.25f, 0.3f}, {0.2f, -0.55f, 0.9f, 0.9f}},
     {0.0f, 0.8f, 0.4f, 0.8f}, {7, 0, 0, 0}, 0, 0, 0},
    // 37 MEDIUM TRACTOR
    {{18, 0.28f, 0.46f, 0.42f, 0.69f, 0.95f, 0.97f, 1.65f, 0.7f, 2, 0.4f, 18, 1.1f, -0.1f, 0.3f, 0.2f, 25, 0.15f, 0.3f, 0,
      {1.25f, 0.5f, 0.7f, 0.1f}, {0.28f, 0.5f, 0.22f, 0.25f}, {0.2f, -0.5f, 0.8f, 0.8f}},
     {0.0f, 0.75f, 0.35f, 0.75f}, {4, 0, 0, 0}, 0.15f, 1.0f, 0x1},
    // 38 SMALL TRACTOR
    {{18, 0.24f, 0.4f, 0.36f, 0.6f, 0.85f, 0.84f, 1.75f, 0.6f, 2, 0.35f, 18, 0.9f, -0.1f, 0.3f, 0.2f, 40, 0.12f, 0.3f, 0,
      {1.05f, 0.45f, 0.6f, 0.1f}, {0.25f, 0.45f, 0.2f, 0.2f}, {0.15f, -0.4f, 0.7f, 0.7f}},
     {0.0f, 0.65f, 0.3f, 0.65f}, {4, 0, 0, 0}, 0, 0, 0},
    // 39 ROAD ROLLER
    {{20, 0.6f, 0.35f, 0.8f, 0.5f, 1.2f, 0.0f, 1.2f, 0.4f, 2, 0.45f, 19, 0.0f, 0.0f, 0.4f, 0.25f, 0, 0.1f, 0.3f, 0,
      {1.9f, 1.6f, 0.6f, 0.1f}, {0.2f, 0.4f, 1.0f, 0.2f}, {0.0f, -0.3f, -0.1f, 0.0f}},
     {-0.8f, -0.3f, 0.1f, 0.0f}, {15, 0, 0, 0}, 0, 0, 0},
    // 40 CLASSIC CAR: rounded fenders
    {{21, 0.28f, 0.28f, 0.42f, 0.42f, 1.35f, 0.5f, 1.35f, 0.5f, 1, 0.4f, 21, 0.0f, -0.25f, 0.5f, 0.15f, 18, 0.1f, 0.3f, 0,
      {2.0f, 0.8f, 0.5f, 0.45f}, {0.25f, 0.32f, 0.18f, 0.18f}, {0.0f, -0.3f, 1.3f, -1.4f}},
     {-0.15f, 0.42f, 0.15f, 0.1f}, {5, 0, 0, 0}, 0, 0, 0},
    // 41 SCOOTER: small wheels, low deck
    {{22, 0.2f, 0.2f, 0.3f, 0.3f, 0.75f, 0.25f, 0.8f, 0.25f, 1, 0.3f, 22, -0.2f, -0.1f, 0.25f, 0.15f, 40, 0.1f, 0.2f, 0,
      {0.55f, 0.3f, 0.1f, 0.3f}, {0.1f, 0.1f, 0.4f, 0.15f}, {0.0f, -0.3f, 0.5f, -0.35f}},
     {-0.05f, 0.3f, 0.3f, 0.1f}, {5, 0, 0, 0}, 0, 0, 0},
    // 42 CLASSIC MOTORBIKE
    {{23, 0.26f, 0.26f, 0.39f, 0.39f, 0.819f, 0.22f, 0.981f, 0.22f, 1, 0.3f, 23, 0.05f, -0.2f, 0.3f, 0.2f, 40, 0.1f, 0.2f, 0,
      {0.7f, 0.4f, 0.3f, 0.1f}, {0.15f, 0.1f, 0.12f, 0.3f}, {0.0f, -0.35f, 0.2f, 0.72f}},
     {0.0f, 0.25f, 0.22f, 0.15f}, {12, 0, 0, 0}, 0, 0, 0},
    // 43 SPORT MOTORBIKE: long fairing
    {{24, 0.26f, 0.26f, 0.39f, 0.39f, 0.9f, 0.32f, 1.0f, 0.32f, 1, 0.3f, 24, 0.0f, -0.12f, 0.35f, 0.18f, 40, 0.1f, 0.2f, 0,
      {0.8f, 0.35f, 0.2f, 0.25f}, {0.18f, 0.1f, 0.15f, 0.1f}, {0.05f, -0.4f, 0.55f, -0.7f}},
     {0.0f, 0.25f, 0.3f, 0.2f}, {4, 0, 0, 0}, 0, 0, 0},
    // 44 CLASSIC VAN: cab over the front wheels
    {{21, 0.3f, 0.3f, 0.45f, 0.45f, 1.4f, 0.5f, 1.55f, 0.5f, 1, 0.5f, 21, 0.4f, -0.25f, 0.7f, 0.15f, 35, 0.1f, 0.3f, 0,
      {2.1f, 1.9f, 0.1f, 0.1f}, {0.25f, 0.55f, 0.1f, 0.1f}, {0.0f, 0.1f, 2.1f, -1.5f}},
     {-0.1f, 0.65f, -0.25f, -0.25f}, {6, 0, 0, 0}, 0, 0, 0},
    // 45 SMALL PICK UP
    {{9, 0.3f, 0.3f, 0.45f, 0.45f, 1.35f, 0.55f, 1.4f, 0.55f, 1, 0.4f, 9, 0.3f, -0.25f, 0.6f, 0.15f, 35, 0.1f, 0.3f, 0,
      {2.0f, 0.55f, 0.5f, 0.1f}, {0.22f, 0.33f, 0.15f, 0.2f}, {-0.1f, 0.35f, 1.35f, -1.5f}},
     {-0.15f, 0.42f, 0.2f, 0.2f}, {8, 0, 0, 0}, 0, 0, 0},
    // 46 DUMP TRACK: big wheels, tipping bed behind the cab
    {{25, 0.44f, 0.44f, 0.66f, 0.66f, 1.6f, 0.75f, 1.7f, 0.75f, 1, 0.55f, 25, 0.3f, -0.3f, 0.6f, 0.2f, 30, 0.25f, 1.5f, 0,
      {2.4f, 0.55f, 1.5f, 0.12f}, {0.25f, 0.5f, 0.5f, 0.12f}, {0.0f, 1.3f, -0.7f, 2.3f}},
     {-0.25f, 0.6f, 0.65f, -0.25f}, {5, 0, 0, 0}, 0, 0, 0},
    // 47 FIRETRUCK: long, cab at the very front, ladder on the roof
    {{16, 0.36f, 0.36f, 0.54f, 0.54f, 1.9f, 0.6f, 2.1f, 0.6f, 1, 0.6f, 16, 1.5f, -0.3f, 0.7f, 0.15f, 25, 0.1f, 0.3f, 0,
      {3.0f, 0.6f, 1.8f, 2.2f}, {0.22f, 0.5f, 0.5f, 0.1f}, {0.5f, 2.3f, -0.6f, -0.2f}},
     {-0.2f, 0.5f, 0.5f, 0.8f}, {4, 0, 0, 0}, 0.2f, 1.0f, 0x1},
    // 48 MONSTERTRUCK
    {{27, 0.5f, 0.5f, 0.7f, 0.7f, 1.4f, 1.0f, 1.4f, 1.0f, 1, 0.4f, 27, 0.0f, 0.0f, 0.4f, 0.1f, 10, 0.1f, 0.1f, 0,
      {0.45f, 0.45f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.25f, 0.25f}, {-1.35f, -0.52f, 0.4f, 1.35f}},
     {-0.5f, -0.5f, -0.5f, -0.5f}, {10, 10, 10, 10}, 0, 0, 0},
    // 49 VINTAGE CAR: tall cabin, heavy
    {{26, 0.32f, 0.32f, 0.48f, 0.48f, 1.35f, 0.55f, 1.35f, 0.55f, 1, 0.4f, 26, 0.0f, -0.25f, 0.8f, 0.2f, 40, 0.1f, 0.3f, 0,
      {1.9f, 0.8f, 0.6f, 0.3f}, {0.22f, 0.42f, 0.2f, 0.12f}, {0.0f, -0.4f, 1.1f, 1.75f}},
     {-0.15f, 0.5f, 0.25f, -0.1f}, {8, 0, 0, 0}, 0, 0, 0},
    // 50 ORANGE JEEP
    {{1, 0.35f, 0.35f, 0.5f, 0.5f, 1.2f, 0.45f, 1.6f, 0.45f, 1, 0.35f, 1, 0.0f, -0.1f, 0.6f, 0.12f, 30, 0.25f, 1.75f, 0,
      {0.7f, 0.5f, 1.75f, 0.12f}, {0.3f, 0.2f, 0.12f, 0.3f}, {-0.5f, 1.1f, 0.0f, -1.5f}},
     {0.5f, 0.35f, -0.3f, 0.15f}, {0, 0, 4, 0}, 0, 0, 0},
    // 51 ORANGE SMALL CAR
    {{5, 0.24f, 0.24f, 0.36f, 0.36f, 1.05f, 0.4f, 1.05f, 0.4f, 1, 0.3f, 5, 0.0f, -0.2f, 0.6f, 0.15f, 18, 0.1f, 0.3f, 0,
      {1.5f, 0.8f, 0.35f, 0.1f}, {0.25f, 0.3f, 0.1f, 0.1f}, {0.0f, -0.2f, 1.15f, -1.45f}},
     {-0.1f, 0.42f, 0.08f, -0.1f}, {5, 0, 0, 0}, 0, 0, 0},
};

// The JEEP's hull by suspension level: the boxes go down and the end boxes fill in.
const float kJeepHullY[VehicleTable::kMaxLevel][4] = {
    {0.0f, 0.1f, 0.1f, 0.0f}, {0, 0, 0, 0},
    {-0.1f, -0.1f, -0.1f, -0.1f}, {-0.15f, -0.15f, -0.15f, -0.15f},
    {-0.2f, -0.2f, -0.2f, -0.2f}, {-0.25f, -0.25f, -0.25f, -0.25f},
    {-0.3f, -0.3f, -0.3f, -0.3f}, {-0.35f, -0.35f, -0.35f, -0.35f},
    {-0.4f, -0.4f, -0.4f, -0.4f}, {-0.5f, -0.5f, -0.5f, -0.5f},
};
const float kJeepEndDensity[VehicleTable::kMaxLevel] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};
// clang-format on

// Share of the full per-level drop and gain at each suspension level (level 10 takes the whole).
const float kLevelShare[VehicleTable::kMaxLevel] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};

const float kSpringHz[VehicleTable::kMaxLevel] = {5.0f, 5.5f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 10.0f};

bool validId(int id) { return id >= 1 && id <= VehicleTable::kVehicleCount; }
bool validLevel(int level) { return level >= 1 && level <= VehicleTable::kMaxLevel; }

// The three engine curves, each with its base torque.
enum class EngineShape { Gentle, Strong, Steady };
struct Engine {
    EngineShape shape;
    float base;
};

Engine engineOf(int id) {
    switch (id) {
        case 16: case 18: case 19: case 26: case 47: case 50:
            return {EngineShape::Gentle, 80};
        case 6: case 32: case 35:
            return {EngineShape::Strong, 200};
        case 7: case 23: case 25: case 29: case 33: case 34: case 36: case 44: case 45:
            return {EngineShape::Steady, 100};
        case 13: case 27: case 31: case 46: case 49:
            return {EngineShape::Steady, 150};
        default:
            return {EngineShape::Gentle, 60};
    }
}

}  // namespace

namespace VehicleTable {

bool bodyRow(int vehicleId, BodySpecs* out) {
    if (!validId(vehicleId) || !out) return false;
    *out = kRows[vehicleId - 1].body;
    return true;
}

bool suspensionEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    const int i = level - 1;
    float rearHz = kSpringHz[i];
    float frontHz = kSpringHz[i];
    float rearDamping = float(level + 1);
    float frontDamping = float(level + 1);

    switch (vehicleId) {
        case 2:
            rearHz = frontHz = 5.0f;
            break;
        case 6:
            if (level == 10) frontDamping = 1.0f;
            break;
        case 11:
            if (level == 9) frontDamping = 1.0f;
            break;
        case 12:
            if (level <= 3) rearHz = frontHz = 6.0f;
            break;
        case 18:
            if (level == 1) rearHz = frontHz = 6.0f;
            break;
        case 19:
            if (level == 2) {
                frontHz = 3.0f;
                frontDamping = 0.5f;
            }
            if (level == 10) rearDamping = frontDamping = 10.0f;
            break;
        case 22:
        case 28:
            rearDamping = frontDamping = 2.0f;
            break;
        case 37:
            if (level == 5) frontDamping = 0.6f;
            break;
        case 47:
            if (level <= 3) {
                rearHz = frontHz = 5.0f + float(level);  // 6, 7, 8
                rearDamping = frontDamping = float(level + 1);
            } else {
                rearDamping = frontDamping = float(level + 5);  // 9 .. 15
            }
            break;
        case 50:
            rearDamping = frontDamping = (level == 1) ? 2.0f : float(level) / 10.0f;
            break;
        default:
            break;
    }
    out->rearSpringHz = rearHz;
    out->rearSpringDamping = rearDamping;
    out->frontSpringHz = frontHz;
    out->frontSpringDamping = frontDamping;

    const VehicleRow& row = kRows[vehicleId - 1];
    if (vehicleId == 1) {
        for (int k = 0; k < 4; ++k) {
            out->hullY[k] = kJeepHullY[i][k];
            const bool endBox = (k == 0 || k == 3);
            out->hullDensity[k] = endBox ? kJeepEndDensity[i] : 1.0f;
        }
        return true;
    }
    const float share = kLevelShare[i];
    for (int k = 0; k < 4; ++k) {
        out->hullY[k] = row.hullY[k] - row.levelDrop * share;
        const bool gains = (row.gainMask >> k) & 1u;
        out->hullDensity[k] = row.hullDensity[k] + (gains ? row.levelGain * share : 0.0f);
    }
    return true;
}

bool tyreEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    static const float kJeepFriction[kMaxLevel] = {5, 8, 10, 12, 14, 16, 18, 20, 22, 24};
    if (vehicleId == 1) {
        out->wheelFriction = kJeepFriction[level - 1];
    } else if (vehicleId >= 4 && vehicleId <= 6) {
        out->wheelFriction = float(4 + (level - 1));
    } else {
        out->wheelFriction = float(3 + (level - 1));
    }
    return true;
}

bool engineEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    const Engine engine = engineOf(vehicleId);
    float torque = 0;
    switch (engine.shape) {
        case EngineShape::Gentle:
            torque = (level == 1) ? engine.base : engine.base + 2.0f * float(level);
            break;
        case EngineShape::Strong:
            torque = 200.0f + 5.0f * float(level - 1);
            break;
        case EngineShape::Steady:
            torque = engine.base + 4.0f * float(level - 1);
            break;
    }
    out->rearMotorTorque = torque;
    out->frontMotorTorque = 0;
    return true;
}

bool fourWdEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    if (level == 1) {
        out->frontMotorTorque = 0;
        out->fourWheelDrive = 0;
        return true;
    }
    const Engine engine = engineOf(vehicleId);
    float torque = 0;
    switch (engine.shape) {
        case EngineShape::Gentle:
            torque = engine.base + 2.0f * float(level);
            break;
        case EngineShape::Strong:
            torque = 200.0f + 5.0f * float(level - 2);
            break;
        case EngineShape::Steady:
            torque = (level == 10) ? engine.base + 34.0f : engine.base + 4.0f * float(level - 2);
            break;
    }
    out->frontMotorTorque = torque;
    out->fourWheelDrive = 1;
    return true;
}

// Head placement by vehicle id. Vehicle 32 has no seat.
bool driverSeat(int id, DriverSeat* seat) {
    switch (id) {
        case 1: *seat = DriverSeat{-0.3f, 0.3f, kKeepDriverScale}; return true;
        case 2: case 28: case 29: case 30: case 36: case 37: case 38: case 39:
            *seat = DriverSeat{-0.5f, 0.0f, 0.01f}; return true;
        case 3: *seat = DriverSeat{-0.6f, -0.1f, kKeepDriverScale}; return true;
        case 4: *seat = DriverSeat{-0.25f, 0.35f, kKeepDriverScale}; return true;
        case 5: *seat = DriverSeat{-0.05f, -0.15f, kKeepDriverScale}; return true;
        case 6: *seat = DriverSeat{-0.1f, 0.05f, 0.12f}; return true;
        case 7: *seat = DriverSeat{0.2f, 0.0f, kKeepDriverScale}; return true;
        case 8: *seat = DriverSeat{-0.08f, -0.05f, kKeepDriverScale}; return true;
        case 9: *seat = DriverSeat{0.05f, -0.22f, kKeepDriverScale}; return true;
        case 10: *seat = DriverSeat{0.05f, -0.05f, 0.12f}; return true;
        case 11: *seat = DriverSeat{-0.05f, 0.12f, 0.12f}; return true;
        case 12: *seat = DriverSeat{0.2f, -0.15f, 0.11f}; return true;
        case 13: *seat = DriverSeat{-0.35f, 0.25f, 0.12f}; return true;
        case 14: *seat = DriverSeat{-0.1f, 0.02f, 0.11f}; return true;
        case 15: case 22: case 41: case 42: case 43: *seat = DriverSeat{0.0f, 0.0f, 0.01f}; return true;
        case 16: *seat = DriverSeat{1.1f, 0.0f, 0.11f}; return true;
        case 17: *seat = DriverSeat{0.0f, 0.15f, 0.11f}; return true;
        case 18: *seat = DriverSeat{1.0f, 0.15f, kKeepDriverScale}; return true;
        case 19: *seat = DriverSeat{1.5f, -0.3f, 0.11f}; return true;
        case 20: *seat = DriverSeat{0.12f, -0.1f, 0.13f}; return true;
        case 21: *seat = DriverSeat{0.0f, 0.2f, 0.13f}; return true;
        case 23: *seat = DriverSeat{0.4f, -0.15f, 0.11f}; return true;
        case 24: *seat = DriverSeat{-0.1f, 0.15f, kKeepDriverScale}; return true;
        case 25: *seat = DriverSeat{0.8f, 0.1f, 0.11f}; return true;
        case 26: *seat = DriverSeat{0.25f, -0.15f, 0.11f}; return true;
        case 27: *seat = DriverSeat{1.3f, 0.15f, kKeepDriverScale}; return true;
        case 31: *seat = DriverSeat{2.1f, 0.2f, 0.13f}; return true;
        case 33: *seat = DriverSeat{0.8f, 0.3f, kKeepDriverScale}; return true;
        case 34: *seat = DriverSeat{1.0f, -0.6f, 0.11f}; return true;
        case 35: *seat = DriverSeat{0.7f, 0.25f, 0.12f}; return true;
        case 40: *seat = DriverSeat{-0.25f, 0.0f, 0.13f}; return true;
        case 44: *seat = DriverSeat{1.5f, 0.3f, 0.13f}; return true;
        case 45: *seat = DriverSeat{0.0f, 0.1f, 0.12f}; return true;
        case 46: *seat = DriverSeat{1.1f, 0.3f, 0.11f}; return true;
        case 47: *seat = DriverSeat{2.35f, 0.0f, 0.11f}; return true;
        case 48: *seat = DriverSeat{0.0f, -0.1f, 0.05f}; return true;
        case 49: *seat = DriverSeat{-0.2f, -0.2f, 0.12f}; return true;
        case 50: *seat = DriverSeat{-0.4f, 0.0f, kKeepDriverScale}; return true;
        case 51: *seat = DriverSeat{0.2f, 0.15f, 0.13f}; return true;
        default: return false;
    }
}

}  // namespace VehicleTable
