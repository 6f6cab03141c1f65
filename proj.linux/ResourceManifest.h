#pragma once
// manifest.txt in the resource folder: every game file with its size and CRC-32, written by
// assetgen when it draws the images and copies the fonts. The start-up check compares the
// files with it, which catches what opening a file does not: a picture whose compressed data is
// damaged behind intact chunk checksums, a font cut short.
//
//   # size crc32 name
//   123456 89abcdef car_1.png
//   409280 0c3e5a71 fonts/arial.ttf
#include <cstdint>
#include <string>
#include <vector>

namespace manifest {

constexpr const char* kFileName = "manifest.txt";

struct Entry {
    std::string name;  // relative to the resource folder
    uint64_t size = 0;
    uint32_t crc = 0;
};

// Size and CRC-32 of the regular file at `path`; false (errno set) when it cannot be read.
bool measure(const std::string& path, uint64_t& size, uint32_t& crc);

std::string format(const std::vector<Entry>& entries);
// False with `error` set ("line 3: ...") for a line that is not "size crc name".
bool parse(const std::string& text, std::vector<Entry>& entries, std::string& error);

// What is wrong with the file at `path` against its entry ("damaged: 120 bytes, 4096
// expected", "damaged: its checksum differs", "missing"); empty when it matches.
std::string compare(const Entry& entry, const std::string& path);

}  // namespace manifest
