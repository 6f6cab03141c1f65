#pragma once
// Single pixels read back from the frame just drawn, at probe points (design point = frame
// pixel in the 480 x 320 frames the tests draw): read() goes in the draw's after-hook.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace testsupport {

struct PixelProbes {
    using Pixel = std::array<int, 3>;
    std::vector<engine::Vec2> probes;
    std::vector<Pixel> values;  // {-1, -1, -1} until a frame is drawn after clear()

    void clear() { values.assign(probes.size(), Pixel{-1, -1, -1}); }
    void read() {
        for (size_t i = 0; i < probes.size(); ++i) {
            uint8_t rgba[4] = {0, 0, 0, 0};
            glReadPixels(int(probes[i].x), int(probes[i].y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            values[i] = {rgba[0], rgba[1], rgba[2]};
        }
    }
    void expectPixel(size_t i, Pixel expected, int tolerance = 3) const {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(values[i][c], expected[c], tolerance) << "probe " << i << " channel " << c;
    }
};

}  // namespace testsupport
