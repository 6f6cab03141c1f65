/*
 * Resolves file names against an ordered list of absolute directories and reads whole regular
 * files into memory. A lookup tries the cache first, then the directories in order, and remembers
 * only what it found; reading is separate and takes a path as given.
 */
#include "engine/base/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The error_code overload reports failure without throwing, and the path is then used as given.
// Normalising is purely textual, so "res/./a" and "res/a" come out equal.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}
}  // namespace

FileUtils::ReadResult FileUtils::readWholeFile(const std::string& fullPath, size_t maxBytes,
                                               std::vector<uint8_t>& bytes, std::string* whyNotOpened) {
    bytes.clear();
    auto cannotOpen = [&](int error) {
        if (whyNotOpened) *whyNotOpened = "cannot open " + fullPath + ": " + std::strerror(error);
        return ReadResult::CANNOT_OPEN;
    };
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return cannotOpen(errno);
    // Type and size come from the open handle, so they describe the very file being read even if
    // the path is replaced meanwhile.
    struct stat st;
    if (::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        std::fclose(file);
        return cannotOpen(error ? error : EINVAL);
    }
    ReadResult result = ReadResult::OK;
    // Checked before the buffer is sized, so an oversized file costs no allocation; exactly
    // maxBytes still passes.
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
        result = ReadResult::TOO_LARGE;
    } else {
        bytes.resize(size_t(st.st_size));
        // An empty file skips the read and returns OK, so callers must judge by the result, not by
        // empty bytes.
        if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            bytes.clear();
            result = ReadResult::SHORT;
        }
    }
    std::fclose(file);
    return result;
}

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) addSearchPath(p);
    _fullPathCache.clear();  // the same name may now resolve elsewhere
}

void FileUtils::addSearchPath(const std::string& path) {
    if (path.empty()) return;
    std::string abs = absolutePath(path);
    while (abs.size() > 1 && abs.back() == '/') abs.pop_back();
    // A duplicate keeps its first, higher-priority place. A new directory goes last, so cached
    // hits from earlier ones stay valid.
    for (const auto& existing : _searchPaths)
        if (existing == abs) return;
    _searchPaths.push_back(abs);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    // Absolute names bypass both the search paths and the cache.
    if (filename[0] == '/') return isRegularFile(filename) ? filename : std::string();

    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) {
        // A file may have been removed since it was found; then look again.
        if (isRegularFile(cached->second)) return cached->second;
        // The stale entry has to go, because emplace below would not overwrite an existing key.
        _fullPathCache.erase(cached);
    }
    for (const auto& dir : _searchPaths) {
        std::string candidate = dir + "/" + filename;
        if (isRegularFile(candidate)) {
            _fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    // Only hits are cached: a file that appears later is still found.
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) { return !fullPathForFilename(filename).empty(); }

void FileUtils::purgeCachedEntries() { _fullPathCache.clear(); }

}  // namespace engine
