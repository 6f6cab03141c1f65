// The game's command line: any arguments. The parser answers with options inside their
// documented ranges, or with an error message; it never exits or runs anything itself.
#include "FuzzSupport.h"
#include "Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = fuzzsupport::splitArguments(data, size);
    host::Options options;
    std::string error;
    if (host::parseOptions(args, options, error)) {
        FUZZ_CHECK(error.empty());
        if (options.windowGiven) {
            FUZZ_CHECK(options.window.width >= 1 && options.window.width <= 16384);
            FUZZ_CHECK(options.window.height >= 1 && options.window.height <= 16384);
        }
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
