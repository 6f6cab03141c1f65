// The settings store when the storage under it misbehaves while the game runs: a disk that
// fills up, a log file or a folder the game may not write. Nothing the player earned may be
// lost: every value stays readable for the session, and reaches the file once it can.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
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
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/store/SettingsStore.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

static_assert(!std::is_copy_constructible_v<SettingsStore> && !std::is_copy_assignable_v<SettingsStore>,
              "a copied store would close its database twice");

// Adds one coin credit the way Account::addCoins does it: read, write, flush.
void credit(int coins) {
    auto* store = SettingsStore::getInstance();
    store->setIntegerForKey("10COINS10", store->getIntegerForKey("10COINS10", 0) + coins);
    store->flush();
}

// A small disk: a 256 KB file system of its own (tmpfs), with a filler file to take its free
// space away and give it back; or, where no file system can be mounted (not root, no
// privilege), the same limit put on the store's files by a file layer under SQLite.
using testsupport::Disk;

class SmallDiskTest : public ::testing::TestWithParam<Disk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(_folder.made());
        _root = _folder.path();
        const std::string why = _disk.start(_root.string(), GetParam());
        if (!why.empty()) GTEST_SKIP() << "cannot mount a small file system here (" << why << "); the injected limit stands in";
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory((_root / "data").string());
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
        _disk.end();
    }
    // Takes the free space away but for `leaveFree` bytes.
    void fill(off_t leaveFree) { _disk.fill(leaveFree); }
    void makeRoom() { _disk.makeRoom(); }

    testsupport::TempFolder _folder{"velmora-storage"};
    fs::path _root;
    testsupport::SmallDisk _disk;
};

INSTANTIATE_TEST_SUITE_P(Disks, SmallDiskTest, ::testing::Values(Disk::SmallFileSystem, Disk::InjectedLimit),
                         [](const ::testing::TestParamInfo<Disk>& info) {
                             return info.param == Disk::SmallFileSystem ? "SmallFileSystem" : "InjectedLimit";
                         });

// The disk-full session a player had: 30 video rewards of 7 coins with 52 KB left.
TEST_P(SmallDiskTest, ThirtyRewardsWithLittleSpaceLeftAreAllStored) {
    SettingsStore::getInstance();
    fill(52 * 1024);
    for (int i = 1; i <= 30; ++i) {
        credit(7);
        ASSERT_EQ(SettingsStore::getInstance()->getIntegerForKey("10COINS10", 0), 7 * i) << "reward " << i;
    }
    SettingsStore::destroyInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("10COINS10", 0), 210);
}

// With no space at all, commits fail: the session keeps every value, says so once, and the
// first save after space came back writes all of them.
TEST_P(SmallDiskTest, ValuesWrittenWhileTheDiskIsFullAreSavedOnceThereIsSpace) {
    auto* store = SettingsStore::getInstance();
    credit(100);
    ASSERT_TRUE(store->isPersisting());
    fill(0);

    testing::internal::CaptureStderr();
    // Enough new keys that the commit needs room the file and its log do not have.
    for (int i = 0; i < 2000; ++i) store->setIntegerForKey(("CAR_" + std::to_string(i) + "_ENGINE").c_str(), i % 10);
    store->setBoolForKey("CAR_LOCKED_NR_12", false);
    for (int i = 0; i < 20; ++i) credit(5);
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(store->isPersisting());
    EXPECT_EQ(testsupport::occurrences(logged, "NOT being saved"), 1) << logged;
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 200);
    EXPECT_EQ(store->getIntegerForKey("CAR_299_ENGINE", 1), 9);
    EXPECT_FALSE(store->getBoolForKey("CAR_LOCKED_NR_12", true));

    makeRoom();
    testing::internal::CaptureStderr();
    credit(10);
    logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->isPersisting());
    EXPECT_EQ(testsupport::occurrences(logged, "works again"), 1) << logged;

    store = nullptr;
    SettingsStore::destroyInstance();
    auto* reopened = SettingsStore::getInstance();
    EXPECT_EQ(reopened->getIntegerForKey("10COINS10", 0), 210);
    EXPECT_EQ(reopened->getIntegerForKey("CAR_299_ENGINE", 1), 9);
    EXPECT_EQ(reopened->getIntegerForKey("CAR_7_ENGINE", 1), 7);
    EXPECT_FALSE(reopened->getBoolForKey("CAR_LOCKED_NR_12", true));
}

