// velmora-sim: the race and its parts without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include "Commands.h"

namespace {

// Picks the subcommand named by the first argument, hands it the remaining ones and returns its
// result as the process exit code. Help and version are answered here, before any subcommand runs.
const char* const kUsage =
    "usage: velmora-sim <command> [options]\n"
    "\n"
    "commands:\n"
    "  track --terrain T --points N\n"
    "        the generated track as JSON lines (points, bridges, re-draws, coins, cans)\n"
    "  specs --vehicle V --levels S,T,E,W\n"
    "        a vehicle's body and tuning records as one JSON object\n"
    "  drive --vehicle V --terrain T [--levels S,T,E,W] [--frames N]\n"
    "        [--policy hold|auto|random] [--seed S] [--data-dir D]\n"
    "        a whole race with injected pedal touches; one JSON line of its figures\n"
    "  bench [--frames N] [--render]\n"
    "        the cost of the race step (world step, whole step, at 0 and 20 km, memory)\n"
    "  soak --frames N --seed S\n"
    "        race after race with random pedals, checking the physics every frame\n"
    "  replay FILE\n"
    "        a recorded run played again with its own pedals; the same line as drive\n"
    "\n"
    "Each command takes --help; velmora-sim --version prints the version.\n"
    "Exit code 0 on success, 2 for a bad command line.\n";

}  // namespace

int main(int argc, char** argv) {
    // A missing command is an error, so the usage goes to stderr with code 2; when asked for, the
    // same text goes to stdout with 0.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("velmora-sim %s\n", VELMORA_VERSION);
        return 0;
    }
    // The check on argc above keeps argv + 2 within range. With a command alone, argc is 2 and the
    // list is empty; the subcommand does not see its own name.
    SimArgs args(argv + 2, argv + argc);
    if (command == "track") return runTrackCommand(args);
    if (command == "specs") return runSpecsCommand(args);
    if (command == "drive") return runDriveCommand(args);
    if (command == "bench") return runBenchCommand(args);
    if (command == "soak") return runSoakCommand(args);
    if (command == "replay") return runReplayCommand(args);
    // Reached only when no name matched. A new command needs its line above as well as an entry in
    // this list and in the usage text.
    std::fprintf(stderr, "velmora-sim: unknown command '%s' (commands: track, specs, drive, bench, soak, replay; see --help)\n",
                 command.c_str());
    return 2;
}
