#pragma once
// Folders of a test program's own: the build's test output folder, and fresh, empty folders in
// it that are removed when the program exits. Nothing of the engine: every floor's tests use it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace testsupport {

inline std::string testOutputDir() {
#ifdef VELMORA_TEST_OUTPUT
    std::string dir = VELMORA_TEST_OUTPUT;
#else
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-test-output").string();
#endif
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Folders the test program made for itself, removed when it exits (in the process that made
// them: a forked child that exits takes nothing with it).
inline void removeAtExit(const std::string& folder) {
    struct Made {
        pid_t owner = ::getpid();
        std::vector<std::string> folders;
        ~Made() {
            if (::getpid() != owner) return;
            for (const std::string& f : folders) TempFolder::removeFolder(f);
        }
    };
    static Made made;
    made.folders.push_back(folder);
}

// A fresh, empty folder in the test output folder (or the temp folder), removed when the test
// program exits.
inline std::string makeFreshDataDir() {
    std::string pattern = testOutputDir() + "/data-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        pattern = (std::filesystem::temp_directory_path() / "velmora-data-XXXXXX").string();
        buffer.assign(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) return {};
    }
    removeAtExit(buffer.data());
    return std::string(buffer.data());
}

}  // namespace testsupport