// Space that comes back only after the last save of the session: closing the store tries once
// more, so the game's exit keeps the rewards.
TEST_P(SmallDiskTest, ClosingAfterAFailedSaveTriesOnceMore) {
    SettingsStore::getInstance();
    credit(1);
    fill(0);
    auto* store = SettingsStore::getInstance();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2000; ++i) store->setIntegerForKey(("STAGE_" + std::to_string(i) + "_TEST").c_str(), i);
    credit(41);
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(store->isPersisting());
    makeRoom();
    SettingsStore::destroyInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("10COINS10", 0), 42);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("STAGE_299_TEST", 0), 299);
}

// The log is folded back at every commit, so it never grows to megabytes beside a small store.
TEST(SettingsStoreLogTest, TheWriteAheadLogStaysSmallOverManyCommits) {
    testsupport::TempFolder folder("velmora-storage");
    ASSERT_TRUE(folder.made());
    const fs::path root = folder.path();
    SettingsStore::destroyInstance();
    SettingsStore::setDataDirectory(root.string());
    for (int i = 0; i < 150; ++i) credit(1);
    std::error_code ec;
    auto walSize = fs::file_size(root / "settings.db-wal", ec);
    EXPECT_FALSE(ec);
    EXPECT_LE(walSize, 64u * 1024) << "the log holds more than a commit or two";
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("10COINS10", 0), 150);
    SettingsStore::destroyInstance();
    SettingsStore::setDataDirectory("");
}

// Files of another user: as root the store is opened by a child that became "nobody"
// (root itself writes through any permission); otherwise permissions alone do it.
class OtherUserFilesTest : public ::testing::Test {
protected:
    struct Outcome {
        bool persistent = true;
        int coins = -1;
        int best = -1;
        std::string log;
    };

    void SetUp() override {
        ASSERT_TRUE(_folder.made());
        _root = _folder.path();
        _dir = _root / "data";
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory(_dir.string());
        // A player's store: 1030 coins and a best distance.
        auto* store = SettingsStore::getInstance();
        store->setIntegerForKey("10COINS10", 1030);
        store->setIntegerForKey("STAGE_0", 412);
        store->flush();
        SettingsStore::destroyInstance();
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
        std::error_code ignored;
        fs::permissions(_dir, fs::perms::owner_all, ignored);
    }

    // Leaves a write-ahead log behind, as a session killed before it closed the store does.
    void leaveLogBehind() {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* store = SettingsStore::getInstance();
            store->setIntegerForKey("10COINS10", 1030);
            store->flush();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(fs::exists(_dir / "settings.db-wal"));
    }

