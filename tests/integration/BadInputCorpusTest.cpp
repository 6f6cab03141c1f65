// Inputs that once broke a program (found by the fuzzers in fuzz/), kept in tests/corpus and
// replayed here so the faults stay fixed. A file in tests/corpus/velmora-sim-args holds one
// command line, its arguments separated by NUL bytes; one in tests/corpus/image is an image
// file as the game would find it among its resources.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace {

namespace fs = std::filesystem;

fs::path corpusDir(const char* kind) { return fs::path(__FILE__).parent_path().parent_path() / "corpus" / kind; }

std::vector<fs::path> corpusFiles(const char* kind) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(corpusDir(kind), ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

std::vector<std::string> readArguments(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::string current;
    for (char c : bytes) {
        if (c == '\0') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    return args;
}

struct Outcome {
    int status = 0;
    std::string errors;
};

// Runs the program with the arguments and no input; stderr is collected.
Outcome run(const std::string& program, const std::vector<std::string>& args) {
    Outcome out;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return out;
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 2);
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::close(pipeFds[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.errors.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    ::waitpid(child, &out.status, 0);
    return out;
}

TEST(BadInputCorpusTest, SimCommandLinesThatOnceBrokeTheReaderAreRefusedCleanly) {
    const std::vector<fs::path> files = corpusFiles("velmora-sim-args");
    ASSERT_FALSE(files.empty()) << "no corpus in " << corpusDir("velmora-sim-args");
    const std::string sim = std::string(VELMORA_BIN_DIR) + "/velmora-sim";
    for (const fs::path& file : files) {
        Outcome out = run(sim, readArguments(file));
        // A bad command line ends with one message and exit code 2; never a signal or a
        // sanitizer report.
        EXPECT_TRUE(WIFEXITED(out.status) && WEXITSTATUS(out.status) == 2)
            << file.filename() << ": status " << out.status << "\n" << out.errors;
        EXPECT_EQ(out.errors.find("runtime error"), std::string::npos) << file.filename() << "\n" << out.errors;
        EXPECT_EQ(out.errors.find("Sanitizer"), std::string::npos) << file.filename() << "\n" << out.errors;
    }
}

// Damaged images once sent the decoder into an endless loop or into decoders of other formats
// (which leaked). Each is loaded in a child process with an alarm set, so that a hang shows up
// as a failure instead of a stuck test run.
TEST(BadInputCorpusTest, DamagedImagesAreRefusedWithAReasonAndQuickly) {
    const std::vector<fs::path> files = corpusFiles("image");
    ASSERT_FALSE(files.empty()) << "no corpus in " << corpusDir("image");
    for (const fs::path& file : files) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);
            std::string error, probeError;
            engine::Texture2D* texture = engine::Texture2D::createWithImageFile(file.string(), &error);
            bool probed = engine::Texture2D::probeImageFile(file.string(), &probeError);
            engine::AutoreleasePool::getInstance().clear();
            ::_exit(texture == nullptr && !error.empty() && !probed && !probeError.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << file.filename() << ": the load did not finish (signal "
                                          << WTERMSIG(status) << ")";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << file.filename() << ": loaded as an image, or refused without a reason";
    }
}

}  // namespace
