#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/base/SideFile.h"

namespace {

// Removes the folder's entries and the folder itself (one level of sub-folders at most: the
// run keeps plain files there). Only system calls, no allocation: it runs in the watcher, a
// child forked from a process that may have other threads.
void removeFolder(const char* path) {
    int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dir < 0) return;
    alignas(8) static char entries[8192];
    for (;;) {
        ssize_t n = ::getdents64(dir, entries, sizeof entries);
        if (n <= 0) break;
        for (ssize_t offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (::unlinkat(dir, name, 0) != 0) ::unlinkat(dir, name, AT_REMOVEDIR);
        }
    }
    ::close(dir);
    ::rmdir(path);
}

[[noreturn]] void watch(int lifeline) {
    // The signals that end the run from the keyboard or a session going away reach the whole
    // process group; the watcher must outlive the run to clean up after it.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP}) ::signal(sig, SIG_IGN);
    // Nothing of the parent's is held open: a caller reading the run's output sees it end when
    // the run ends.
    int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0)
        for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    if (lifeline != 3) {
        ::dup2(lifeline, 3);
        lifeline = 3;
    }
    ::close_range(4, ~0U, 0);
    // First the folder's path, ended by a NUL, then nothing until end of file: every writer,
    // the run, is gone.
    static char path[4096];
    size_t length = 0;
    bool named = false;
    char byte;
    for (;;) {
        ssize_t n = ::read(lifeline, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (named) continue;
        if (byte == '\0') named = true;
        else if (length < sizeof path - 1) path[length++] = byte;
    }
    path[length] = '\0';
    if (named && length > 0) removeFolder(path);
    ::_exit(0);
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix) {
    // The watcher is started before the folder exists and is told its name afterwards, so there
    // is no moment in which a folder stands with no one to remove it but this process.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[1]);
            watch(fds[0]);
        }
        ::close(fds[0]);
        if (child > 0) {
            _watcher = child;
            _lifeline = fds[1];
        } else {
            ::close(fds[1]);
        }
    }
    std::string pattern = engine::temporaryFolder() + "/" + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    _path = pattern;
    if (_lifeline >= 0) {
        const std::string message = _path + '\0';
        if (_path.size() >= 4096 || ::write(_lifeline, message.data(), message.size()) != ssize_t(message.size())) {
            // The watcher cannot be told: it ends, and the folder is removed by the destructor only.
            ::close(_lifeline);
            _lifeline = -1;
        }
    }
}

ScratchFolder::~ScratchFolder() {
    if (!_path.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    if (_lifeline >= 0) ::close(_lifeline);
    if (_watcher > 0) {
        int status = 0;
        while (::waitpid(_watcher, &status, 0) < 0 && errno == EINTR) {
        }
    }
}