    // Opens the store as the other user (or with the current one when not root), earns 50
    // coins and a better distance, saves, closes and opens it again; reports what it saw.
    Outcome playAsOtherUser(const std::function<void()>& lockDown) {
        const bool root = geteuid() == 0;
        const passwd* nobody = getpwnam("nobody");
        uid_t uid = nobody ? nobody->pw_uid : 65534;
        gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (root) {
            fs::permissions(_root, fs::perms::owner_all | fs::perms::others_exec);
            chown(_dir.c_str(), uid, gid);
            chown((_dir / "settings.db").c_str(), uid, gid);
        }
        lockDown();
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            if (root && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(2);
            int err = dup(2);
            int capture[2];
            if (pipe(capture) != 0) _exit(3);
            dup2(capture[1], 2);
            auto* store = SettingsStore::getInstance();
            char line[256];
            std::snprintf(line, sizeof line, "%d %d %d\n", store->isPersistent() ? 1 : 0,
                          store->getIntegerForKey("10COINS10", -1), store->getIntegerForKey("STAGE_0", -1));
            store->setIntegerForKey("10COINS10", store->getIntegerForKey("10COINS10", 0) + 50);
            store->setIntegerForKey("STAGE_0", 500);
            store->flush();
            const bool seesItsWrites = store->getIntegerForKey("STAGE_0", 0) == 500;
            SettingsStore::destroyInstance();
            fflush(stderr);
            dup2(err, 2);
            close(capture[1]);
            std::string out = std::string(line) + (seesItsWrites ? "1\n" : "0\n");
            char buffer[4096];
            ssize_t got = read(capture[0], buffer, sizeof buffer);
            if (got > 0) out.append(buffer, size_t(got));
            if (write(fds[1], out.data(), out.size()) != ssize_t(out.size())) _exit(4);
            _exit(0);
        }
        close(fds[1]);
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(got));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        Outcome o;
        int persistent = 1, seen = 0;
        if (std::sscanf(text.c_str(), "%d %d %d\n%d", &persistent, &o.coins, &o.best, &seen) == 4) {
            o.persistent = persistent != 0;
            EXPECT_EQ(seen, 1) << "the session must see what it wrote";
        }
        size_t secondLine = text.find('\n', text.find('\n') + 1);
        o.log = secondLine == std::string::npos ? "" : text.substr(secondLine + 1);
        return o;
    }

    testsupport::TempFolder _folder{"velmora-storage"};
    fs::path _root, _dir;
};

TEST_F(OtherUserFilesTest, ALogFileOfAnotherUserMakesTheSessionReadOnlyWithItsValues) {
    leaveLogBehind();
    Outcome o = playAsOtherUser([&] {
        // The log stays root's (or loses its write permission).
        fs::permissions(_dir / "settings.db-wal", fs::perms::owner_read | fs::perms::group_read |
                                                      fs::perms::others_read);
    });
    EXPECT_FALSE(o.persistent);
    EXPECT_EQ(o.coins, 1030);
    EXPECT_EQ(o.best, 412);
    EXPECT_EQ(testsupport::occurrences(o.log, "in memory"), 1) << o.log;
    EXPECT_NE(o.log.find("settings.db-wal"), std::string::npos) << o.log;
}

TEST_F(OtherUserFilesTest, AReadOnlyFolderKeepsTheValuesOfItsWritableFile) {
    Outcome o = playAsOtherUser([&] { fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec); });
    EXPECT_FALSE(o.persistent);
    EXPECT_EQ(o.coins, 1030);
    EXPECT_EQ(o.best, 412);
    EXPECT_EQ(testsupport::occurrences(o.log, "in memory"), 1) << o.log;
}

// The session starts from the file's values, sees its own writes, and leaves the file as it
// was: once it may be written again the store opens with the values it had.
TEST_F(OtherUserFilesTest, AReadOnlyFileKeepsItsValuesAndIsLeftAsItWas) {
    const std::string bytes = testsupport::fileBytes(_dir / "settings.db");
    Outcome o = playAsOtherUser([&] { fs::permissions(_dir / "settings.db", fs::perms::owner_read); });
    EXPECT_FALSE(o.persistent);
    EXPECT_EQ(o.coins, 1030);
    EXPECT_EQ(o.best, 412);
    EXPECT_EQ(testsupport::occurrences(o.log, "in memory"), 1) << o.log;
    EXPECT_EQ(testsupport::fileBytes(_dir / "settings.db"), bytes);
    fs::permissions(_dir / "settings.db", fs::perms::owner_read | fs::perms::owner_write);
    auto* store = SettingsStore::getInstance();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 1030);
    EXPECT_EQ(store->getIntegerForKey("STAGE_0", 0), 412);
}

}  // namespace
