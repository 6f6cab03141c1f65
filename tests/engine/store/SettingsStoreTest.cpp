// The settings store: typed values, transactions, durability after SIGKILL, and what happens
// to a file that is not a readable store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> corruptCopies(const fs::path& directory) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(needle) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_folder.made());
        _root = _folder.path();
        _dir = _root / "data";
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory(_dir.string());
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
    }
    SettingsStore* reopen() {
        SettingsStore::destroyInstance();
        return SettingsStore::getInstance();
    }
    fs::path dbPath() const { return _dir / "settings.db"; }

    // Runs `sql` on the settings file directly, as another program or version would, creating
    // the file when there is none. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void execOnFile(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << error;
    }

    // A real store with enough keys to span several pages, closed so the file stands alone.
    void makeLargeStore() {
        auto* store = SettingsStore::getInstance();
        for (int i = 0; i < 2000; ++i) store->setIntegerForKey(("CAR_" + std::to_string(i) + "_ENGINE").c_str(), i);
        store->flush();
        SettingsStore::destroyInstance();
    }

    testsupport::TempFolder _folder{"velmora-store"};
    fs::path _root, _dir;
};

TEST_F(SettingsStoreTest, FreshStoreAnswersDefaultsAndCreatesItsFolder) {
    auto* store = SettingsStore::getInstance();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getFilePath(), dbPath().string());
    EXPECT_TRUE(fs::is_regular_file(dbPath()));
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 0);
    EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("CAR_LOCKED_NR_2", true));
    EXPECT_FALSE(store->getBoolForKey("CAR_LOCKED_NR_2", false));
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopenAndUnflushedOnesAreDropped) {
    auto* store = SettingsStore::getInstance();
    const std::pair<const char*, int> integers[] = {
        {"10COINS10", 80500}, {"CAR_12_ENGINE", 10}, {"STAGE_0", 0}, {"MIN", INT_MIN}, {"MAX", INT_MAX}, {"", -7}};
    for (const auto& [key, value] : integers) store->setIntegerForKey(key, value);
    store->setBoolForKey("13435SHAREACTIVE", false);
    store->setBoolForKey("TERRAIN_LOCKED_NR_3", true);
    // Reads see earlier writes before any flush, including overwrites.
    store->setIntegerForKey("CAR_ID", 4);
    store->setIntegerForKey("CAR_ID", 5);
    EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 5);
    store->flush();
    store->flush();  // a flush with nothing pending is harmless

    store->setIntegerForKey("10COINS10", 1);  // never flushed
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 1);

    store = reopen();
    for (const auto& [key, value] : integers) EXPECT_EQ(store->getIntegerForKey(key, 99), value) << key;
    EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 5);
    EXPECT_FALSE(store->getBoolForKey("13435SHAREACTIVE", true));
    EXPECT_TRUE(store->getBoolForKey("TERRAIN_LOCKED_NR_3", false));
}

