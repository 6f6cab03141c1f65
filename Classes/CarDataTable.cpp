// The names and prices of the vehicle catalogue. They read nothing from the store, so the
// image generator compiles this file too and draws each vehicle under the game's own name.
#include "CarData.h"

namespace {

// A row does not carry its id; its place in the table is the id. Inserting or reordering rows
// would give later ids another name and price, while the stored lock flags, keyed by id, would
// stay where they are.
struct CarEntry {
    const char* name;
    int price;
};

// Indexed by vehicle id - 1.
const CarEntry kCars[] = {
    {"JEEP", 1000},
    {"MILITARY JEEP", 200000},
    {"SPORT CAR", 250000},
    {"MINI CAR", 300000},
    {"GREEN CAR", 200000},
    {"BLUE JEEP", 200000},
    {"ORANGE OFF-ROAD CAR", 190000},
    {"YELLOW OFF-ROAD CAR", 180000},
    {"PICK UP", 180000},
    {"GREEN STATION WAGON", 100000},
    {"GREEN JEEP", 100000},
    {"TAXI", 120000},
    {"MILITARY BIG JEEP", 120000},
    {"GREEN SMALL CAR", 100000},
    {"QUAD", 300000},
    {"AMBULANCE", 150000},
    {"SMALL TERRAIN CAR", 130000},
    {"SMALL VAN", 140000},
    {"CAMPER", 120000},
    {"RACE CAR", 130000},
    {"SMALL DELIVERY CAR", 130000},
    {"CROSS", 300000},
    {"TERRAIN CAR", 140000},
    {"BIG JEEP", 150000},
    {"SMALL TRUCK", 160000},
    {"POLICE CAR", 100000},
    {"MEDIUM TRUCK", 200000},
    {"GOLF CART", 120000},
    {"FORK TRUCK", 120000},
    {"FORK TRUCK SMALL", 100000},
    {"TRUCK", 140000},
    {"SCHOOL BUS", 210000},
    {"POLICE TRANSPORTER", 180000},
    {"LIMOUSINE", 120000},
    {"POST CAR", 160000},
    {"BIG TRACTOR", 480000},
    {"MEDIUM TRACTOR", 380000},
    {"SMALL TRACTOR", 360000},
    {"ROAD ROLLER", 420000},
    {"CLASSIC CAR", 90000},
    {"SCOOTER", 200000},
    {"CLASSIC MOTORBIKE", 210000},
    {"SPORT MOTORBIKE", 240000},
    {"CLASSIC VAN", 160000},
    {"SMALL PICK UP", 120000},
    {"DUMP TRACK", 310000},
    {"FIRETRUCK", 300000},
    {"MONSTERTRUCK", 1000000},
    {"VINTAGE CAR", 180000},
    {"ORANGE JEEP", 290000},
    {"ORANGE SMALL CAR", 50000},
};
const int kCarCount = sizeof(kCars) / sizeof(kCars[0]);
// Stops the build when a row is added or lost, but cannot notice two rows that have changed
// places.
static_assert(sizeof(kCars) / sizeof(kCars[0]) == 51, "one entry per vehicle");

// Both lookups share this range check: id 1 gives kCars[0], id 51 gives kCars[50], and 0, 52 or a
// negative id gives null.
const CarEntry* entryFor(int id) { return id >= 1 && id <= kCarCount ? &kCars[id - 1] : nullptr; }

}  // namespace

std::string CarData::getCarName(int id) {
    // Stands as the answer unless a row is found.
    std::string name = "CAR";
    if (const CarEntry* entry = entryFor(id)) name = entry->name;
    return name;
}

int CarData::getCarPrice(int id) {
    const CarEntry* entry = entryFor(id);
    // The fallback equals the highest price in the table, that of vehicle 48, so the price alone
    // does not reveal an unknown id.
    return entry ? entry->price : 1000000;
}
