// A race under way is kept in the store as a pending run, and no ending of the game loses it or
// pays it twice. The endings are real: a forked child plays a race headless (vehicle 30 on
// terrain 1, the accelerator held, a little slower than real time so that it runs long enough
// to be ended anywhere), reporting every commit of its pending run through a pipe; the parent
// ends it at a random moment (SIGKILL, a crash, a signal), then starts again, as a player would,
// and checks the balance.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "Host.h"
#include "KeptRunNote.h"
#include "RunKeeper.h"
#include "StoreKeys.h"
#include "game/RaceFixture.h"
#include "engine/base/Log.h"
#include "support/Headless.h"

using engine::SettingsStore;

namespace {

const int kBalance = 1000;  // before every scenario
const int kCar = 30;

int stored(const char* key, int fallback = -1) { return SettingsStore::getInstance()->getIntegerForKey(key, fallback); }
bool pendingInFile() { return SettingsStore::getInstance()->getIntegerForKey(storekeys::pendingRun(), 0) == 1; }

// What a start of the game does with the store, in a fresh connection: the left run credited.
RunKeeper::Kept restart() {
    SettingsStore::destroyInstance();
    return RunKeeper::creditLeftRun();
}

// One line from the child: a letter and a number. False at the end of the pipe or after `ms`.
bool readReport(int fd, char& kind, int& value, int ms = 20000) {
    std::string line;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return false;
        if (c == '\n') break;
        line += c;
    }
    return std::sscanf(line.c_str(), "%c %d", &kind, &value) == 2;
}

void report(int fd, char kind, int value) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%c %d\n", kind, value);
    if (::write(fd, line, size_t(n)) != n) ::_exit(3);
}

// After every commit that holds a pending run: "K <its coins>".
void reportPendingCommits(int fd) {
    SettingsStore::setCommitListener([fd] {
        if (pendingInFile()) report(fd, 'K', stored(storekeys::pendingRunCoins()));
    });
}

enum class Ending {
    Killed,               // SIGKILL mid-race
    KilledInRestart,      // SIGKILL mid-race, then SIGKILL again in the start that credits it
    Terminated,           // std::terminate mid-race
    Segfault,             // a fatal signal mid-race
    KilledAfterTheEnd,    // the run ended by itself, then SIGKILL
    KilledInSecondRace,   // the pause panel's RESTART, then SIGKILL in the new race
};

struct Scenario {
    Ending ending;
    const char* name;
};

// The child: races until the parent ends it. `crashAfter` pending commits into the run it
// crashes (the crash endings), or presses RESTART (KilledInSecondRace).
[[noreturn]] void raceInChild(int fd, Ending ending, int crashAfter) {
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    racefixture::storeInt(storekeys::selectedCar(), kCar);
    reportPendingCommits(fd);
    TestRace* race = racefixture::startRace(1);
    if (!race) ::_exit(4);
    race->getControl()->accelerate(true);
    int writesSeen = 0;
    bool restarted = false;
    for (;;) {
        testsupport::runFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(150));
        const int writes = race->getRunKeeper().getWrites();
        if (writes != writesSeen && writes == crashAfter) {
            if (ending == Ending::Terminated) std::terminate();
            if (ending == Ending::Segfault) ::raise(SIGSEGV);
            if (ending == Ending::KilledInSecondRace && !restarted) {
                race->saveGame();  // what RESTART does before it starts the new race
                race->unscheduleUpdate();
                report(fd, 'S', race->getNewCoins());
                restarted = true;
                race = racefixture::startRace(1);
                race->getControl()->accelerate(true);
            }
        }
        writesSeen = race->getRunKeeper().getWrites();
        if (race->isGameOver()) {
            report(fd, 'E', race->getNewCoins());
            for (;;) ::pause();
        }
    }
}

class KeptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        racefixture::storeInt(storekeys::balance(), kBalance);
    }
    void TearDown() override {
        SettingsStore::setCommitListener(nullptr);
        testsupport::stopHeadless();
    }
};

