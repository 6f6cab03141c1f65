#pragma once
// A drawn frame's pixels as the tests look at them.
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    // Pixel at frame column x, row y counted from the top.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    bool empty() const { return rgba.empty(); }
};

inline int colourDistance(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

}  // namespace testsupport
