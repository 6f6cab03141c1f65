#pragma once
// A fresh, empty folder of a test's own in the system's temp folder, removed with everything in
// it when the TempFolder goes (also when a test made parts of it read-only).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "velmora-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) _path = name.data();
    }
    ~TempFolder() { removeFolder(_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made (the test fails on it: ASSERT_TRUE(folder.made())).
    const std::string& path() const { return _path; }
    bool made() const { return !_path.empty(); }

    // Removes `path` and all it holds, giving its folders back their owner's permissions first.
    static void removeFolder(const std::string& path) {
        if (path.empty()) return;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::error_code ignored;
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(path, ec);
    }

private:
    std::string _path;
};

}  // namespace testsupport
