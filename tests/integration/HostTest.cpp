// The desktop host: its command line, where it finds the game files, the start-up check and
// the headless screenshot, run as the real `velmora` program.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Host.h"
#include "support/Headless.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

ProgramRun runVelmora(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string(VELMORA_BIN_DIR) + "/velmora " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

size_t lineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(HostOptions, ParsesEveryOption) {
    host::Options o;
    std::string error;
    ASSERT_TRUE(host::parseOptions({"--data-dir", "/d", "--resources", "/r", "--headless", "--frames", "120",
                                    "--screenshot", "out.png", "--window", "800x480", "--fullscreen", "--demo",
                                    "--tour", "/t"},
                                   o, error))
        << error;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.resources, "/r");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.window, engine::Size(800, 480));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.tourDir, "/t");

    host::Options defaults;
    ASSERT_TRUE(host::parseOptions({}, defaults, error));
    EXPECT_EQ(defaults.window, engine::Size(1000, 600));
    EXPECT_EQ(defaults.frames, 0u);
    EXPECT_FALSE(defaults.headless);
}

TEST(HostOptions, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nonsense"}, {"play"},          {"--frames"},          {"--frames", "0"},       {"--frames", "-3"},
        {"--frames", "1e3"}, {"--window", "800"}, {"--window", "0x600"}, {"--window", "axb"}, {"--data-dir"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        host::Options o;
        std::string error;
        EXPECT_FALSE(host::parseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(HostProgram, VersionHelpAndBadOptions) {
    ProgramRun version = runVelmora("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("velmora ") + VELMORA_VERSION + "\n");

    ProgramRun help = runVelmora("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--data-dir", "--resources", "--headless", "--frames", "--screenshot", "--window",
                               "--fullscreen"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;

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
    fs::copy(VELMORA_TEST_RESOURCES, resources, fs::copy_options::recursive);
    fs::remove(resources + "/car_1.png");
    fs::remove(resources + "/fonts/arial.ttf");
    std::ofstream(resources + "/button.png", std::ios::trunc) << "not a picture";

    ProgramRun run = runVelmora("--resources " + resources + " --data-dir " + dir + "/data --headless --frames 5");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(lineCount(run.output), 1u) << run.output;
    EXPECT_NE(run.output.find("car_1.png (missing)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fonts/arial.ttf (missing)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("button.png (unreadable"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

TEST(HostProgram, HeadlessScreenshotOfTheDemoScene) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string shot = dir + "/shot.png";
    ProgramRun run = runVelmora("--headless --demo --frames 3 --window 600x400 --data-dir " + dir + "/data --screenshot " + shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 600);
    EXPECT_EQ(image->h, 400);
    SDL_FreeSurface(image);
    fs::remove_all(dir);
}

TEST(HostResources, AnExplicitFolderMustExist) {
    const std::string dir = testsupport::makeFreshDataDir();
    EXPECT_EQ(host::findResourceDirectory(dir), dir);
    EXPECT_EQ(host::findResourceDirectory(dir + "/missing"), "");
    // Without one the build's folder is found.
    EXPECT_FALSE(host::findResourceDirectory("").empty());
    fs::remove_all(dir);
}

}  // namespace
