#pragma once
// The vehicles of the game, one row each, in id order (the first row is vehicle 1). A new
// vehicle is a new row here, plus its look in the image generator (tools/assetgen); the
// count, the menus, the image lists and the tools all follow from this table.
//
// Every field must be given: a row that leaves one out does not compile.

namespace vehicles {

struct Row {
    const char* name;  // as displayed
    int price;         // unlock price in coins
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off
inline constexpr Row kRows[] = {
    {"JEEP", 1000},  // 1
    {"MILITARY JEEP", 200000},  // 2
    {"SPORT CAR", 250000},  // 3
    {"MINI CAR", 300000},  // 4
    {"GREEN CAR", 200000},  // 5
    {"BLUE JEEP", 200000},  // 6
    {"ORANGE OFF-ROAD CAR", 190000},  // 7
    {"YELLOW OFF-ROAD CAR", 180000},  // 8
    {"PICK UP", 180000},  // 9
    {"GREEN STATION WAGON", 100000},  // 10
    {"GREEN JEEP", 100000},  // 11
    {"TAXI", 120000},  // 12
    {"MILITARY BIG JEEP", 120000},  // 13
    {"GREEN SMALL CAR", 100000},  // 14
    {"QUAD", 300000},  // 15
    {"AMBULANCE", 150000},  // 16
    {"SMALL TERRAIN CAR", 130000},  // 17
    {"SMALL VAN", 140000},  // 18
    {"CAMPER", 120000},  // 19
    {"RACE CAR", 130000},  // 20
    {"SMALL DELIVERY CAR", 130000},  // 21
    {"CROSS", 300000},  // 22
    {"TERRAIN CAR", 140000},  // 23
    {"BIG JEEP", 150000},  // 24
    {"SMALL TRUCK", 160000},  // 25
    {"POLICE CAR", 100000},  // 26
    {"MEDIUM TRUCK", 200000},  // 27
    {"GOLF CART", 120000},  // 28
    {"FORK TRUCK", 120000},  // 29
    {"FORK TRUCK SMALL", 100000},  // 30
    {"TRUCK", 140000},  // 31
    {"SCHOOL BUS", 210000},  // 32
    {"POLICE TRANSPORTER", 180000},  // 33
    {"LIMOUSINE", 120000},  // 34
    {"POST CAR", 160000},  // 35
    {"BIG TRACTOR", 480000},  // 36
    {"MEDIUM TRACTOR", 380000},  // 37
    {"SMALL TRACTOR", 360000},  // 38
    {"ROAD ROLLER", 420000},  // 39
    {"CLASSIC CAR", 90000},  // 40
    {"SCOOTER", 200000},  // 41
    {"CLASSIC MOTORBIKE", 210000},  // 42
    {"SPORT MOTORBIKE", 240000},  // 43
    {"CLASSIC VAN", 160000},  // 44
    {"SMALL PICK UP", 120000},  // 45
    {"DUMP TRACK", 310000},  // 46
    {"FIRETRUCK", 300000},  // 47
    {"MONSTERTRUCK", 1000000},  // 48
    {"VINTAGE CAR", 180000},  // 49
    {"ORANGE JEEP", 290000},  // 50
    {"ORANGE SMALL CAR", 50000},  // 51
};
// clang-format on
#pragma GCC diagnostic pop

inline constexpr int kCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

}  // namespace vehicles
