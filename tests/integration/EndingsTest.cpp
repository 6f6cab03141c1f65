// Every way the desktop game can end, tried for real: the X server going away under a race (a
// private Xvfb, killed), a closed terminal, output to a reader that has gone; and the last
// hostile inputs: window sizes too large or too small, names with terminal escapes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "AppDelegate.h"
#include "StoreKeys.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "game/RaceFixture.h"
#include "support/Headless.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

std::string velmora() { return std::string(VELMORA_BIN_DIR) + "/velmora"; }

// A private X server on a display of its own choosing, 800 x 600, ended when the object goes.
class PrivateX {
public:
    PrivateX() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~PrivateX() { kill(SIGTERM); }
    PrivateX(const PrivateX&) = delete;
    PrivateX& operator=(const PrivateX&) = delete;

    const std::string& display() const { return _display; }
    void kill(int signal) {
        if (_pid <= 0) return;
        ::kill(_pid, signal);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    std::string _display;
};

// The game run as a user runs it, with a few variables set; what it printed and how it ended.
struct GameRun {
    int status = -1;
    std::string output;
    long peakKb = 0;
};

GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, int signalAfterMs = -1,
            int signal = 0) {
    GameRun run;
    const std::string out = testsupport::makeFreshDataDir() + "/output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        const std::string program = velmora();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (signalAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
        ::kill(child, signal);
    }
    rusage usage{};
    ::wait4(child, &run.status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

bool hasXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// The X server ends while a race runs: the game credits the run and exits, as when its window
// is closed; nothing is left pending and the next start finds nothing more to pay.
TEST(DisplayEnding, LosingTheXServerMidRaceCreditsTheRun) {
    ASSERT_TRUE(hasXvfb()) << "Xvfb is missing (./velmora installs it)";
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::balance(), 1000);
    racefixture::storeInt(storekeys::selectedCar(), 30);
    PrivateX x;
    ASSERT_FALSE(x.display().empty());
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    SettingsStore::destroyInstance();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        ::setenv("DISPLAY", x.display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // No headless view (nor the offscreen video this test program may have started): the
        // window comes from SDL on that display.
        engine::Director::reset();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        SDL_Quit();
        engine::GLViewSDL::installAsFactory();
        const int reportFd = fds[1];
        SettingsStore::setCommitListener([reportFd] {
            if (SettingsStore::getInstance()->getIntegerForKey(storekeys::pendingRun(), 0) != 1) return;
            const int coins = SettingsStore::getInstance()->getIntegerForKey(storekeys::pendingRunCoins(), 0);
            if (::write(reportFd, &coins, sizeof coins) != sizeof coins) ::_exit(3);
        });
        AppDelegate::setFirstSceneFactory([] {
            engine::Scene* scene = engine::Scene::create();
            TestRace* race = engine::createAutoreleased<TestRace>();
            scene->addChild(race);
            race->setRunCoins(525);
            race->getControl()->accelerate(true);
            return scene;
        });
        AppDelegate app;
        app.run();
        ::_exit(0);  // the loop ended some other way: not what the test asks for
    }
    ::close(fds[1]);
    int coins = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (coins <= 0 && ::poll(&p, 1, 20000) > 0 && ::read(fds[0], &coins, sizeof coins) == sizeof coins) {
    }
    ASSERT_EQ(coins, 525);  // the race runs in its window, a second in
    x.kill(SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    SettingsStore::destroyInstance();
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_GE(store->getIntegerForKey(storekeys::balance(), 0), 1000 + 525);
    EXPECT_EQ(store->getIntegerForKey(storekeys::pendingRun(), -1), 0);
    testsupport::stopHeadless();
}

// A window far larger than the screen is fitted before it is made (its buffers never exist at
// that size); one below the smallest window is refused, from the command line and from
// window.conf alike.
TEST(DisplayEnding, WindowSizesAreFittedToTheScreenOrRefused) {
    ASSERT_TRUE(hasXvfb()) << "Xvfb is missing (./velmora installs it)";
    PrivateX x;
    ASSERT_FALSE(x.display().empty());
    const std::string data = testsupport::makeFreshDataDir();
    // Under the leak checker: SDL's X11 backend starts D-Bus, whose library keeps a buffer to
    // the end (not the game's).
    const std::string suppressions = data + "/lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::vector<std::string> env{"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11",
                                       "LSAN_OPTIONS=suppressions=" + suppressions};

    GameRun huge = runGame({"--data-dir", data, "--window", "16384x16384", "--frames", "5"}, env);
    ASSERT_TRUE(WIFEXITED(huge.status)) << huge.output;
    EXPECT_EQ(WEXITSTATUS(huge.status), 0) << huge.output;
    EXPECT_NE(huge.output.find("the window 16384x16384 does not fit the screen (800x600 usable); opening it at "
                               "800x600"),
              std::string::npos)
        << huge.output;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(huge.peakKb, 600 * 1024) << "peak memory of the game";  // 2.2 GB when made at the size asked
#endif

    GameRun tiny = runGame({"--data-dir", data, "--window", "1x1", "--frames", "5"}, env);
    EXPECT_TRUE(WIFEXITED(tiny.status) && WEXITSTATUS(tiny.status) == 2) << tiny.output;
    EXPECT_NE(tiny.output.find("--window 1x1 is smaller than the smallest window, 240x160"), std::string::npos)
        << tiny.output;

    std::ofstream(data + "/window.conf", std::ios::trunc) << "width=1\nheight=1\nfullscreen=0\n";
    GameRun remembered = runGame({"--data-dir", data, "--frames", "5"}, env);
    EXPECT_TRUE(WIFEXITED(remembered.status) && WEXITSTATUS(remembered.status) == 0) << remembered.output;
    EXPECT_NE(remembered.output.find("window.conf: a width of 1 is below the smallest window (240x160)"),
              std::string::npos)
        << remembered.output;
    std::ifstream conf(data + "/window.conf");
    std::stringstream saved;
    saved << conf.rdbuf();
    // The default size, fitted to this 800 x 600 screen, is what is remembered now.
    EXPECT_NE(saved.str().find("width=800\nheight=600"), std::string::npos) << saved.str();
}

// A closed terminal ends the game as closing its window does (exit 0, not 129); output to a
// reader that has gone is dropped (exit 0, not 141).
TEST(DisplayEnding, HangupAndABrokenPipeEndTheGameCleanly) {
    const std::string data = testsupport::makeFreshDataDir();
    for (int signal : {SIGHUP, SIGQUIT}) {
        GameRun hangup = runGame({"--headless", "--data-dir", data}, {}, 700, signal);
        EXPECT_TRUE(WIFEXITED(hangup.status) && WEXITSTATUS(hangup.status) == 0)
            << "signal " << signal << ": status " << hangup.status << " " << hangup.output;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);  // the reader is gone before the first line
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::execl(velmora().c_str(), "velmora", "--help", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : std::to_string(status));
}

// A manifest entry whose name holds terminal escapes is named with them escaped.
TEST(DisplayEnding, NamesFromTheManifestReachTheTerminalEscaped) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string resources = dir + "/Resources";
    fs::copy(VELMORA_TEST_RESOURCES, resources, fs::copy_options::recursive);
    std::ofstream(resources + "/manifest.txt", std::ios::app) << "12 0000abcd \x1b]0;owned\x07\x1b[2J.png\n";
    GameRun run = runGame({"--headless", "--frames", "2", "--resources", resources, "--data-dir", dir + "/data"}, {});
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x07'), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\\x1b]0;owned\\x07\\x1b[2J.png (missing)"), std::string::npos) << run.output;
    fs::remove_all(dir);
}

}  // namespace
