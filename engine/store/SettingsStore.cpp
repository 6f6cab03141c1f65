#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

SettingsStore* s_instance = nullptr;
std::string s_dataDirectory;  // empty: the default location

const char* const kFileName = "settings.db";
const char* const kTable = "settings";
// Files SQLite keeps beside the database; they travel with it when it is moved aside,
// and a stale journal must never be replayed into a fresh file.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool pathExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// mkdir -p; the folders hold private data, so they are made for the user only.
bool makeDirectories(const std::string& directory) {
    if (directory.empty()) return false;
    std::string partial;
    size_t start = 0;
    while (start <= directory.size()) {
        size_t slash = directory.find('/', start);
        if (slash == std::string::npos) slash = directory.size();
        partial = directory.substr(0, slash);
        if (!partial.empty() && mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    struct stat st;
    return stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid())) {
        if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    }
    return ".";
}

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that may return rows and ignores them; returns the final result code.
int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    if (!s_instance) {
        s_instance = new SettingsStore(getDataDirectory() + "/" + kFileName);
        s_instance->open();
    }
    return s_instance;
}

void SettingsStore::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void SettingsStore::setDataDirectory(const std::string& directory) {
    s_dataDirectory = directory;
    while (s_dataDirectory.size() > 1 && s_dataDirectory.back() == '/') s_dataDirectory.pop_back();
}

std::string SettingsStore::getDataDirectory() {
    if (!s_dataDirectory.empty()) return s_dataDirectory;
    // Only an absolute $XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/velmora";
    return homeDirectory() + "/.local/share/velmora";
}

SettingsStore::SettingsStore(const std::string& path) : _path(path) {}

SettingsStore::~SettingsStore() {
    // Unflushed writes are dropped on purpose: only flush() makes a value durable.
    if (_db && !sqlite3_get_autocommit(_db)) execute(_db, "ROLLBACK");
    closeDatabase();
}

void SettingsStore::closeDatabase() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    _select = _upsert = _begin = _commit = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
}

bool SettingsStore::open() {
    std::string directory = _path.substr(0, _path.find_last_of('/'));
    std::string reason;
    OpenResult result = OpenResult::UNAVAILABLE;
    if (!makeDirectories(directory)) {
        reason = std::string("cannot create the folder ") + directory + ": " + std::strerror(errno);
    } else {
        result = openFile(&reason);
        if (result == OpenResult::NOT_A_STORE) {
            std::string found = reason;
            if (moveAside(&reason)) {
                log("settings: %s is not a readable settings store (%s); moved it to %s and starting from defaults",
                    _path.c_str(), found.c_str(), _movedAside.c_str());
                result = openFile(&reason);
                if (result == OpenResult::NOT_A_STORE) result = OpenResult::UNAVAILABLE;
            } else {
                // Never overwrite or delete what we could not move: the player may want it back.
                reason = found + "; it could not be moved aside: " + reason;
                result = OpenResult::UNAVAILABLE;
            }
        }
    }
    if (result == OpenResult::OK) {
        _persistent = true;
        return true;
    }
    log("settings: cannot keep settings in %s (%s); keeping them in memory for this session, nothing will be saved",
        _path.c_str(), reason.c_str());
    return openInMemory();
}

