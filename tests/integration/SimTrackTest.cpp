// velmora-sim track as a user runs it: the JSON lines of a seeded track and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "TerrainRows.h"
#include "support/Commands.h"

namespace {

using testsupport::SimRun;

SimRun runTrack(const std::string& arguments) { return testsupport::runSim("track " + arguments); }

std::string typeOf(const std::string& line) {
    const std::string key = "{\"type\":\"";
    if (line.compare(0, key.size(), key) != 0) return "";
    return line.substr(key.size(), line.find('"', key.size()) - key.size());
}

}  // namespace

TEST(SimTrack, PrintsTheSeededTrackInTheOrderItHappens) {
    SimRun run = runTrack("--terrain 1 --points 120");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    int points = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const std::string type = typeOf(run.lines[i]);
        ASSERT_FALSE(type.empty()) << run.lines[i];
        if (type == "point") {
            // The first 48 points come first, x = 0 ... 47, then one per generated point.
            EXPECT_EQ(run.lines[i].rfind("{\"type\":\"point\",\"x\":" + std::to_string(points) + ",\"y\":", 0), 0u)
                << run.lines[i];
            ++points;
        } else {
            EXPECT_GE(points, 48) << "no event before the first 48 points";
        }
    }
    EXPECT_EQ(points, 48 + 120);
    // Seed 5 on terrain 1: the first coin is pool image 6 (a 25) at x = 49, the next at x = 52.
    EXPECT_EQ(run.lines[49], "{\"type\":\"coin\",\"x\":49,\"idx\":6,\"value\":25}");
    bool redraw = false;
    for (const std::string& line : run.lines) redraw = redraw || line.rfind("{\"type\":\"redraw\",\"x\":89,\"k\":[", 0) == 0;
    EXPECT_TRUE(redraw);

    // The same command gives the same track.
    EXPECT_EQ(runTrack("--terrain 1 --points 120").lines, run.lines);
    EXPECT_NE(runTrack("--terrain 4 --points 120").lines, run.lines);
}

TEST(SimTrack, RefusesBadArguments) {
    const std::string pastTheLast = "--terrain " + std::to_string(terrains::kCount + 1);
    for (const std::string& arguments : {std::string("--terrain 0"), pastTheLast, std::string("--terrain one"),
                                         std::string("--points -1"), std::string("--points x"),
                                         std::string("--speed 3"), std::string("--points")}) {
        SCOPED_TRACE(arguments);
        SimRun run = runTrack(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
    }
    EXPECT_EQ(runTrack("--points 0").status, 0);
}
