// The desktop host: its command line, where it finds the game files, the start-up check and
// the headless screenshot, run as the real `velmora` program.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Host.h"
#include "engine/render/Texture2D.h"
#include "support/Commands.h"
#include "support/Headless.h"

namespace fs = std::filesystem;

namespace {

using ProgramRun = testsupport::CommandRun;  // output: stdout and stderr

// `shell` goes before the program on the shell's command line: variables, a ulimit.
ProgramRun runVelmora(const std::string& arguments, const std::string& shell = "",
                      const std::string& program = "velmora") {
    // The three parts are joined as plain text, so a non-empty `shell` must end in a space or a
    // semicolon, and the shell splits `arguments` at spaces. The final 2>&1 sends error messages
    // into the same output, which the line counts below rely on.
    return testsupport::runCommand(shell + std::string(VELMORA_BIN_DIR) + "/" + program + " " + arguments + " 2>&1");
}

// Counts newline characters, not pieces of text: "a\nb" gives 1 and "a" gives 0. A count of 1
// therefore also proves that the message ends its line.
size_t lineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(HostOptions, ParsesEveryOption) {
    host::Options o;
    std::string error;
    ASSERT_TRUE(host::parseOptions({"--data-dir", "/d", "--resources", "/r", "--headless", "--frames", "120",
                                    "--screenshot", "out.png", "--window", "800x480", "--fullscreen", "--tour", "/t"},
                                   o, error))
        << error;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.resources, "/r");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.window, engine::Size(800, 480));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.tourDir, "/t");

    // An empty command line is valid. Frames stays 0 then, a value that cannot be typed, since
    // "--frames 0" is rejected by the next test.
    host::Options defaults;
    ASSERT_TRUE(host::parseOptions({}, defaults, error));
    EXPECT_EQ(defaults.window, engine::Size(1000, 600));
    EXPECT_EQ(defaults.frames, 0u);
    EXPECT_FALSE(defaults.headless);
}