// What another connection finds in the file as the store has left it now, as a program started
// after a crash at this moment would: the store holds its file locked while open, so the file
// and its write-ahead log are copied aside and read there. Each key's committed value, or -1
// for a key with no row.
std::map<std::string, long long> committedValues(const fs::path& file, const std::vector<std::string>& keys) {
    const fs::path copy = file.parent_path().parent_path() / "snapshot" / file.filename();
    std::error_code ec;
    fs::remove_all(copy.parent_path(), ec);
    fs::create_directories(copy.parent_path());
    fs::copy_file(file, copy);
    fs::path log = file;
    log += "-wal";
    if (fs::exists(log)) {
        fs::path logCopy = copy;
        logCopy += "-wal";
        fs::copy_file(log, logCopy);
    }
    std::map<std::string, long long> found;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &query, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    for (const std::string& key : keys) {
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        found[key] = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    fs::remove_all(copy.parent_path(), ec);
    return found;
}

// A batch (a purchase: the price and the item) is one commit when the outermost batch ends:
// flushes inside it write nothing, and an exception that ends it early ends it like any other
// end, leaving later flushes to commit at once.
TEST_F(SettingsStoreTest, ABatchReachesTheFileInOneCommitWhenItEnds) {
    auto* store = SettingsStore::getInstance();
    const std::vector<std::string> keys = {"10COINS10", "CAR_LOCKED_NR_2", "CAR_2_ENGINE"};
    int commits = 0;
    SettingsStore::setCommitListener([&] { ++commits; });
    // Each case writes the three keys with values of its own and calls `unseen` wherever the
    // file must still hold what the case before it left.
    using Writes = std::function<void(int value, const std::function<void()>& unseen)>;
    const struct {
        const char* name;
        Writes writes;
    } cases[] = {
        {"one batch",
         [&](int v, const std::function<void()>& unseen) {
             SettingsStore::Batch purchase(store);
             store->setIntegerForKey("10COINS10", v);
             store->flush();
             unseen();
             store->setBoolForKey("CAR_LOCKED_NR_2", v % 2 == 1);
             store->setIntegerForKey("CAR_2_ENGINE", v);
             store->flush();
             unseen();
         }},
        {"a batch inside a batch",
         [&](int v, const std::function<void()>& unseen) {
             SettingsStore::Batch runEnd(store);
             store->setIntegerForKey("10COINS10", v);
             {
                 SettingsStore::Batch purchase(store);
                 store->setBoolForKey("CAR_LOCKED_NR_2", v % 2 == 1);
                 store->flush();
             }
             unseen();  // the inner batch's end is no commit
             store->setIntegerForKey("CAR_2_ENGINE", v);
             store->flush();
             unseen();
         }},
        {"an exception inside a batch",
         [&](int v, const std::function<void()>& unseen) {
             try {
                 SettingsStore::Batch purchase(store);
                 store->setIntegerForKey("10COINS10", v);
                 store->setBoolForKey("CAR_LOCKED_NR_2", v % 2 == 1);
                 store->flush();
                 store->setIntegerForKey("CAR_2_ENGINE", v);
                 unseen();
                 throw std::runtime_error("the purchase's handler failed");
             } catch (const std::runtime_error&) {
             }
         }},
    };
    std::map<std::string, long long> before = committedValues(dbPath(), keys);  // no rows yet
    int value = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value += 2;
        const int commitsBefore = commits;
        int checks = 0;
        c.writes(value, [&] {
            ++checks;
            EXPECT_EQ(committedValues(dbPath(), keys), before);
            EXPECT_EQ(commits, commitsBefore);
        });
        EXPECT_GT(checks, 0);
        const std::map<std::string, long long> expected = {
            {"10COINS10", value}, {"CAR_LOCKED_NR_2", value % 2}, {"CAR_2_ENGINE", value}};
        EXPECT_EQ(committedValues(dbPath(), keys), expected);
        EXPECT_EQ(commits, commitsBefore + 1) << "everything in one commit";
        // No batch is left open: a flush now commits at once.
        store->setIntegerForKey("10COINS10", value + 1);
        store->flush();
        EXPECT_EQ(committedValues(dbPath(), {"10COINS10"})["10COINS10"], value + 1);
        EXPECT_EQ(commits, commitsBefore + 2);
        store->setIntegerForKey("10COINS10", value);
        store->flush();
        before = expected;
    }
    SettingsStore::setCommitListener(nullptr);
}

TEST_F(SettingsStoreTest, AKeyOfTheOtherKindReadsAsItsDefault) {
    auto* store = SettingsStore::getInstance();
    store->setIntegerForKey("CAR_ID", 7);
    store->setBoolForKey("FLAG", true);
    EXPECT_FALSE(store->getBoolForKey("CAR_ID", false));
    EXPECT_EQ(store->getIntegerForKey("FLAG", 42), 42);
    // Writing the other kind replaces the value and its kind.
    store->setBoolForKey("CAR_ID", true);
    EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("CAR_ID", false));
}

TEST_F(SettingsStoreTest, KeysAreDataNeverSql) {
    auto* store = SettingsStore::getInstance();
    const char* hostile = "x'); DROP TABLE settings; --";
    store->setIntegerForKey(hostile, 3);
    store->setIntegerForKey("CAR_ID", 9);
    store->flush();
    store = reopen();
    EXPECT_EQ(store->getIntegerForKey(hostile, 0), 3);
    EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 9);
    EXPECT_EQ(store->getIntegerForKey("x", 0), 0);
}

