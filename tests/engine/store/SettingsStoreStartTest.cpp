// The settings store at start-up in two hard places: a disk that is full when the game starts
// (the store keeps trying and writes the whole session once space is back, whatever journal
// its file has), and a file another process holds locked (a second copy of the game, another
// program): the session shows the balance the file holds, not a false 0, and says who holds it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/store/SettingsStore.h"
#include "support/FullDisk.h"
#include "support/DataDir.h"
#include "support/Text.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

int balance() { return SettingsStore::getInstance()->getIntegerForKey("10COINS10", 0); }

void reward(int coins) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("10COINS10", balance() + coins);
    store->flush();
}

// The journal a file is in, from its header: versions 2 (bytes 18 and 19) mark a file in
// write-ahead-log mode, 1 one with a rollback journal.
std::string journalModeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {0};
    if (!in.read(header, sizeof header)) return "unreadable";
    if (header[18] == 2 && header[19] == 2) return "wal";
    if (header[18] == 1 && header[19] == 1) return "delete";
    return "unknown";
}

// What the file is like when the full disk meets it.
enum class Start { WalStore, RollbackJournalStore, NoStoreYet };
using testsupport::Disk;

struct Case {
    Start start;
    Disk disk;
};

class FullDiskAtStartTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        _root = testsupport::makeFreshDataDir();
        ASSERT_FALSE(_root.empty());
        const std::string why = _disk.start(_root, GetParam().disk);
        if (!why.empty()) GTEST_SKIP() << "cannot mount a small file system here (" << why << "); the injected limit stands in";
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory(_root + "/data");
        fs::create_directories(_root + "/data");
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
        _disk.end();
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    std::string dbPath() const { return _root + "/data/settings.db"; }
    void fill() { _disk.fill(0); }
    void makeRoom() { _disk.makeRoom(); }

    std::string _root;
    testsupport::SmallDisk _disk;
};

// The disk full at start, space back a moment later, then five video rewards: all five are in
// the file at the next start.
TEST_P(FullDiskAtStartTest, TheSessionIsWrittenOnceSpaceIsBack) {
    const Start start = GetParam().start;
    if (start == Start::WalStore) {
        reward(100);
        SettingsStore::destroyInstance();
        ASSERT_EQ(journalModeOf(dbPath()), "wal");
    } else if (start == Start::RollbackJournalStore) {
        // A file of a version that kept its journal beside it (the table is the store's own).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = DELETE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
                               "kind INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; "
                               "INSERT INTO settings VALUES ('10COINS10', 1, 100)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        ASSERT_EQ(journalModeOf(dbPath()), "delete");
    }
    fill();

    testing::internal::CaptureStderr();
    SettingsStore* store = SettingsStore::getInstance();
    const int before = start == Start::NoStoreYet ? 0 : 100;
    EXPECT_EQ(balance(), before);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(store->isPersisting());  // the notice shows
    reward(1);                            // still full: kept in memory
    makeRoom();
    for (int i = 0; i < 5; ++i) reward(7);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->isPersisting()) << logged;
    EXPECT_EQ(testsupport::occurrences(logged, "NOT being saved"), 1) << logged;
    EXPECT_EQ(testsupport::occurrences(logged, "works again"), 1) << logged;
    EXPECT_EQ(logged.find("logic error"), std::string::npos) << logged;

    SettingsStore::destroyInstance();
    EXPECT_EQ(balance(), before + 1 + 35);
    EXPECT_TRUE(SettingsStore::getInstance()->isPersisting());
    SettingsStore::destroyInstance();
    EXPECT_EQ(journalModeOf(dbPath()), "wal");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FullDiskAtStartTest,
    ::testing::Values(Case{Start::WalStore, Disk::InjectedLimit}, Case{Start::RollbackJournalStore, Disk::InjectedLimit},
                      Case{Start::NoStoreYet, Disk::InjectedLimit}, Case{Start::WalStore, Disk::SmallFileSystem},
                      Case{Start::RollbackJournalStore, Disk::SmallFileSystem}),
    [](const ::testing::TestParamInfo<Case>& info) {
        const char* start = info.param.start == Start::WalStore              ? "WalStore"
                            : info.param.start == Start::RollbackJournalStore ? "RollbackJournalStore"
                                                                               : "NoStoreYet";
        return std::string(start) + (info.param.disk == Disk::SmallFileSystem ? "OnASmallFileSystem" : "WithALimit");
    });

class BusyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::destroyInstance();
        _dir = testsupport::makeFreshDataDir();
        SettingsStore::setDataDirectory(_dir);
        reward(777);
        SettingsStore::destroyInstance();
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
    }
    std::string _dir;
};

// A second copy of the game on the same folder: the first one's balance, read only, and the
// log line says what happened.
TEST_F(BusyStoreTest, ASecondCopyOfTheGameShowsTheBalanceItCannotSave) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        reward(23);  // in the first copy's log, not yet folded into the file
        char byte = SettingsStore::getInstance()->isPersisting() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(2);
        SettingsStore::destroyInstance();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    testing::internal::CaptureStderr();
    SettingsStore* second = SettingsStore::getInstance();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(balance(), 800);
    EXPECT_FALSE(second->isPersistent());
    EXPECT_FALSE(second->isPersisting());  // the notice shows
    EXPECT_NE(logged.find("in use by another running copy of the game (pid " + std::to_string(first) + ")"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("the progress it holds is shown"), std::string::npos) << logged;
    reward(5);  // kept in memory only
    EXPECT_EQ(balance(), 805);
    SettingsStore::destroyInstance();

    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    EXPECT_EQ(balance(), 800);  // the first copy's, untouched
    EXPECT_TRUE(SettingsStore::getInstance()->isPersistent());
}

// Another program holding the file locked (here the sqlite3 shell in an exclusive
// transaction) is named as such, not as a copy of the game.
TEST_F(BusyStoreTest, AStoreLockedByAnotherProgramIsNamedSo) {
    ASSERT_EQ(std::system("command -v sqlite3 >/dev/null 2>&1"), 0) << "sqlite3 is missing (./velmora installs it)";
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const std::string db = _dir + "/settings.db";
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execlp("sqlite3", "sqlite3", db.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    const std::string script = "PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE;\nSELECT 'held';\n";
    ASSERT_EQ(write(in[1], script.data(), script.size()), ssize_t(script.size()));
    std::string answer;
    char c = 0;
    while (answer.find("held") == std::string::npos && read(out[0], &c, 1) == 1) answer += c;
    ASSERT_NE(answer.find("held"), std::string::npos);

    testing::internal::CaptureStderr();
    SettingsStore* store = SettingsStore::getInstance();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(balance(), 777);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(logged.find("locked by another program (sqlite3, pid " + std::to_string(holder) + ")"),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("copy of the game"), std::string::npos) << logged;
    SettingsStore::destroyInstance();

    close(in[1]);  // the shell ends, its transaction with it
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(out[0]);
    EXPECT_TRUE(SettingsStore::getInstance()->isPersistent());
    EXPECT_EQ(balance(), 777);
}

}  // namespace
