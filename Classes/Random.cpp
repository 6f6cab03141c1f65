#include "Random.h"

#include <cstdint>

int Random::seed = 5;

Random::Random() { setSeed(5); }

void Random::setSeed(long s) {
    seed = static_cast<int>(static_cast<uint32_t>(s) & 0x7FFFFFFFu);
}

long Random::next() {
    // Unsigned 32-bit arithmetic wraps by definition, which is what the sequence relies on.
    uint32_t s = static_cast<uint32_t>(seed);
    s = (s * 1103515245u + 12345u) & 0x7FFFFFFFu;
    seed = static_cast<int>(s);
    return seed;
}

int Random::rand(int min, int max) {
    // The range is computed in 64 bits so that wide ranges (say INT_MIN ... INT_MAX) neither
    // overflow nor divide by zero; for every range the game asks for this is the plain
    // signed 32-bit remainder.
    int64_t range = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
    int64_t value = next();
    if (range <= 0) return min;
    return static_cast<int>(value % range + min);
}