TEST_F(SettingsStoreTest, DataDirectoryFollowsXdgDataHomeThenHome) {
    SettingsStore::setDataDirectory("");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("HOME", (_root / "home").c_str(), 1);

    struct Case { const char* xdg; std::string expected; };
    const std::string xdg = (_root / "xdg").string();
    const Case cases[] = {
        {xdg.c_str(), xdg + "/velmora"},
        {"relative/ignored", (_root / "home" / ".local/share/velmora").string()},
        {"", (_root / "home" / ".local/share/velmora").string()},
        {nullptr, (_root / "home" / ".local/share/velmora").string()},
    };
    for (const auto& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(SettingsStore::getDataDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The default folder, nested several levels deep, is made on first use.
    auto* store = SettingsStore::getInstance();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(fs::is_regular_file(_root / "home" / ".local/share/velmora/settings.db"));
    SettingsStore::destroyInstance();

    SettingsStore::setDataDirectory("/some/where/");
    EXPECT_EQ(SettingsStore::getDataDirectory(), "/some/where");

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

// Each kind of unreadable file is moved aside untouched, with one log line, and the game goes
// on from defaults in a fresh file that persists again.
TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideAndTheStoreStartsFresh) {
    enum Damage { TRUNCATED, RANDOM_BYTES, RANDOM_WITH_JOURNAL, FOLDER, FOREIGN_SQLITE, WRONG_TABLE_SHAPE };
    const std::pair<Damage, const char*> cases[] = {
        {TRUNCATED, "truncated"},           {RANDOM_BYTES, "random bytes"},
        {RANDOM_WITH_JOURNAL, "random bytes with a journal beside"},
        {FOLDER, "a folder in its place"},  {FOREIGN_SQLITE, "another program's SQLite file"},
        {WRONG_TABLE_SHAPE, "a settings table of another shape"},
    };
    for (const auto& [damage, label] : cases) {
        SCOPED_TRACE(label);
        SettingsStore::destroyInstance();
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        std::mt19937 rng(1234);
        std::string bytes(8192, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());

        switch (damage) {
        case TRUNCATED: {
            makeLargeStore();
            std::string whole = testsupport::fileBytes(dbPath());
            ASSERT_GT(whole.size(), 8192u);
            writeFile(dbPath(), whole.substr(0, whole.size() / 2));
            break;
        }
        case RANDOM_BYTES: writeFile(dbPath(), bytes); break;
        case RANDOM_WITH_JOURNAL:
            writeFile(dbPath(), bytes);
            writeFile(_dir / "settings.db-journal", bytes.substr(0, 1000));
            break;
        case FOLDER:
            fs::create_directories(dbPath() / "inside");
            writeFile(dbPath() / "inside" / "note.txt", "keep me");
            break;
        case FOREIGN_SQLITE:
        case WRONG_TABLE_SHAPE:
            ASSERT_NO_FATAL_FAILURE(execOnFile(damage == FOREIGN_SQLITE ? "CREATE TABLE scores(name TEXT, points REAL)"
                                                                        : "CREATE TABLE settings(key TEXT, value TEXT)"));
            break;
        }
        const bool isFolder = fs::is_directory(dbPath());
        const std::string before = isFolder ? "" : testsupport::fileBytes(dbPath());

        testing::internal::CaptureStderr();
        auto* store = SettingsStore::getInstance();
        std::string logged = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(countLines(logged, "settings"), 1) << logged;
        auto copies = corruptCopies(_dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(store->getMovedAsidePath(), copies[0].string());
        EXPECT_NE(logged.find(copies[0].string()), std::string::npos) << logged;
        if (isFolder) {
            EXPECT_EQ(testsupport::fileBytes(copies[0] / "inside" / "note.txt"), "keep me");
        } else {
            EXPECT_EQ(testsupport::fileBytes(copies[0]), before);  // moved, not rewritten
        }
        if (damage == RANDOM_WITH_JOURNAL) {
            EXPECT_FALSE(fs::exists(_dir / "settings.db-journal"));
            EXPECT_EQ(testsupport::fileBytes(copies[0].string() + "-journal"), bytes.substr(0, 1000));
        }

        EXPECT_EQ(store->getIntegerForKey("CAR_0_ENGINE", 1), 1);
        EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 0);
        store->setIntegerForKey("10COINS10", 250);
        store->flush();
        testing::internal::CaptureStderr();
        store = reopen();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 250);
        EXPECT_EQ(corruptCopies(_dir).size(), 1u);
    }
}

// A store written by a newer or slightly different version: as long as its settings table
// has the three columns and they hold integers, it is used as it is, never moved aside.
TEST_F(SettingsStoreTest, SettingsTablesOfOtherVersionsAreReadAndWritten) {
    const char* const shapes[] = {
        "CREATE TABLE settings (key TEXT PRIMARY KEY, kind INT, value INT)",
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL, "
        "changed INTEGER DEFAULT 0, note TEXT)",
        "CREATE TABLE settings (value BIGINT, note TEXT, Kind int, KEY varchar(64) UNIQUE)",
        "CREATE TABLE settings (key, kind, value)",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        SettingsStore::destroyInstance();
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        ASSERT_NO_FATAL_FAILURE(execOnFile(shape));
        ASSERT_NO_FATAL_FAILURE(execOnFile("INSERT INTO settings (key, kind, value) VALUES ('10COINS10', 1, 80500), "
                                           "('CAR_LOCKED_NR_2', 2, 0), ('CAR_ID', 1, 7)"));

        testing::internal::CaptureStderr();
        auto* store = SettingsStore::getInstance();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(corruptCopies(_dir).empty());
        EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 80500);
        EXPECT_FALSE(store->getBoolForKey("CAR_LOCKED_NR_2", true));
        store->setIntegerForKey("10COINS10", 80600);  // an existing key
        store->setIntegerForKey("STAGE_1", 33);       // a new one
        store->flush();
        EXPECT_TRUE(store->isPersisting());

        store = reopen();
        EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 80600);
        EXPECT_EQ(store->getIntegerForKey("STAGE_1", 0), 33);
        EXPECT_EQ(store->getIntegerForKey("CAR_ID", 1), 7);
        SettingsStore::destroyInstance();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM settings WHERE key = '10COINS10'", -1, &count, nullptr);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "a key is updated, never added twice";
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
}

