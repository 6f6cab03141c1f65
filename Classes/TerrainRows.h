#pragma once
// The terrains of the game, one row each, in id order (the first row is terrain 1, drawn in
// style 0). A new terrain is a new row here, plus its art in the image generator
// (tools/assetgen); the count, the menus, the image lists and the tools follow from this table.
//
// Every field must be given: a row that leaves one out does not compile.

namespace terrains {

struct Row {
    const char* name;  // as displayed
    int price;         // unlock price in coins
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
// clang-format off
inline constexpr Row kRows[] = {
    {"COUNTRYSIDE", 0},  // 1
    {"ARCTIC", 100000},  // 2
    {"DESERT", 300000},  // 3
    {"HIGHWAY", 600000},  // 4
};
// clang-format on
#pragma GCC diagnostic pop

inline constexpr int kCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

}  // namespace terrains
