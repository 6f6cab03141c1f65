#pragma once
// Reads the frame just drawn in the current GL context and writes it as a PNG.
#include <string>
#include <vector>
#include <cstdint>

namespace engine {

// The current framebuffer's pixels (width x height from the viewport), RGBA8, rows top to bottom.
bool readFramePixels(int& width, int& height, std::vector<uint8_t>& rgba);
bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
bool saveCurrentFramePNG(const std::string& path);

}  // namespace engine