SettingsStore::OpenResult SettingsStore::openFile(std::string* reason) {
    closeDatabase();
    struct stat st;
    if (stat(_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *reason = S_ISDIR(st.st_mode) ? "a folder is in its place" : "not a regular file";
        return OpenResult::NOT_A_STORE;
    }
    // Look at the header before SQLite does: handed a foreign file, SQLite may still treat a
    // journal beside it as its own and rewrite it, and everything found here must stay as it was.
    if (std::FILE* file = std::fopen(_path.c_str(), "rb")) {
        static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
        char header[100];
        size_t got = std::fread(header, 1, sizeof header, file);
        std::fclose(file);
        if (got > 0 && (got < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0)) {
            *reason = got < sizeof header ? "too short to be a store" : "not a SQLite file";
            return OpenResult::NOT_A_STORE;
        }
    }

    // A file we may read but not write is opened read-only, to give the session its values.
    const bool readOnly = access(_path.c_str(), F_OK) == 0 && access(_path.c_str(), W_OK) != 0;
    int rc = sqlite3_open_v2(_path.c_str(), &_db,
                             readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* what) {
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            *reason = "the file is in use by another running copy of the game";
        else
            *reason = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        closeDatabase();
        return isCorruption(code) ? OpenResult::NOT_A_STORE : OpenResult::UNAVAILABLE;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 250);
    // The game is the file's only user: holding the lock for the whole session spares every
    // read its locking round trip, and a second copy of the game started on the same folder
    // finds the file busy and keeps its values in memory instead of interleaving its writes.
    if (!readOnly) {
        rc = execute(_db, "PRAGMA locking_mode = EXCLUSIVE");
        if (rc != SQLITE_OK) return fail(rc, "lock");
    }

    // A whole-file check catches truncation and damaged pages, not only a bad header;
    // the store is a few kilobytes, so this costs next to nothing at start-up.
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "check");
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        int stepRc = rc;
        sqlite3_finalize(check);
        if (stepRc != SQLITE_ROW) return fail(stepRc, "check");
        if (verdict != "ok") {
            *reason = "damaged: " + verdict;
            closeDatabase();
            return OpenResult::NOT_A_STORE;
        }
    }

    // Our shape: exactly the one table of typed values (other tables beside it are tolerated).
    std::vector<std::string> tables;
    {
        sqlite3_stmt* list = nullptr;
        rc = sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(list, 0);
            tables.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        }
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE) return fail(rc, "schema");
    }
    bool haveTable = false;
    for (const auto& name : tables) haveTable = haveTable || name == kTable;
    if (!haveTable && !tables.empty()) {
        *reason = "a SQLite file of another shape, without the settings table";
        closeDatabase();
        return OpenResult::NOT_A_STORE;
    }
    if (haveTable) {
        struct Column { const char* name; const char* type; int pk; };
        const Column expected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "INTEGER", 0}};
        sqlite3_stmt* info = nullptr;
        rc = sqlite3_prepare_v2(_db, "PRAGMA table_info(settings)", -1, &info, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        size_t count = 0;
        bool match = true;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(info, column);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            if (count < 3) {
                std::string type = text(2);
                for (auto& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                match = match && text(1) == expected[count].name && type == expected[count].type &&
                        (sqlite3_column_int(info, 5) != 0) == (expected[count].pk != 0);
            }
            ++count;
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc, "schema");
        if (!match || count != 3) {
            *reason = "its settings table has another shape";
            closeDatabase();
            return OpenResult::NOT_A_STORE;
        }
    }

    if (sqlite3_db_readonly(_db, "main") == 1) {
        // Readable but not writable: left open so the session can start from its values.
        *reason = "the file is read-only";
        return OpenResult::UNAVAILABLE;
    }
    // Write-ahead log: a commit is one append and one sync, and a process killed at any point
    // leaves every committed transaction readable at the next open.
    rc = execute(_db, "PRAGMA journal_mode = WAL");
    if (rc != SQLITE_OK) return fail(rc, "journal");
    rc = execute(_db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return fail(rc, "journal");
    if (!haveTable) {
        rc = execute(_db,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "value INTEGER NOT NULL) WITHOUT ROWID");
        if (rc != SQLITE_OK) return fail(rc, "create");
    }
    if (!prepareStatements()) return fail(sqlite3_errcode(_db), "prepare");
    return OpenResult::OK;
}

