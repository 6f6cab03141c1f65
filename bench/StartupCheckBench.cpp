// The start-up check of every game file, as the game runs it before its first frame: opening
// each image and font, and comparing each file's size and checksum with the manifest.
#include <benchmark/benchmark.h>

#include "Host.h"
#include "engine/base/FileUtils.h"

namespace {

void BM_StartupCheck(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({VELMORA_TEST_RESOURCES});
    for (auto _ : state) {
        std::vector<std::string> problems = host::checkGameFiles();
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_StartupCheck)->Unit(benchmark::kMillisecond);

}  // namespace
