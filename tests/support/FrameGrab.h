#pragma once
// Pixels of a frame drawn by the director in the headless view's offscreen GL context.
#include <cstdint>
#include <vector>

#include "engine/app/Director.h"
#include "engine/render/FrameCapture.h"
#include "support/Headless.h"

namespace testsupport {

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    // Pixel at frame column x, row y counted from the top.
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    bool empty() const { return rgba.empty(); }
};

// Runs one frame and reads it right after drawing, before the buffers are swapped.
inline Frame drawFrame() {
    Frame frame;
    engine::Director* director = engine::Director::getInstance();
    director->setAfterDrawHook([&frame](uint64_t) { engine::readFramePixels(frame.width, frame.height, frame.rgba); });
    runFrames(1);
    director->setAfterDrawHook(nullptr);
    return frame;
}

inline int colourDistance(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
}

}  // namespace testsupport