// A table of another version that refuses the rows this version writes (a column it must
// fill) is read, never moved aside, and the session keeps its changes in memory.
TEST_F(SettingsStoreTest, ASettingsTableThatRefusesOurRowsIsReadAndTheSessionRunsInMemory) {
    SettingsStore::destroyInstance();
    fs::create_directories(_dir);
    ASSERT_NO_FATAL_FAILURE(
        execOnFile("CREATE TABLE settings (key TEXT PRIMARY KEY, kind INT, value INT, owner TEXT NOT NULL);"
                   "INSERT INTO settings VALUES ('10COINS10', 1, 4321, 'someone')"));

    testing::internal::CaptureStderr();
    auto* store = SettingsStore::getInstance();
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(countLines(logged, "in memory"), 1) << logged;
    EXPECT_TRUE(corruptCopies(_dir).empty());
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 4321);
    store->setIntegerForKey("10COINS10", 4400);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 4400);
    EXPECT_EQ(reopen()->getIntegerForKey("10COINS10", 0), 4321) << "the file is left as it was";
}

// A value the game cannot read (edited by hand, written by another version) reads as the
// default, and the row is written to the log, escaped, before the next write replaces it.
TEST_F(SettingsStoreTest, UnreadableValuesReadAsDefaultsAndAreLoggedBeforeTheyAreReplaced) {
    struct Case { const char* row; const char* logged; };
    const Case cases[] = {
        {"(1, '12 coins\x1b[2J')", "'12 coins\\x1b[2J' (text)"},
        {"(1, 12.5)", "12.5 (a fraction)"},
        {"(1, 1099511627776)", "1099511627776"},
        {"(2, 1)", "kind 2"},
        {"(7, 300)", "kind 7"},
        {"(1, x'00ff')", "'\\x00\\xff' (bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SettingsStore::destroyInstance();
        fs::remove_all(_dir);
        SettingsStore::getInstance();
        SettingsStore::destroyInstance();
        ASSERT_NO_FATAL_FAILURE(
            execOnFile(std::string("INSERT INTO settings (key, kind, value) VALUES ('10COINS10', ") + (c.row + 1)));

        testing::internal::CaptureStderr();
        auto* store = SettingsStore::getInstance();
        EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reading alone changes nothing";
        testing::internal::CaptureStderr();
        store->setIntegerForKey("10COINS10", 7);
        store->flush();
        store->setIntegerForKey("10COINS10", 14);  // only the file's row is logged, once
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(logged, "settings"), 1) << logged;
        EXPECT_NE(logged.find("10COINS10"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(logged.find('\x1b'), std::string::npos) << "raw control bytes reached the log";
        EXPECT_EQ(reopen()->getIntegerForKey("10COINS10", 0), 7);
    }
}

TEST_F(SettingsStoreTest, WithNoWritableFolderItKeepsValuesInMemory) {
    // A regular file where the folder should be: no fresh file can be made (even as root).
    writeFile(_root / "blocker", "not a folder");
    SettingsStore::setDataDirectory((_root / "blocker" / "velmora").string());

    testing::internal::CaptureStderr();
    auto* store = SettingsStore::getInstance();
    std::string logged = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(countLines(logged, "in memory"), 1) << logged;
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 0);
    store->setIntegerForKey("10COINS10", 40);
    store->setBoolForKey("13435SHAREACTIVE", false);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 40);
    EXPECT_FALSE(store->getBoolForKey("13435SHAREACTIVE", true));
    EXPECT_EQ(testsupport::fileBytes(_root / "blocker"), "not a folder");
}

