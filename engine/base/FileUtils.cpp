/*
 * Resolves file names against an ordered list of absolute folders and reads whole files into
 * memory. fullPathForFilename() does the lookup, and isFileExist() goes through it, so even a mere
 * check can fill the cache. A cached path is checked on disk again before it is returned.
 * readWholeFile() uses neither the folders nor the cache and takes a path that is already
 * resolved.
 */
#include "engine/base/FileUtils.h"

#include <SDL.h>
#include <sys/stat.h>
#include <filesystem>

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}
}  // namespace

FileUtils::ReadResult FileUtils::readWholeFile(const std::string& fullPath, size_t maxBytes,
                                               std::vector<uint8_t>& bytes) {
    bytes.clear();
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) return ReadResult::CANNOT_OPEN;
    const Sint64 size = SDL_RWsize(file);
    ReadResult result = ReadResult::OK;
    // SDL reports an unknown size as a negative number, which must be caught before the cast makes
    // it huge.
    if (size < 0 || uint64_t(size) > maxBytes) {
        result = ReadResult::TOO_LARGE;
    } else {
        bytes.resize(size_t(size));
        // An empty file skips the read and is OK with no bytes.
        if (!bytes.empty() && SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) {
            bytes.clear();
            result = ReadResult::SHORT;
        }
    }
    SDL_RWclose(file);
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
    for (const auto& existing : _searchPaths)
        if (existing == abs) return;
    // A new folder ranks last, so names already cached keep their result and the cache can stay.
    _searchPaths.push_back(abs);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    if (filename[0] == '/') return isRegularFile(filename) ? filename : std::string();

    auto cached = _fullPathCache.find(filename);
    if (cached != _fullPathCache.end()) {
        // A file may have been removed since it was found; then look again.
        if (isRegularFile(cached->second)) return cached->second;
        _fullPathCache.erase(cached);
    }
    // The first folder holding the name wins, so the order of the paths decides between files of
    // the same name.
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
