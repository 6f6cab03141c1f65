// velmora-sim drive as a user runs it: several races with a jittered step and their spreads,
// a simulated display rate, and the auto driver's judgement of the nose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Commands.h"

namespace {

using testsupport::SimRun;

SimRun runDrive(const std::string& arguments) { return testsupport::runSim("drive " + arguments); }

// The number after "key": in a JSON line (the first one when the key is there twice).
double number(const std::string& line, const std::string& key, size_t from = 0) {
    const size_t at = line.find("\"" + key + "\":", from);
    if (at == std::string::npos) return -1e9;
    return std::stod(line.substr(at + key.size() + 3));
}

// A race's own figures, without its index and timings.
std::string raceFigures(const std::string& line) {
    const size_t from = line.find("\"frames\"");
    const size_t to = line.find(",\"usMean\"");
    return line.substr(from, to - from);
}

}  // namespace

TEST(SimDrive, SeveralJitteredRacesGiveTheirMediansAndSpreads) {
    SimRun run = runDrive("--vehicle 1 --terrain 1 --frames 900 --runs 5 --jitter 10 --no-fast-forward");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    std::vector<std::string> races;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(number(run.lines[i], "run"), i);
        EXPECT_EQ(number(run.lines[i], "frames"), 900);
        races.push_back(raceFigures(run.lines[i]));
    }
    // Each race has a step of its own: they do not all end alike.
    bool someDiffer = false;
    for (const std::string& r : races) someDiffer = someDiffer || r != races[0];
    EXPECT_TRUE(someDiffer);

    const std::string& summary = run.lines[5];
    EXPECT_EQ(number(summary, "runs"), 5);
    EXPECT_EQ(number(summary, "jitter"), 10);
    const size_t distance = summary.find("\"distance\"");
    ASSERT_NE(distance, std::string::npos);
    const double median = number(summary, "median", distance), lo = number(summary, "min", distance),
                 hi = number(summary, "max", distance);
    EXPECT_LE(lo, median);
    EXPECT_LE(median, hi);
    EXPECT_LE(number(summary, "p25", distance), number(summary, "p75", distance));

    // Without jitter every race is the same race.
    SimRun fixed = runDrive("--vehicle 1 --terrain 1 --frames 900 --runs 3");
    ASSERT_EQ(fixed.status, 0);
    ASSERT_EQ(fixed.lines.size(), 4u);
    EXPECT_EQ(raceFigures(fixed.lines[1]), raceFigures(fixed.lines[0]));
    EXPECT_EQ(raceFigures(fixed.lines[2]), raceFigures(fixed.lines[0]));
}

TEST(SimDrive, AFastDisplayGivesTheSameRaceInTheSameWallTime) {
    SimRun sixty = runDrive("--vehicle 1 --terrain 1 --frames 1100");
    SimRun fast = runDrive("--vehicle 1 --terrain 1 --frames 1100 --display-hz 144");
    ASSERT_EQ(sixty.status, 0);
    ASSERT_EQ(fast.status, 0);
    ASSERT_EQ(sixty.lines.size(), 1u);
    ASSERT_EQ(fast.lines.size(), 1u);
    for (const char* key : {"frames", "distance", "coins", "fuel"})
        EXPECT_EQ(number(fast.lines[0], key), number(sixty.lines[0], key)) << key;
    EXPECT_NEAR(number(fast.lines[0], "seconds"), number(sixty.lines[0], "seconds"), 0.05);
    EXPECT_NEAR(number(fast.lines[0], "displayFrames"), number(sixty.lines[0], "displayFrames") * 144 / 60, 3);
}

TEST(SimDrive, TheAutoDriverJudgesTheNoseAgainstTheGroundUnderTheCar) {
    // On terrain 2 vehicle 2 comes to rest on a steep climb; a driver that judged the nose
    // against the horizon would stand there with its foot up for the rest of the tank.
    SimRun run = runDrive("--vehicle 2 --terrain 2 --policy auto");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_LT(number(run.lines[0], "longestLift"), 300) << run.lines[0];
}

TEST(SimDrive, RefusesWhatItCannotPlay) {
    for (const char* arguments :
         {"--vehicle 1 --terrain 1 --runs 0", "--vehicle 1 --terrain 1 --jitter 51",
          "--vehicle 1 --terrain 1 --jitter 2.5", "--vehicle 1 --terrain 1 --display-hz 0",
          "--vehicle 1 --terrain 1 --display-hz 144 --jitter 1"}) {
        SCOPED_TRACE(arguments);
        SimRun run = runDrive(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
    }
}
