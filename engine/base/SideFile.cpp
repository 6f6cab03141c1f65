#include "engine/base/SideFile.h"
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

std::string errorText(int error) { return std::strerror(error); }

// The umask without changing it (umask() can only be read by setting it, which would race with
// any other thread creating a file). Linux shows it in /proc/self/status.
mode_t currentUmask() {
    mode_t value = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                value = mode_t(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(status);
    }
    return value;
}

bool writeAll(int fd, const unsigned char* data, size_t size, int& error) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

SideFileRead readSideFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why) {
    text.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return SideFileRead::ABSENT;
        why = errorText(errno);
        return SideFileRead::REFUSED;
    }
    struct stat st;
    SideFileRead result = SideFileRead::READ;
    if (::fstat(fd, &st) != 0) {
        why = errorText(errno);
        result = SideFileRead::REFUSED;
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        result = SideFileRead::REFUSED;
    } else if (uint64_t(st.st_size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        result = SideFileRead::REFUSED;
    } else {
        // One byte more than allowed is asked for, to notice a file that grew since fstat.
        std::vector<char> buffer(maxBytes + 1);
        size_t total = 0;
        while (total < buffer.size()) {
            ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = errorText(errno);
                result = SideFileRead::REFUSED;
                break;
            }
            if (n == 0) break;
            total += size_t(n);
        }
        if (result == SideFileRead::READ && total > maxBytes) {
            why = "larger than " + std::to_string(maxBytes) + " bytes";
            result = SideFileRead::REFUSED;
        }
        if (result == SideFileRead::READ) text.assign(buffer.data(), total);
    }
    ::close(fd);
    return result;
}

bool writeSideFile(const std::string& path, const void* data, size_t size, std::string& why) {
    const std::string folder = folderOf(path);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        why = "no file name";
        return false;
    }
    // Something other than a file in the target's place (a device, a FIFO, a folder) is not
    // replaced: renaming over it would be wrong, and writing into it is not what was asked.
    struct stat existing;
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
        why = "not a regular file";
        return false;
    }
    std::string temporary = folder + "/." + name + ".XXXXXX";
    // mkostemp creates a new file (O_EXCL) under a random name: nothing planted in the folder
    // beforehand is opened or followed.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        why = errorText(errno);
        return false;
    }
    int error = 0;
    bool ok = ::fchmod(fd, sideFileMode()) == 0 || ((error = errno), false);
    ok = ok && writeAll(fd, static_cast<const unsigned char*>(data), size, error);
    // The data is on the disk before the name points at it, so a crash leaves the old file or
    // the new one, never an empty one.
    ok = ok && (::fsync(fd) == 0 || ((error = errno), false));
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    ok = ok && (::rename(temporary.c_str(), path.c_str()) == 0 || ((error = errno), false));
    if (!ok) {
        ::unlink(temporary.c_str());
        why = errorText(error);
    }
    return ok;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

mode_t sideFileMode() { return mode_t(0644) & ~currentUmask(); }

bool makeFolders(const std::string& path, mode_t mode) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if ((i == path.size() || path[i] == '/') && !partial.empty())
            if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
        if (i < path.size()) partial += path[i];
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string temporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    struct stat st;
    if (tmpdir && tmpdir[0] == '/' && ::stat(tmpdir, &st) == 0 && S_ISDIR(st.st_mode)) return tmpdir;
    return "/tmp";
}

std::string printableBytes(const std::string& bytes, size_t maxBytes, char quote) {
    std::string out;
    const size_t n = std::min(bytes.size(), maxBytes);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (quote != '\0' && c == static_cast<unsigned char>(quote)) {
            out += '\\';
            out += quote;
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (bytes.size() > maxBytes) out += "...";
    return out;
}

std::string withoutByteOrderMark(const std::string& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
}

std::string corruptAsideName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    auto taken = [](const std::string& name) {
        struct stat st;
        return ::lstat(name.c_str(), &st) == 0;
    };
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 2; taken(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

}  // namespace engine
