#pragma once
// Running programs of the build as a user runs them from a shell, and reading what they print.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct CommandRun {
    int exitCode = -1;   // -1 when it did not start or was killed
    std::string output;  // what reached the shell's standard output
};

// Runs `command` through the shell; its own redirections ("2>&1", "2>/dev/null") decide whether
// standard error is in the output.
inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct SimRun {
    int status = -1;                 // the exit code; -1 when it did not start or was killed
    std::vector<std::string> lines;  // every whole line of standard output, without its newline
};

// velmora-sim with the given command line, e.g. runSim("track --terrain 1"); what it writes to
// standard error is dropped.
inline SimRun runSim(const std::string& commandLine) {
    const CommandRun run = runCommand(std::string(VELMORA_BIN_DIR) + "/velmora-sim " + commandLine + " 2>/dev/null");
    SimRun sim;
    sim.status = run.exitCode;
    for (size_t start = 0, end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
        sim.lines.push_back(run.output.substr(start, end - start));
    return sim;
}

}  // namespace testsupport
