#pragma once
// Reading and checking the game's image files: PNG only, at most 8192 pixels a side. Needs no GL.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The whole file in `bytes`, after checking that it is a PNG whose header, chunks and
// checksums are sound and that has image data and an end. False (and *error says why) otherwise.
bool readPngFile(const std::string& fullPath, std::vector<uint8_t>& bytes, std::string* error);
// The checks of readPngFile, keeping only the image's size from its header: the start-up
// asset check, and what a texture needs to be laid out before (or without) its pixels being
// decoded. No pixels are inflated, which would cost the start most of its time.
bool probePngSize(const std::string& fullPath, int& w, int& h, std::string* error);
// Decodes the file into w x h RGBA8 pixels, rows top to bottom.
bool decodePngFile(const std::string& fullPath, int& w, int& h, std::vector<uint8_t>& pixels, std::string* error);

}  // namespace engine