bool SettingsStore::openInMemory() {
    // A file that could be read but not written still gives the session its values.
    sqlite3* source = _db;
    _db = nullptr;
    closeDatabase();
    _persistent = false;
    bool ok = sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok && source) {
        if (sqlite3_backup* copy = sqlite3_backup_init(_db, "main", source, "main")) {
            sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
        }
        sqlite3_close_v2(source);
        source = nullptr;
    }
    if (source) sqlite3_close_v2(source);
    if (!ok ||
        execute(_db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "value INTEGER NOT NULL) WITHOUT ROWID") != SQLITE_OK ||
        !prepareStatements()) {
        // Out of memory: every read answers its default, every write is dropped.
        closeDatabase();
        return false;
    }
    return true;
}

bool SettingsStore::prepareStatements() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    return sqlite3_prepare_v3(_db, "SELECT kind, value FROM settings WHERE key = ?1", -1, flags, &_select,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                              flags, &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "BEGIN IMMEDIATE", -1, flags, &_begin, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "COMMIT", -1, flags, &_commit, nullptr) == SQLITE_OK;
}

bool SettingsStore::moveAside(std::string* reason) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = _path + ".corrupt-" + stamp;
    for (int n = 2; pathExists(aside); ++n) aside = _path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(_path.c_str(), aside.c_str()) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = _path + suffix;
        if (pathExists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str()) != 0) {
            // A journal left beside the fresh file would be replayed into it; refuse the file instead.
            *reason = companion + " could not be moved: " + std::strerror(errno);
            return false;
        }
    }
    _movedAside = aside;
    return true;
}

void SettingsStore::reportFailure(const char* what, int rc) {
    if (_failureReported) return;
    _failureReported = true;
    log("settings: %s in %s failed (%s); further failures are not reported", what, _path.c_str(),
        _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
}

bool SettingsStore::read(const char* key, int type, long long* out) {
    if (!_db || !key) return false;
    sqlite3_bind_text(_select, 1, key, -1, SQLITE_STATIC);
    int rc = sqlite3_step(_select);
    bool found = false;
    if (rc == SQLITE_ROW) {
        // A value of the other kind (or one edited into a non-integer) counts as absent.
        if (sqlite3_column_int(_select, 0) == type && sqlite3_column_type(_select, 1) == SQLITE_INTEGER) {
            *out = sqlite3_column_int64(_select, 1);
            found = true;
        }
    } else if (rc != SQLITE_DONE) {
        reportFailure("a read", rc);
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return found;
}

void SettingsStore::write(const char* key, int type, long long value) {
    if (!_db || !key) return;
    if (sqlite3_get_autocommit(_db)) {
        int rc = sqlite3_step(_begin);
        sqlite3_reset(_begin);
        if (rc != SQLITE_DONE) reportFailure("starting a transaction", rc);
    }
    sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 2, type);
    sqlite3_bind_int64(_upsert, 3, value);
    int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc != SQLITE_DONE) reportFailure("a write", rc);
    _inTransaction = !sqlite3_get_autocommit(_db);
}

void SettingsStore::flush() {
    if (!_db || sqlite3_get_autocommit(_db)) {
        _inTransaction = false;
        return;
    }
    int rc = sqlite3_step(_commit);
    sqlite3_reset(_commit);
    // A failed commit keeps the transaction open, so the next flush tries again.
    if (rc != SQLITE_DONE) reportFailure("a flush", rc);
    _inTransaction = !sqlite3_get_autocommit(_db);
}

int SettingsStore::getIntegerForKey(const char* key, int defaultValue) {
    long long value = 0;
    if (!read(key, KIND_INTEGER, &value) || value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

void SettingsStore::setIntegerForKey(const char* key, int value) { write(key, KIND_INTEGER, value); }

bool SettingsStore::getBoolForKey(const char* key, bool defaultValue) {
    long long value = 0;
    if (!read(key, KIND_BOOL, &value)) return defaultValue;
    return value != 0;
}

void SettingsStore::setBoolForKey(const char* key, bool value) { write(key, KIND_BOOL, value ? 1 : 0); }

}  // namespace engine
