#pragma once
// Finds game files (images, fonts) by name in the resource search paths, with a cache of
// resolved paths that the director's purge empties.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <unordered_map>

namespace engine {

class FileUtils {
public:
    // Reading a whole regular file into memory (the C library's files, which the browser's file
    // system serves too). TOO_LARGE: its size is above maxBytes, and nothing is read; SHORT: it
    // ended before its size, and `bytes` is empty; CANNOT_OPEN (also a folder) gives the reason
    // in `whyNotOpened`, when asked.
    enum class ReadResult { OK, CANNOT_OPEN, TOO_LARGE, SHORT };
    static ReadResult readWholeFile(const std::string& fullPath, size_t maxBytes, std::vector<uint8_t>& bytes,
                                    std::string* whyNotOpened = nullptr);

    static FileUtils* getInstance();
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Absolute path of a file found in the search paths (or the name itself when it is an
    // existing absolute path); empty when it is nowhere.
    std::string fullPathForFilename(const std::string& filename);
    bool isFileExist(const std::string& filename);
    void purgeCachedEntries();
    size_t cachedEntryCount() const { return _fullPathCache.size(); }

private:
    std::vector<std::string> _searchPaths;
    std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
