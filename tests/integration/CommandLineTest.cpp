// What every program of the build answers on its command line, as a user at a shell sees it:
// --help prints its usage on standard output and exits 0, --version prints "<name> <version>",
// every velmora-sim command has its own --help, and an option given where a path belongs is a
// bad command line (exit 2), never a file or folder of that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Commands.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CommandRun;

std::vector<std::string> programs() {
    std::vector<std::string> list = {"velmora", "velmora-sim", "assetgen", "velmora-webref"};
#ifdef VELMORA_HAVE_BENCH
    list.push_back("velmora_bench");
#endif
    return list;
}

std::string program(const std::string& name) { return std::string(VELMORA_BIN_DIR) + "/" + name; }

// Standard output only; standard error is dropped unless the command redirects it.
CommandRun run(const std::string& commandLine) { return testsupport::runCommand(commandLine + " 2>/dev/null"); }

TEST(CommandLine, EveryProgramAnswersHelpAndVersion) {
    for (const std::string& name : programs()) {
        SCOPED_TRACE(name);
        const CommandRun help = run(program(name) + " --help");
        EXPECT_EQ(help.exitCode, 0);
        // Google Benchmark words its own usage; the others start with "usage: <name>".
        if (name == "velmora_bench") EXPECT_NE(help.output.find("benchmark"), std::string::npos) << help.output;
        else EXPECT_EQ(help.output.rfind("usage: " + name, 0), 0u) << help.output;
        const CommandRun version = run(program(name) + " --version");
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.output, name + " " + VELMORA_VERSION + "\n");
    }
}

TEST(CommandLine, EverySimCommandAnswersHelp) {
    for (const char* command : {"track", "specs", "drive", "bench", "soak"}) {
        SCOPED_TRACE(command);
        for (const char* flag : {"--help", "-h"}) {
            const CommandRun help = run(program("velmora-sim") + " " + command + " " + flag);
            EXPECT_EQ(help.exitCode, 0) << flag;
            EXPECT_EQ(help.output.rfind(std::string("usage: velmora-sim ") + command, 0), 0u) << help.output;
        }
    }
}

// Each of these forgot the value of an option that takes a path (or gave an unknown option where
// the path goes): a bad command line, run in an empty folder that must stay empty.
TEST(CommandLine, AnOptionWhereAPathBelongsIsABadCommandLine) {
    const struct {
        const char* program;
        const char* arguments;
    } cases[] = {
        {"velmora", "--headless --frames 1 --data-dir --help"},
        {"velmora", "--headless --frames 1 --screenshot --version"},
        {"velmora", "--headless --tour --fullscreen"},
        {"velmora", "--resources --headless"},
        {"velmora-sim", "drive --vehicle 1 --terrain 1 --frames 10 --data-dir --help"},
        {"velmora-sim", "track --terrain 1 --points 3 --resources --points"},
        {"velmora-sim", "specs --vehicle --levels"},
        {"assetgen", "--out --help"},
        {"assetgen", "--contact-sheet --only"},
        {"velmora-webref", "--bogus"},
        {"velmora-webref", "out -640x480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        testsupport::TempFolder folder("velmora-cmdline");
        ASSERT_TRUE(folder.made());
        const CommandRun bad = testsupport::runCommand("cd '" + folder.path() + "' && SDL_VIDEODRIVER=offscreen " +
                                                       program(c.program) + " " + c.arguments + " 2>&1");
        EXPECT_EQ(bad.exitCode, 2) << bad.output;
        std::vector<std::string> made;
        for (const auto& entry : fs::directory_iterator(folder.path())) made.push_back(entry.path().filename());
        EXPECT_TRUE(made.empty()) << "made " << made.front();
    }
}

// The entry script: its own --help and --version, a bad command, and without root and without
// sudo one sentence saying what to install as root, before anything is tried. The last runs the
// script with a PATH of its own: `id` answers as a user, `dpkg-query` finds nothing installed,
// and there is no sudo.
TEST(CommandLine, TheEntryScriptAnswersAndStopsWithoutRootOrSudo) {
    const std::string script = std::string(VELMORA_SOURCE_DIR) + "/velmora";
    const CommandRun help = run(script + " --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("usage: ./velmora", 0), 0u) << help.output;
    const CommandRun version = run(script + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("velmora ") + VELMORA_VERSION + "\n");
    const CommandRun unknown = testsupport::runCommand(script + " bogus 2>&1 >/dev/null");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output.rfind("velmora: unknown command 'bogus'", 0), 0u) << unknown.output;

    testsupport::TempFolder bin("velmora-path");
    ASSERT_TRUE(bin.made());
    for (const char* tool : {"bash", "env", "dirname", "grep", "sed", "cat", "nproc"}) {
        const std::string real = testsupport::runCommand(std::string("command -v ") + tool).output;
        ASSERT_FALSE(real.empty()) << tool;
        fs::create_symlink(real.substr(0, real.find('\n')), fs::path(bin.path()) / tool);
    }
    const auto fake = [&](const char* name, const char* body) {
        const fs::path file = fs::path(bin.path()) / name;
        std::ofstream(file) << "#!" << fs::read_symlink(fs::path(bin.path()) / "bash").string() << "\n" << body << "\n";
        fs::permissions(file, fs::perms::owner_all);
    };
    fake("id", "echo 1000");
    fake("dpkg-query", "exit 1");
    fake("apt-get", "echo apt-get was run >&2; exit 0");
    const CommandRun stopped =
        testsupport::runCommand("PATH='" + bin.path() + "' " + script + " build 2>&1 </dev/null");
    EXPECT_EQ(stopped.exitCode, 2) << stopped.output;
    EXPECT_EQ(std::count(stopped.output.begin(), stopped.output.end(), '\n'), 1) << stopped.output;
    EXPECT_NE(stopped.output.find("must be installed first: run 'apt-get install cmake "), std::string::npos)
        << stopped.output;
    EXPECT_NE(stopped.output.find("as root (or install sudo)"), std::string::npos) << stopped.output;
    EXPECT_EQ(stopped.output.find("apt-get was run"), std::string::npos) << stopped.output;
}

}  // namespace
