#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GhostCar.h"
#include "RunFiles.h"
#include "RunRecord.h"
#include "game/RaceFixture.h"
#include "support/Commands.h"

namespace {

namespace fs = std::filesystem;

const engine::Vec2 kAccelerator(400, 40);
const engine::Vec2 kReverse(80, 40);

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint64_t bitsOf(float x, float y, float angle) {
    uint32_t a, b, c;
    std::memcpy(&a, &x, 4);
    std::memcpy(&b, &y, 4);
    std::memcpy(&c, &angle, 4);
    return (uint64_t(a) << 32 | b) ^ (uint64_t(c) << 7);
}

// --- the recorded runs the suite keeps (tests/replays; record.sh makes them again) -----------

class RecordedRunTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        HelloWorld::setReplay(nullptr);
        testsupport::stopHeadless();
    }
};

// Played again with its pedals, each run ends as it did when it was recorded: the same frame,
// distance, coins and cans, and the chassis on the same float.
TEST_P(RecordedRunTest, EndsExactlyAsRecorded) {
    const std::string path = std::string(VELMORA_TEST_REPLAYS) + "/" + GetParam() + ".run";
    RunRecord run;
    std::string why;
    ASSERT_TRUE(RunRecord::decode(readFile(path), run, why)) << path << ": " << why;
    ASSERT_EQ(run.setup.physics, RunRecord::physicsFingerprint(run.setup.vehicleId, run.setup.levels))
        << path << " was recorded with other physics; if the change was meant, record the runs again with "
        << "tests/replays/record.sh and check their figures";
    testsupport::startHeadless(false);
    racefixture::selectVehicle(run.setup.vehicleId, run.setup.levels);
    HelloWorld::setReplay(&run);
    TestRace* race = racefixture::startRace(run.setup.terrainId);
    ASSERT_NE(race, nullptr);
    while (!race->isGameOver() && race->getRecord()->pedalFrames() < run.result.frames + 600)
        testsupport::runFrames(1);
    const RunRecord::Result end = race->resultSoFar();
    EXPECT_TRUE(race->isGameOver());
    EXPECT_EQ(end.frames, run.result.frames);
    EXPECT_EQ(end.distance, run.result.distance);
    EXPECT_EQ(end.coins, run.result.coins);
    EXPECT_EQ(end.cans, run.result.cans);
    EXPECT_EQ(end.chassisX, run.result.chassisX);
    EXPECT_EQ(end.chassisY, run.result.chassisY);
    // A replay keeps no files of its own.
    EXPECT_FALSE(fs::exists(runfiles::lastRunPath()));
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRunTest,
                         ::testing::Values("countryside-long", "arctic-bridge", "desert-long", "forest-long",
                                           "stalls-on-first-hill", "random-pedals"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// --- the run files and the ghost --------------------------------------------------------------

class RunFilesTest : public ::testing::Test {
protected:
    void TearDown() override { testsupport::stopHeadless(); }

    // The same pedals by touches on every call: forward, a pause, a little reverse, forward.
    static void drive(TestRace* race, int frames, std::vector<uint64_t>* chassis) {
        engine::GLViewHeadless* view = testsupport::view();
        for (int f = 0; f < frames; ++f) {
            if (f == 0 || f == 470) view->touchBegan(1, kAccelerator);
            if (f == 400) view->touchEnded(1, kAccelerator);
            if (f == 430) view->touchBegan(2, kReverse);
            if (f == 460) view->touchEnded(2, kReverse);
            testsupport::runFrames(1);
            const b2Body* body = race->getCar()->getBody();
            if (chassis) chassis->push_back(bitsOf(body->GetPosition().x, body->GetPosition().y, body->GetAngle()));
        }
        view->touchEnded(1, kAccelerator);
    }

    // Ends the race's run with the fuel and reads the last and the best run it kept.
    static void endAndLoad(TestRace* race, RunRecord& last, RunRecord& best) {
        race->getCar()->setFuelLiters(0.0f);
        testsupport::runFrames(2);
        ASSERT_TRUE(race->isGameOver());
        ASSERT_EQ(runfiles::load(runfiles::lastRunPath(), last), runfiles::Load::LOADED);
        ASSERT_EQ(runfiles::load(runfiles::bestRunPath(1), best), runfiles::Load::LOADED);
    }

    static TestRace* start(int terrain) {
        racefixture::selectVehicle(30, 10);
        return racefixture::startRace(terrain);
    }
};

// The ghost of the best run drives along where that run was, and the player's race is the same
// to the last bit with it as without it.
TEST_F(RunFilesTest, TheGhostChangesNothingOfTheRace) {
    testsupport::startHeadless(false);
    TestRace* first = start(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getGhost(), nullptr);  // no best run yet
    std::vector<uint64_t> without;
    drive(first, 900, &without);
    const RunRecord best = first->recordSoFar();
    testsupport::stopHeadless();

    testsupport::startHeadless(false);
    ASSERT_TRUE(runfiles::save(best, runfiles::bestRunPath(2)));
    racefixture::storeInt(storekeys::bestDistance(1).c_str(), best.result.distance);
    TestRace* second = start(2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getGhost(), nullptr);
    ASSERT_TRUE(second->getGhost()->exists());
    std::vector<uint64_t> with;
    drive(second, 900, &with);
    EXPECT_EQ(with, without);
    // It stands where the recorded car's body was at this frame (within the recording's rounding).
    RunRecord::Pose poses[RunRecord::kImages];
    best.posesAt(float(second->getRecord()->pedalFrames()), poses);
    EXPECT_NEAR(second->getGhost()->getImage(0)->getPositionX(), poses[0].x, 0.5f);
    EXPECT_NEAR(second->getGhost()->getImage(0)->getPositionY(), poses[0].y, 0.5f);
    EXPECT_EQ(second->getGhost()->getImage(0)->getOpacity(), GhostCar::kOpacity);
    // The ghost key hides it at once, and the stored switch keeps it off for the next race.
    Controls::shared().pressButton(Controls::Button::Ghost);
    EXPECT_FALSE(second->getGhost()->getImage(0)->isVisible());
    TestRace* third = start(2);
    ASSERT_NE(third->getGhost(), nullptr);
    EXPECT_FALSE(third->getGhost()->getImage(0)->isVisible());
}

// The end of a run keeps it as the last run, and as the terrain's best run only when it beat
// the best distance.
TEST_F(RunFilesTest, ARunEndsAsTheLastRunAndTheBestWhenItBeatsIt) {
    testsupport::startHeadless(false);
    TestRace* race = start(1);
    drive(race, 300, nullptr);
    RunRecord last, best;
    ASSERT_NO_FATAL_FAILURE(endAndLoad(race, last, best));
    EXPECT_GT(last.result.distance, 0);
    EXPECT_EQ(best.result.distance, last.result.distance);
    EXPECT_EQ(last.result.frames, race->getRecord()->pedalFrames());
    EXPECT_TRUE(last.hasPoses());
    EXPECT_EQ(last.setup.vehicleId, 30);

    // A shorter run afterwards is the last run; the best stays.
    TestRace* shorter = start(1);
    drive(shorter, 60, nullptr);
    RunRecord last2, best2;
    ASSERT_NO_FATAL_FAILURE(endAndLoad(shorter, last2, best2));
    EXPECT_LT(last2.result.distance, last.result.distance);
    EXPECT_EQ(best2.result.distance, best.result.distance);
}

// A damaged best run is moved aside (the race goes on without a ghost), so the next best run
// can be kept under its name.
TEST_F(RunFilesTest, ADamagedRunFileIsMovedAside) {
    testsupport::startHeadless(false);
    fs::create_directories(runfiles::folder());
    { std::ofstream(runfiles::bestRunPath(3)) << "VRUN and then nothing sensible"; }
    racefixture::storeInt(storekeys::bestDistance(2).c_str(), 10);
    TestRace* race = start(3);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->getGhost(), nullptr);
    EXPECT_FALSE(fs::exists(runfiles::bestRunPath(3)));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(runfiles::folder()))
        if (entry.path().filename().string().rfind("best-3.run.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

// A run recorded by a build with other physics is refused by both players of runs, with a
// message, and never played.
TEST_F(RunFilesTest, ARunOfOtherPhysicsIsRefused) {
    RunRecord run;
    run.setup.vehicleId = 1;
    run.setup.physics = RunRecord::physicsFingerprint(1, run.setup.levels) ^ 1u;
    run.addPedals(true, false);
    run.result.frames = 1;
    const std::string file = testsupport::testOutputDir() + "/foreign.run";
    const std::string bytes = run.encode();
    { std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size())); }
    const std::string bin = VELMORA_BIN_DIR;
    for (const std::string& command :
         {bin + "/velmora-sim replay " + file + " 2>&1", bin + "/velmora --headless --frames 5 --replay " + file + " 2>&1"}) {
        const testsupport::CommandRun result = testsupport::runCommand(command);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.output.find("other physics"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("\"frames\""), std::string::npos) << result.output;
    }
    fs::remove(file);
}

// `velmora-sim replay` prints the same line as the drive that recorded the run.
TEST_F(RunFilesTest, TheSimulatorReplaysARunToTheSameLine) {
    const std::string file = testsupport::testOutputDir() + "/sim-drive.run";
    const testsupport::SimRun drive =
        testsupport::runSim("drive --vehicle 12 --terrain 2 --levels 5,5,5,5 --policy random --seed 9 --record " + file);
    ASSERT_EQ(drive.status, 0);
    const testsupport::SimRun replay = testsupport::runSim("replay " + file);
    ASSERT_EQ(replay.status, 0);
    ASSERT_EQ(drive.lines.size(), 1u);
    ASSERT_EQ(replay.lines.size(), 1u);
    // Everything the race decides (not how long the pedals were off in a row, which a replay
    // counts from what reached the car, nor the step timings).
    auto figures = [](const std::string& line) { return line.substr(0, line.find(",\"longestLift\"")); };
    EXPECT_EQ(figures(replay.lines[0]), figures(drive.lines[0]));
    fs::remove(file);
}

}  // namespace