TEST_F(KeptRunTest, NoEndingOfARaceLosesItOrPaysItTwice) {
    const Scenario scenarios[] = {
        {Ending::Killed, "SIGKILL mid-race"},
        {Ending::KilledInRestart, "SIGKILL mid-race, SIGKILL in the start that credits it"},
        {Ending::Terminated, "std::terminate mid-race"},
        {Ending::Segfault, "SIGSEGV mid-race"},
        {Ending::KilledAfterTheEnd, "SIGKILL after the run ended"},
        {Ending::KilledInSecondRace, "RESTART, then SIGKILL in the next race"},
    };
    std::mt19937 rng(std::random_device{}());
    for (const Scenario& scenario : scenarios) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(scenario.name) + ", round " + std::to_string(round));
            racefixture::storeInt(storekeys::balance(), kBalance);
            // Pending commits before the end: the first coins come some eight seconds in, the
            // run ends after some sixty.
            const int stopAfter = 9 + int(rng() % 36);
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            SettingsStore::destroyInstance();  // no connection may cross the fork
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(fds[0]);
                raceInChild(fds[1], scenario.ending, stopAfter);
            }
            ::close(fds[1]);

            int lastPending = 0, savedCoins = 0, endCoins = -1, pendingCommits = 0;
            char kind = 0;
            int value = 0;
            const bool crashes = scenario.ending == Ending::Terminated || scenario.ending == Ending::Segfault;
            while (readReport(fds[0], kind, value)) {
                if (kind == 'K') lastPending = value, ++pendingCommits;
                if (kind == 'S') savedCoins = value, lastPending = 0, pendingCommits = 0;
                if (kind == 'E') {
                    endCoins = value;
                    break;
                }
                if (!crashes && scenario.ending != Ending::KilledAfterTheEnd && pendingCommits >= stopAfter &&
                    (scenario.ending != Ending::KilledInSecondRace || savedCoins > 0))
                    break;
            }
            if (!crashes || endCoins >= 0) {
                // Anywhere between two commits, or in the middle of one.
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
                ::kill(child, SIGKILL);
            }
            // Reports that were under way when it ended count too.
            while (readReport(fds[0], kind, value, 200))
                if (kind == 'K') lastPending = value;
            ::close(fds[0]);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // Ended by the signal (AddressSanitizer reports a fatal signal and exits with 1 instead).
            ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
            if (WIFSIGNALED(status) && scenario.ending == Ending::Terminated && endCoins < 0) {
                EXPECT_EQ(WTERMSIG(status), SIGABRT);
            }
            if (WIFSIGNALED(status) && scenario.ending == Ending::Segfault && endCoins < 0) {
                EXPECT_EQ(WTERMSIG(status), SIGSEGV);
            }

            // What the file holds before any start: the balance of before the race (plus what
            // RESTART credited), and the run as last committed.
            SettingsStore::destroyInstance();
            EXPECT_EQ(stored(storekeys::balance()), kBalance + savedCoins + (endCoins >= 0 ? endCoins : 0));
            const int pending = pendingInFile() ? stored(storekeys::pendingRunCoins()) : 0;
            if (endCoins < 0) {
                ASSERT_TRUE(pendingInFile());
                // A kill may fall between a commit and its report: the file may be one ahead.
                if (crashes) {
                    EXPECT_EQ(pending, lastPending);
                }
                EXPECT_GE(pending, lastPending);
                EXPECT_GT(pending, 0);
            } else {
                EXPECT_FALSE(pendingInFile());
            }
            const int expected = kBalance + savedCoins + (endCoins >= 0 ? endCoins : pending);

            if (scenario.ending == Ending::KilledInRestart) {
                // A start killed anywhere in its crediting: before, inside or after the commit.
                SettingsStore::destroyInstance();
                const pid_t start = ::fork();
                ASSERT_GE(start, 0);
                if (start == 0) {
                    RunKeeper::creditLeftRun();
                    SettingsStore::destroyInstance();
                    ::_exit(0);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
                ::kill(start, SIGKILL);
                ASSERT_EQ(::waitpid(start, &status, 0), start);
            }
            const RunKeeper::Kept kept = restart();
            EXPECT_EQ(stored(storekeys::balance()), expected);
            EXPECT_FALSE(pendingInFile());
            if (endCoins < 0 && scenario.ending != Ending::KilledInRestart) {
                EXPECT_TRUE(kept.found);
                EXPECT_EQ(kept.coins, pending);
                EXPECT_EQ(RunKeeper::takeKeptNote(), "Your last run was kept: +" + std::to_string(pending) + " coins");
            }
            RunKeeper::takeKeptNote();
            // And every later start finds nothing more to pay.
            EXPECT_FALSE(restart().found);
            EXPECT_EQ(stored(storekeys::balance()), expected);
        }
    }
}

