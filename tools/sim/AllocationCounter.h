#pragma once
// Counts the C++ heap allocations of this program: velmora-sim replaces the global operator new
// with one that counts each call, so a benchmark can tell how many allocations a frame makes.
// (Memory the C libraries take with malloc directly, SDL's, SQLite's and Box2D's, is not counted.)
#include <cstdint>

namespace sim {

uint64_t allocationCount();

}  // namespace sim
