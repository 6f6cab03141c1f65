/*
 * Describes files by size and CRC-32 in a text list and checks files on disk against it. format
 * writes the lines that parse reads back, and compare runs measure on a path and words the
 * difference. compare relies on the errno that measure leaves behind.
 */
#include "ResourceManifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace manifest {

bool measure(const std::string& path, uint64_t& size, uint32_t& crc) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; fstat then refuses
    // anything but a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    std::vector<unsigned char> buffer(64 * 1024);
    uLong sum = crc32(0L, Z_NULL, 0);
    uint64_t total = 0;
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        sum = crc32(sum, buffer.data(), uInt(n));
        total += uint64_t(n);
    }
    // close may change errno, which compare reads to tell a missing file from an unreadable one.
    const int error = errno;
    ::close(fd);
    errno = error;
    size = total;
    crc = uint32_t(sum);
    return ok;
}

std::string format(const std::vector<Entry>& entries) {
    std::string text = "# Every game file: size in bytes, CRC-32, name. Written by assetgen, checked at start-up.\n";
    char line[64];
    for (const Entry& e : entries) {
        std::snprintf(line, sizeof line, "%" PRIu64 " %08" PRIx32 " ", e.size, e.crc);
        text += line + e.name + "\n";
    }
    return text;
}

// On failure the entries before the bad line remain in `entries`.
bool parse(const std::string& text, std::vector<Entry>& entries, std::string& error) {
    entries.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        Entry e;
        if (second != std::string::npos) e.name = line.substr(second + 1);
        char* end = nullptr;
        // In "1024 0a1b2c3d car_1.png" the spaces are at 4 and 13; the difference of 9 means
        // exactly eight checksum digits. Absolute names and names containing ".." are refused, so
        // entries stay below the manifest's folder.
        bool ok = second != std::string::npos && first > 0 && second - first == 9 && !e.name.empty() &&
                  e.name[0] != '/' && e.name.find("..") == std::string::npos;
        if (ok) {
            errno = 0;
            e.size = std::strtoull(line.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value, hence the separate test.
            ok = errno == 0 && end == line.c_str() + first && line[0] != '-';
        }
        if (ok) {
            e.crc = uint32_t(std::strtoul(line.c_str() + first + 1, &end, 16));
            ok = end == line.c_str() + second;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + " is not \"size crc32 name\"";
            return false;
        }
        entries.push_back(e);
    }
    return true;
}

std::string compare(const Entry& entry, const std::string& path) {
    uint64_t size = 0;
    uint32_t crc = 0;
    if (!measure(path, size, crc)) return errno == ENOENT ? "missing" : "cannot be read";
    if (size != entry.size)
        return "damaged: " + std::to_string(size) + " bytes, " + std::to_string(entry.size) + " expected";
    if (crc != entry.crc) return "damaged: its checksum differs";
    return {};
}

}  // namespace manifest