// The endings that are endings: SIGHUP, SIGQUIT (and SIGINT, SIGTERM) end the loop as a closed
// window does, so the run is credited on the way out and nothing is left pending; a log line
// written to a reader that has gone does not end the game.
TEST_F(KeptRunTest, HangupAndQuitCreditTheRunAsAClosedWindowDoes) {
    for (int signal : {SIGHUP, SIGQUIT, SIGTERM}) {
        SCOPED_TRACE(signal);
        racefixture::storeInt(storekeys::balance(), kBalance);
        racefixture::storeInt(storekeys::selectedCar(), kCar);
        int fds[2], gone[2];
        ASSERT_EQ(::pipe(fds), 0);
        ASSERT_EQ(::pipe(gone), 0);
        ::close(gone[0]);  // standard error's reader is gone before the game writes to it
        SettingsStore::destroyInstance();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            host::installEndingSignals();
            ::dup2(gone[1], 2);
            const int reportFd = fds[1];
            SettingsStore::setCommitListener([reportFd] {
                if (!pendingInFile()) return;
                static bool logged = false;
                if (!logged) engine::log("a line nobody reads");  // standard error's reader is gone
                logged = true;
                report(reportFd, 'K', stored(storekeys::pendingRunCoins()));
            });
            AppDelegate::setFirstSceneFactory([] {
                engine::Scene* scene = engine::Scene::create();
                TestRace* race = engine::createAutoreleased<TestRace>();
                scene->addChild(race);
                race->setRunCoins(525);  // the first coins come later than the test waits
                race->getControl()->accelerate(true);
                return scene;
            });
            engine::Director::getInstance()->setFrameCap(true);  // real time: a second per commit
            AppDelegate app;
            const int rc = app.run();
            // The run is credited: whatever the race holds is in the balance now.
            report(fds[1], 'B', stored(storekeys::balance()));
            SettingsStore::destroyInstance();
            ::_exit(rc);
        }
        ::close(fds[1]);
        ::close(gone[1]);
        char kind = 0;
        int value = 0, lastPending = 0, balance = -1;
        while (readReport(fds[0], kind, value) && kind == 'K' && (lastPending = value) <= 0) {
        }
        ASSERT_GT(lastPending, 0);  // a second into the race, with coins
        ::kill(child, signal);
        while (readReport(fds[0], kind, value))
            if (kind == 'B') balance = value;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        SettingsStore::destroyInstance();
        EXPECT_FALSE(pendingInFile());
        EXPECT_EQ(stored(storekeys::balance()), balance);
        EXPECT_GE(balance, kBalance + lastPending);
        EXPECT_FALSE(restart().found);
        EXPECT_EQ(stored(storekeys::balance()), balance);
    }
    AppDelegate::setFirstSceneFactory(nullptr);
}

