#pragma once
// Small text helpers the store's tests share: how often a message occurs in what was logged,
// and a file's whole contents as bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// How many times `needle` occurs in `text` (overlapping occurrences count too).
inline int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The file's bytes; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
