// velmora-sim's command lines: any subcommand and arguments. Every subcommand's argument
// reader runs on them (with --help in front, so nothing is simulated); `specs`, which only
// prints, runs whole. The value readers get every argument as well. Each answers 0 or 2.
#include "Commands.h"
#include "FuzzSupport.h"
#include "SimSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = fuzzsupport::splitArguments(data, size);
    if (args.empty()) return 0;
    const std::string command = args.front();
    SimArgs rest(args.begin() + 1, args.end());
    SimArgs helped = rest;
    helped.insert(helped.begin(), "--help");
    int rc = 0;
    if (command == "track") rc = runTrackCommand(helped);
    else if (command == "drive") rc = runDriveCommand(helped);
    else if (command == "bench") rc = runBenchCommand(helped);
    else if (command == "soak") rc = runSoakCommand(helped);
    else if (command == "specs") rc = runSpecsCommand(rest);
    FUZZ_CHECK(rc == 0 || rc == 2);

    for (const std::string& a : rest) {
        long long value = 0;
        if (sim::parseIntInRange(a, -1000, 4294967295LL, &value)) FUZZ_CHECK(value >= -1000 && value <= 4294967295LL);
        if (sim::parseIntInRange(a, 1, 100000000000LL, &value)) FUZZ_CHECK(value >= 1);
        int levels[4] = {0, 0, 0, 0};
        if (sim::parseLevels(a, levels))
            for (int level : levels) FUZZ_CHECK(level >= 1 && level <= 10);
        sim::Policy policy;
        (void)sim::parsePolicy(a, &policy);
    }
    return 0;
}
