#pragma once
// Small helpers the fuzz targets share.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzsupport {

// A private scratch folder for this process, made once.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/velmora-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

inline bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Splits the input at NUL bytes into command-line arguments (at most `limit`), as argv would
// hand them over; a trailing NUL ends the last argument.
inline std::vector<std::string> splitArguments(const uint8_t* data, size_t size, size_t limit = 64) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size && args.size() < limit; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty() && args.size() < limit) args.push_back(current);
    return args;
}

// A fault the sanitizers cannot see: a broken promise of the code under test.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

}  // namespace fuzzsupport
