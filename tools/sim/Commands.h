#pragma once
// The subcommands of velmora-sim. Each takes the arguments after the subcommand name and
// returns the exit code: 0 on success, 2 for a bad command line (after one clear message).
#include <string>
#include <vector>

using SimArgs = std::vector<std::string>;

int runTrackCommand(const SimArgs& args);   // velmora-sim track
int runSpecsCommand(const SimArgs& args);   // velmora-sim specs
int runDriveCommand(const SimArgs& args);   // velmora-sim drive
int runBenchCommand(const SimArgs& args);   // velmora-sim bench
int runSoakCommand(const SimArgs& args);    // velmora-sim soak
int runReplayCommand(const SimArgs& args);  // velmora-sim replay
