#pragma once
// Counts the C++ heap allocations of the program it is linked into: it replaces the global
// operator new with one that counts each call, so a benchmark can tell how many allocations a
// frame makes and a test can tell that a stretch of frames makes none. velmora-sim and the test
// programs that count link it as the library velmora_allocation_counter.
// (Memory the C libraries take with malloc directly, SDL's, SQLite's and Box2D's, is not counted.)
#include <cstdint>

namespace sim {

// The allocations made so far, on every thread.
uint64_t allocationCount();

// The allocations made so far on the calling thread alone (the GL driver allocates on threads
// of its own, whenever it likes).
uint64_t threadAllocationCount();

}  // namespace sim