TEST(HostOptions, RejectsBadCommandLines) {
    // Each entry is wrong in one way: an unknown option, a bare word, a value that is absent or
    // empty, a count that is zero, negative or not plain digits, a size with one number, a zero
    // side or letters.
    const std::vector<std::vector<std::string>> bad = {
        {"--nonsense"}, {"play"},          {"--frames"},          {"--frames", "0"},       {"--frames", "-3"},
        {"--frames", "1e3"}, {"--window", "800"}, {"--window", "0x600"}, {"--window", "axb"}, {"--data-dir"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        // Both are made anew for each case, so a message left by an earlier case cannot pass for
        // this one's.
        host::Options o;
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(HostProgram, VersionHelpAndBadOptions) {
    ProgramRun version = runVelmora("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Equality rather than a search: since stderr is merged in, a stray warning would fail this
    // too.
    EXPECT_EQ(version.output, std::string("velmora ") + VELMORA_VERSION + "\n");

    ProgramRun help = runVelmora("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--resources", "--headless", "--frames", "--screenshot", "--window",
                               "--fullscreen"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;

    // Exit code 2 stands for a start refused because of the command line or the surroundings, as
    // with the absent folder below and the absent display later. Bad game files give 1.
    ProgramRun bad = runVelmora("--frames many");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(lineCount(bad.output), 1u) << bad.output;
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);

    ProgramRun noFolder = runVelmora("--resources /nonexistent/velmora --headless --frames 1");
    EXPECT_EQ(noFolder.exitCode, 2);
    EXPECT_EQ(lineCount(noFolder.output), 1u) << noFolder.output;
}

TEST(HostProgram, MissingOrBrokenGameFilesStopTheStartWithOneMessage) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string resources = dir + "/Resources";
    // The test works on a copy, because it deletes and overwrites files that other tests also
    // read.
    fs::copy(VELMORA_TEST_RESOURCES, resources, fs::copy_options::recursive);
    fs::remove(resources + "/car_1.png");
    fs::remove(resources + "/fonts/arial.ttf");
    // The file keeps its name and loses its content, so it has to be reported as damaged and not
    // as missing.
    std::ofstream(resources + "/button.png", std::ios::trunc) << "not a picture";

    ProgramRun run = runVelmora("--resources " + resources + " --data-dir " + dir + "/data --headless --frames 5");
    EXPECT_EQ(run.exitCode, 1);
    // Three files are bad, yet all of them must be named in a single line.
    EXPECT_EQ(lineCount(run.output), 1u) << run.output;
    EXPECT_NE(run.output.find("car_1.png (missing)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fonts/arial.ttf (missing)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("button.png (damaged"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

// Bitwise CRC-32 as PNG uses it: the register starts as all ones, takes the low bit first and is
// inverted at the end, so empty input gives 0.
uint32_t crc32Of(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in only when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Flips a byte inside the first IDAT chunk's compressed data and writes that chunk's CRC anew:
// every chunk checksum is right, but the picture no longer inflates.
void damageImageData(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 2 give 258. The first byte is
    // widened to unsigned before its shift by 24, which could overflow an int.
    auto be32 = [&](size_t at) { return uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and
    // 4 of CRC, so 12 is the smallest chunk and the condition keeps the header reads inside the
    // file.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = be32(at);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            // The data begins 8 bytes into the chunk and the middle byte is hit: with a chunk at
            // 33 and a length of 100, that is byte 91. XOR with a nonzero value is sure to change
            // it.
            png[at + 8 + length / 2] ^= 0x55;
            // The CRC covers the type and the data but not the length field, hence the start at +
            // 4 and the 4 extra bytes.
            const uint32_t crc = crc32Of(&png[at + 4], length + 4);
            for (int k = 0; k < 4; ++k) png[at + 8 + length + k] = uint8_t(crc >> (24 - 8 * k));
            break;
        }
        // A 13-byte IHDR at 8 leads to the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(png.data()), png.size());
}

TEST(HostProgram, DamagedContentThatStillOpensIsCaughtByTheManifest) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string resources = dir + "/Resources";
    fs::copy(VELMORA_TEST_RESOURCES, resources, fs::copy_options::recursive);
    damageImageData(resources + "/redbar.png");
    // Shows that the probe alone accepts this file, so the failure expected below has to come from
    // the manifest.
    EXPECT_TRUE(engine::Texture2D::probeImageFile(resources + "/redbar.png"));  // its chunks look fine
    const uintmax_t fontSize = fs::file_size(resources + "/fonts/arial.ttf");
    // Halving changes the size, while the picture above kept its own, so the two files exercise
    // different manifest checks. The division rounds down here and in the expected message alike:
    // 1001 bytes become 500.
    fs::resize_file(resources + "/fonts/arial.ttf", fontSize / 2);

    const std::string args = "--resources " + resources + " --data-dir " + dir + "/data --headless --frames 5";
    ProgramRun run = runVelmora(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(lineCount(run.output), 1u) << run.output;
    EXPECT_NE(run.output.find("redbar.png (damaged: its checksum differs)"), std::string::npos) << run.output;
    const std::string cut = "fonts/arial.ttf (damaged: " + std::to_string(fontSize / 2) + " bytes, " +
                            std::to_string(fontSize) + " expected)";
    EXPECT_NE(run.output.find(cut), std::string::npos) << run.output;

    // The two damaged files are still there, so exit code 1 would come anyway; the message about
    // the manifest is what decides this part.
    fs::remove(resources + "/manifest.txt");
    ProgramRun without = runVelmora(args);
    EXPECT_EQ(without.exitCode, 1);
    EXPECT_NE(without.output.find("manifest.txt (missing)"), std::string::npos) << without.output;
    fs::remove_all(dir);
}

TEST(HostProgram, HeadlessScreenshotOfTheFirstScene) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string shot = dir + "/shot.png";
    // The size differs from the default 1000 by 600, so a run that ignored --window would be
    // noticed.
    ProgramRun run = runVelmora("--headless --frames 3 --window 600x400 --data-dir " + dir + "/data --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* image = IMG_Load(shot.c_str());
    // An assertion that ends the test, because the next lines read through the pointer.
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 600);
    EXPECT_EQ(image->h, 400);
    SDL_FreeSurface(image);
    fs::remove_all(dir);
}

TEST(HostProgram, WithoutADisplayOnlyAHeadlessRunStarts) {
    const std::string dir = testsupport::makeFreshDataDir();
    // SDL_VIDEODRIVER is cleared as well, since it could name a driver that needs no display and
    // let the windowed run start.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    ProgramRun windowed = runVelmora("--frames 3 --data-dir " + dir, noDisplay);
    EXPECT_EQ(windowed.exitCode, 2) << windowed.output;
    EXPECT_EQ(lineCount(windowed.output), 1u) << windowed.output;
    EXPECT_NE(windowed.output.find("no display"), std::string::npos) << windowed.output;
    ProgramRun headless = runVelmora("--headless --frames 3 --data-dir " + dir, noDisplay);
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    fs::remove_all(dir);
}

TEST(HostProgram, WithoutAnySystemFontTheMenusUseTheGamesOwnFont) {
    const std::string dir = testsupport::makeFreshDataDir();
    // This configuration lists no font folders, so fontconfig, pointed to it by FONTCONFIG_FILE,
    // has no system font to offer.
    std::ofstream(dir + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ProgramRun run = runVelmora("--headless --frames 30 --data-dir " + dir + "/data --screenshot " + dir + "/shot.png",
                                "FONTCONFIG_FILE=" + dir + "/fonts.conf ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("using fonts/arial.ttf instead"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dir + "/shot.png"));
    fs::remove_all(dir);
}

// `ulimit -f 100` stops every file of the run at 50 KB (100 KB where blocks are 1 KB), as an
// almost full disk would: a screenshot (about 100 KB) or the race picture of a tour cannot be
// written whole.
TEST(HostProgram, PicturesThatDoNotFitOnTheDiskAreFailures) {
    const std::string dir = testsupport::makeFreshDataDir();
    // Going over the limit normally kills the process with SIGXFSZ. With the signal ignored, which
    // the started program inherits, the write fails with an error instead and the program can
    // report it.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 100; TMPDIR=" + dir + " ";
    ProgramRun shot = runVelmora("--headless --frames 3 --data-dir " + dir + "/data --screenshot " + dir + "/shot.png",
                                 fullDisk);
    EXPECT_NE(shot.exitCode, 0) << shot.output;
    EXPECT_NE(shot.output.find("shot.png"), std::string::npos) << shot.output;
    // A picture cut short must not stay behind under the requested name.
    EXPECT_FALSE(fs::exists(dir + "/shot.png"));

    const std::string tourDir = dir + "/tour";
    ProgramRun tour = runVelmora("--headless --tour " + tourDir, fullDisk);
    EXPECT_EQ(tour.exitCode, 1) << tour.output;
    EXPECT_NE(tour.output.find("no picture for race"), std::string::npos) << tour.output;
    // What was written is whole and was reported; nothing else stands in the folder.
    int pictures = 0;
    // Goes through what is really in the folder, so a leftover partial or temporary file fails one
    // of the checks on extension, report or loading.
    for (const auto& entry : fs::directory_iterator(tourDir)) {
        const std::string path = entry.path().string();
        EXPECT_EQ(entry.path().extension(), ".png") << path;
        EXPECT_NE(tour.output.find("tour: " + path + "\n"), std::string::npos) << path;
        SDL_Surface* image = IMG_Load(path.c_str());
        EXPECT_NE(image, nullptr) << path << ": " << IMG_GetError();
        if (image) SDL_FreeSurface(image);
        ++pictures;
    }
    // With an empty folder the loop above would check nothing and pass.
    EXPECT_GT(pictures, 0);
    fs::remove_all(dir);
}

TEST(HostProgram, AnUnusableTmpdirIsNoReasonToStop) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string badTmp = "TMPDIR=/nonexistent/velmora ";
    ProgramRun tour = runVelmora("--headless --tour " + dir + "/tour", badTmp);
    EXPECT_EQ(tour.exitCode, 0) << tour.output;
    // The simulator is a separate program, so it gets its own run with the same bad TMPDIR.
    ProgramRun drive = runVelmora("drive --vehicle 1 --terrain 1 --frames 10", badTmp, "velmora-sim");
    EXPECT_EQ(drive.exitCode, 0) << drive.output;
    fs::remove_all(dir);
}

TEST(HostProgram, AKilledTourLeavesNoTemporaryFolderBehind) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string tmp = dir + "/tmp", tourDir = dir + "/tour";
    fs::create_directories(tmp);
    const std::string program = std::string(VELMORA_BIN_DIR) + "/velmora";
    // Forked here instead of going through runVelmora, so that the process id is the program's
    // own: a kill would otherwise hit the shell around it. SIGKILL cannot be caught, so the tour
    // has no chance to clean up by itself.
    const pid_t tour = ::fork();
    ASSERT_GE(tour, 0);
    if (tour == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr)) {
        }
        ::execl(program.c_str(), program.c_str(), "--headless", "--tour", tourDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Killed once its first picture is there: its store is open in the temporary folder then.
    auto waitFor = [](const std::function<bool()>& done) {
        // Polls up to 1000 times with 10 ms between, about 10 seconds; the call after the loop
        // gives the final answer.
        for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    std::error_code ec;
    // The tour's folder may not exist yet. is_empty then returns false and sets ec, so ec has to
    // be looked at second, or a missing folder would count as a picture.
    EXPECT_TRUE(waitFor([&] { return !fs::is_empty(tourDir, ec) && !ec; }));
    // Without this the last check could pass simply because nothing was ever put there.
    EXPECT_FALSE(fs::is_empty(tmp));
    ::kill(tour, SIGKILL);
    // Waiting reaps the child and makes sure it is dead before the folder is watched.
    int status = 0;
    ::waitpid(tour, &status, 0);
    // The removal may come a little after the death, so it is waited for rather than checked once.
    EXPECT_TRUE(waitFor([&] { return fs::is_empty(tmp); })) << "left behind in " << tmp;
    fs::remove_all(dir);
}

TEST(HostResources, AnExplicitFolderMustExist) {
    const std::string dir = testsupport::makeFreshDataDir();
    // Existence is enough here: the folder is returned as given although this test puts no game
    // files in it. An empty string means that none was found.
    EXPECT_EQ(host::findResourceDirectory(dir), dir);
    EXPECT_EQ(host::findResourceDirectory(dir + "/missing"), "");
    // Without one the build's folder is found.
    EXPECT_FALSE(host::findResourceDirectory("").empty());
    fs::remove_all(dir);
}

}  // namespace
