/*
 * Checks that window settings survive a save and a load, and that unusable content or file types
 * leave the defaults of 1000 by 600, not fullscreen. Cases that go through the disk write or plant
 * `window.conf` in a fresh temporary folder, then compare what `load` returns. Loads that could
 * block or run on happen in a forked child, whose exit code carries the verdict back.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "WindowSettings.h"
#include "support/TempFolder.h"

TEST(WindowSettings, RoundTripsSizeAndFullscreen) {
    testsupport::TempFolder folder("velmora-window");
    ASSERT_TRUE(folder.made());
    const std::string dir = folder.path();
    WindowSettings saved;
    saved.width = 1920;
    saved.height = 1080;
    saved.fullscreen = true;
    ASSERT_TRUE(saved.save(dir));
    WindowSettings loaded = WindowSettings::load(dir);
    EXPECT_EQ(loaded.width, 1920);
    EXPECT_EQ(loaded.height, 1080);
    EXPECT_TRUE(loaded.fullscreen);
}

TEST(WindowSettings, MissingOrBadValuesKeepDefaults) {
    testsupport::TempFolder folder("velmora-window");
    ASSERT_TRUE(folder.made());
    const std::string dir = folder.path();
    EXPECT_EQ(WindowSettings::load(dir).width, 1000);  // no file at all
    // The temporary stream closes at the end of this statement, so the text is on file before
    // `load` opens it.
    std::ofstream(dir + "/window.conf") << "width=abc\nheight=5\nfullscreen=yes\nnonsense\n";
    WindowSettings loaded = WindowSettings::load(dir);
    EXPECT_EQ(loaded.width, 1000);
    EXPECT_EQ(loaded.height, 600);  // below the smallest window: refused, the default kept
    EXPECT_FALSE(loaded.fullscreen);
}

namespace {

// Runs `load` in a child process that may take at most two seconds (and, where no sanitizer
// reserves the address space, at most 1 GB of memory): a reader that blocks on a FIFO or
// reads /dev/zero without end fails the case instead of hanging or swamping the machine.
bool loadsDefaultsQuickly(const std::string& dir) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    // The child must end in `_exit`: returning would run the remaining tests a second time and let
    // the folder's destructor run in both processes.
    if (child == 0) {
        ::alarm(2);
#if !defined(__SANITIZE_ADDRESS__)
        rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        WindowSettings loaded = WindowSettings::load(dir);
        ::_exit(loaded.width == 1000 && loaded.height == 600 && !loaded.fullscreen ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by the alarm's signal did not exit normally, so a timeout counts as a failure
    // just like exit code 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(WindowSettings, OnlyASmallRegularFileIsRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"3 GB sparse file", [](const std::string& p) {
             // The valid first line matters: a reader that parsed only the start of the file would
             // return 1200, not the default 1000.
             std::ofstream(p) << "width=1200\n";
             ASSERT_EQ(::truncate(p.c_str(), off_t(3) << 30), 0);
         }},
        {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder("velmora-window");
        ASSERT_TRUE(folder.made());
        const std::string dir = folder.path();
        c.make(dir + "/window.conf");
        // The child inherits the redirected stderr, so its messages are captured and dropped too.
        // Each capture must end before the next case starts one.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(loadsDefaultsQuickly(dir)) << c.name;
        testing::internal::GetCapturedStderr();
    }
}

TEST(WindowSettings, AByteOrderMarkDoesNotHideTheFirstKey) {
    WindowSettings parsed = WindowSettings::parse("\xEF\xBB\xBFwidth=1280\nheight=720\n");
    EXPECT_EQ(parsed.width, 1280);
    EXPECT_EQ(parsed.height, 720);
}

TEST(WindowSettings, SavingNeverFollowsALinkPlantedInTheFolder) {
    testsupport::TempFolder folder("velmora-window");
    ASSERT_TRUE(folder.made());
    const std::string dir = folder.path();
    std::ofstream(dir + "/victim") << "keep";
    // The names a writer might use for its temporary file, all pointing elsewhere.
    for (const char* name : {"window.conf.tmp", ".window.conf.tmp", "window.conf~"})
        ASSERT_EQ(::symlink((dir + "/victim").c_str(), (dir + "/" + name).c_str()), 0);
    WindowSettings saved;
    saved.width = 1280;
    // With the umask cleared, the mode checked below is the one `save` itself chose. It is
    // restored before the assertion, which may leave the test early.
    const mode_t previous = ::umask(0);
    const bool ok = saved.save(dir);
    ::umask(previous);
    ASSERT_TRUE(ok);
    std::ifstream victim(dir + "/victim");
    std::string kept;
    victim >> kept;
    EXPECT_EQ(kept, "keep");
    struct stat st;
    // `lstat` does not follow links, so a `window.conf` that was itself a link would fail the
    // regular file check.
    ASSERT_EQ(::lstat((dir + "/window.conf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // 022 holds the write bits of group and others: 0644 gives 0, 0664 gives 020.
    EXPECT_EQ(st.st_mode & 022, 0u) << "writable by others";
    EXPECT_EQ(WindowSettings::load(dir).width, 1280);
}
