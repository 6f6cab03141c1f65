#pragma once
// Running the built velmora-sim as a user runs it and reading what it prints: its exit code and
// its standard output line by line (what it writes to standard error is dropped).
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct SimRun {
    int status = -1;                 // the exit code; -1 when it did not start or was killed
    std::vector<std::string> lines;  // every whole line, without its newline
};

// velmora-sim with the given command line, e.g. runSim("track --terrain 1").
inline SimRun runSim(const std::string& commandLine) {
    SimRun run;
    const std::string command = std::string(VELMORA_BIN_DIR) + "/velmora-sim " + commandLine + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[1024];
    std::string line;
    while (fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
