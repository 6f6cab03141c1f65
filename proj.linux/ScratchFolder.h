#pragma once
// A fresh private folder in the temporary folder ($TMPDIR, or /tmp when that is unusable) for
// files a run needs only while it lasts, such as a settings store of its own. It is removed
// when the object goes, and also when the process dies without cleaning up (killed, crashed):
// a small watcher process waits for this one to end and then removes what is left.
#include <string>
#include <sys/types.h>

class ScratchFolder {
public:
    // Makes <temporary folder>/<prefix>XXXXXX. path() is empty when no folder could be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return _path; }

private:
    std::string _path;
    int _lifeline = -1;  // the write end of a pipe the watcher reads: it ends with this process
    pid_t _watcher = -1;
};
