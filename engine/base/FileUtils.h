#pragma once
// Finds game files (images, fonts) by name in the resource search paths, with a cache of
// resolved paths that the director's purge empties.
#include <string>
#include <vector>
#include <unordered_map>

namespace engine {

class FileUtils {
public:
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