// The pending run is written about once a second of play while it changes, and not at all
// while nothing changes (a car standing at the start).
TEST_F(KeptRunTest, ThePendingRunIsWrittenAtMostOnceASecondWhileItChanges) {
    racefixture::storeInt(storekeys::selectedCar(), kCar);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    int commits = 0;
    SettingsStore::setCommitListener([&commits] { ++commits; });
    testsupport::runFrames(600);  // ten seconds at rest: nothing changes
    EXPECT_EQ(race->getRunKeeper().getWrites(), 0);
    EXPECT_EQ(commits, 0);

    race->getControl()->accelerate(true);
    for (int frame = 0; frame < 600 && !race->isGameOver(); ++frame) {
        race->getCar()->refilFuel();
        testsupport::runFrames(1);
    }
    // Ten seconds of driving: one commit a second, each the run as it stood.
    EXPECT_GE(race->getRunKeeper().getWrites(), 9);
    EXPECT_LE(race->getRunKeeper().getWrites(), 10);
    EXPECT_EQ(commits, race->getRunKeeper().getWrites());
    EXPECT_TRUE(pendingInFile());
    EXPECT_GT(race->getNewCoins(), 0);
    EXPECT_LE(stored(storekeys::pendingRunCoins()), race->getNewCoins());
    EXPECT_EQ(stored(storekeys::pendingRunTerrain()), 0);
    EXPECT_EQ(stored(storekeys::balance()), kBalance);  // nothing credited yet
}

// The browser credits a race when its page is hidden, and the race goes on: its end pays only
// what came after, so the run is paid once in all.
TEST_F(KeptRunTest, ARaceCreditedWhileItRunsPaysOnlyTheRestAtItsEnd) {
    racefixture::storeInt(storekeys::selectedCar(), kCar);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    race->getControl()->accelerate(true);
    testsupport::runFrames(600);
    const int early = race->getNewCoins();
    ASSERT_GT(early, 0);
    AppDelegate::creditRaceInProgress();
    EXPECT_EQ(stored(storekeys::balance()), kBalance + early);
    EXPECT_FALSE(pendingInFile());
    AppDelegate::creditRaceInProgress();  // hidden twice with nothing new: nothing more
    EXPECT_EQ(stored(storekeys::balance()), kBalance + early);
    for (int frame = 0; frame < 20000 && !race->isGameOver(); ++frame) testsupport::runFrames(1);
    ASSERT_TRUE(race->isGameOver());
    EXPECT_GT(race->getNewCoins(), early);
    EXPECT_EQ(stored(storekeys::balance()), kBalance + race->getNewCoins());
    EXPECT_FALSE(pendingInFile());
    EXPECT_FALSE(restart().found);
}

// The first menu after a start that kept a run says so; a start without one says nothing.
TEST_F(KeptRunTest, TheFirstMenuAfterAKeptRunSaysSo) {
    for (int coins : {0, 525}) {
        SCOPED_TRACE(coins);
        testsupport::startHeadless();
        racefixture::storeInt(storekeys::balance(), kBalance);
        if (coins) {
            SettingsStore* store = SettingsStore::getInstance();
            store->setIntegerForKey(storekeys::pendingRun(), 1);
            store->setIntegerForKey(storekeys::pendingRunCoins(), coins);
            store->setIntegerForKey(storekeys::pendingRunTerrain(), 2);
            store->setIntegerForKey(storekeys::pendingRunDistance(), 37);
            store->flush();
        }
        SettingsStore::destroyInstance();
        testing::internal::CaptureStderr();
        AppDelegate app;
        ASSERT_EQ(app.run(3), 0);
        const std::string logged = testing::internal::GetCapturedStderr();
        engine::Scene* menu = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(menu, nullptr);
        const KeptRunNote* note = nullptr;
        for (engine::Node* node : menu->getChildren())
            if (auto* n = dynamic_cast<KeptRunNote*>(node)) note = n;
        EXPECT_EQ(stored(storekeys::balance()), kBalance + coins);
        if (coins) {
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->getText(), "Your last run was kept: +525 coins");
            EXPECT_TRUE(note->isVisible());
            EXPECT_NE(logged.find("its run is kept: +525 coins, 37 m on terrain 3"), std::string::npos) << logged;
            EXPECT_EQ(stored(storekeys::bestDistance(2).c_str()), 37);
        } else {
            EXPECT_EQ(note, nullptr);
            EXPECT_EQ(logged.find("kept"), std::string::npos) << logged;
        }
    }
}

}  // namespace