// A read-only store file: SettingsStoreStorageTest's OtherUserFilesTest, which runs as root too.

// A second copy of the game on the same folder must neither take the busy file for a broken
// one (moving the first copy's progress aside) nor write into it behind the first one's back.
TEST_F(SettingsStoreTest, AFileHeldByAnotherProcessIsLeftAloneAndTheSessionRunsInMemory) {
    SettingsStore::destroyInstance();
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = SettingsStore::getInstance();
        store->setIntegerForKey("10COINS10", 777);
        store->flush();
        char byte = store->isPersistent() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        if (read(done[0], &byte, 1) != 1) _exit(3);
        SettingsStore::destroyInstance();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    testing::internal::CaptureStderr();
    auto* store = SettingsStore::getInstance();
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(countLines(logged, "in memory"), 1) << logged;
    EXPECT_NE(logged.find("another running copy"), std::string::npos) << logged;
    EXPECT_TRUE(corruptCopies(_dir).empty());
    store->setIntegerForKey("10COINS10", 5);
    store->flush();
    SettingsStore::destroyInstance();

    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
    store = SettingsStore::getInstance();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getIntegerForKey("10COINS10", 0), 777);
}

// A child writes and flushes in a loop, reporting each flushed value through a pipe; it is
// killed with SIGKILL at a few random moments. Every value it reported must be in the store.
TEST_F(SettingsStoreTest, FlushedValuesSurviveSigkillAtAnyMoment) {
    SettingsStore::destroyInstance();  // the child opens its own connection
    // A new seed each run, written out so a failing run can be replayed with VELMORA_TEST_SEED.
    const char* given = std::getenv("VELMORA_TEST_SEED");
    const unsigned seed = given && *given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("kill moments seeded with VELMORA_TEST_SEED=%u\n", seed);
    SCOPED_TRACE(testing::Message() << "VELMORA_TEST_SEED=" << seed);
    std::mt19937 rng(seed);
    int next = 1;
    std::vector<int> reported;
    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto* store = SettingsStore::getInstance();
            for (int i = next; i < next + 100000; ++i) {
                store->setIntegerForKey(("K" + std::to_string(i)).c_str(), i);
                store->setIntegerForKey("LAST", i);
                store->setBoolForKey("ODD", i % 2 == 1);
                store->flush();
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
                // Unflushed noise in between, so the kill may land inside an open transaction.
                store->setIntegerForKey("LAST", -1);
            }
            _exit(0);
        }
        close(fds[1]);
        const int killAfter = std::uniform_int_distribution<int>(1, 300)(rng);
        int value = 0;
        for (int n = 0; n < killAfter && read(fds[0], &value, sizeof value) == sizeof value; ++n) {
            reported.push_back(value);
            next = value + 1;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written just before the kill still count.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            reported.push_back(value);
            next = value + 1;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        testing::internal::CaptureStderr();
        auto* store = SettingsStore::getInstance();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(corruptCopies(_dir).empty());
        for (int v : reported) ASSERT_EQ(store->getIntegerForKey(("K" + std::to_string(v)).c_str(), 0), v);
        ASSERT_FALSE(reported.empty());
        int last = store->getIntegerForKey("LAST", 0);
        EXPECT_GE(last, reported.back());
        EXPECT_EQ(store->getBoolForKey("ODD", false), last % 2 == 1);
        // The child may have flushed one more value than it managed to report.
        next = std::max(next, last + 1);
        SettingsStore::destroyInstance();
    }
}

}  // namespace
