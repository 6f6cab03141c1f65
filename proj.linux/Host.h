#pragma once
// The desktop host: the command line of `velmora`, where the game files are found, the
// start-up check of every game file, and running the application. main() only calls runHost;
// velmora-sim and the tests reuse the pieces.
#include <string>
#include <vector>
#include "engine/base/Types.h"

namespace host {

struct Options {
    bool help = false;
    bool version = false;
    std::string dataDir;
    std::string resources;
    bool headless = false;
    unsigned long long frames = 0;  // 0 = until the window closes
    std::string screenshot;
    engine::Size window{1000, 600};
    bool windowGiven = false;
    bool fullscreen = false;
    std::string tourDir;
    std::string replayFile;
};

// Reads the arguments after the program name. False with `error` set for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
std::string usageText();

// The folder this executable lives in (empty when unknown).
std::string executableDirectory();
// The game files: `explicitDir` when given (empty if it is no folder), otherwise the first
// folder that exists of <exe dir>/../Resources, <exe dir>/../share/games/velmora and the build's
// Resources folder. Empty when there is none.
std::string findResourceDirectory(const std::string& explicitDir);

// Every game file that is missing or does not load, with the reason ("car_1.png (missing)").
// The resource search path must be set.
std::vector<std::string> checkGameFiles();

// SIGHUP, SIGQUIT, SIGINT and SIGTERM end the director's loop as a closed window does (the
// race under way is credited on the way out); SIGPIPE is ignored. runHost installs them first.
void installEndingSignals();

// Ends the engine (engine::shutdownEngine: scenes, caches, fonts, images, the store) at the end of runHost.
void shutdown();

// The whole program; returns the exit code (0 ok, 1 cannot start or a file it was asked for
// could not be written, 2 bad command line or no display for a window).
int runHost(const std::vector<std::string>& args);

}  // namespace host
