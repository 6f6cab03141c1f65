#pragma once
// What the side-file tests do to a writer and look at afterwards: a file size limit (a full
// disk), a umask, the names in a folder and a file's modes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// What a full disk does to a writer: writes past `bytes` fail (EFBIG, SIGXFSZ ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _handler);
    }

private:
    rlimit _saved{};
    sighandler_t _handler = SIG_DFL;
};

class Umask {
public:
    explicit Umask(mode_t mask) : _saved(::umask(mask)) {}
    ~Umask() { ::umask(_saved); }

private:
    mode_t _saved;
};

inline std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t modeOf(const std::filesystem::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace testsupport
