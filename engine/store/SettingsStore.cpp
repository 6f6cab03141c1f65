#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"

namespace engine {

namespace {

void notifyPersisting(bool persisting);  // below, with the listeners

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

// Opens `name` with SQLite's `flags` into *db, set up for a store of a few pages whose rows
// are all held in memory: the page cache allocates pages one at a time as they are read (a
// store of a few pages never has more), instead of 20 at once (87 KB) for each cache, and a
// connection has no lookaside buffers (for statements the store runs a few times a session).
// The page-cache setting is for the whole process and only takes before SQLite starts; if
// something started it already, SQLite keeps its defaults. A failed open may still leave a
// connection in *db (for its error message), which the caller closes.
int openConnection(const std::string& name, int flags, sqlite3** db) {
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    static_cast<void>(configured);
    const int rc = sqlite3_open_v2(name.c_str(), db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(*db, 1);
        sqlite3_db_config(*db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
    }
    return rc;
}

// Text for a log line: printable ASCII as it is, everything else (and quotes, backslashes)
// as escapes, cut after a few hundred bytes, so a hostile file cannot write to the terminal.
std::string escaped(const std::string& text) { return printableBytes(text, 200, '\''); }

// One column of a row, described for a log line.
std::string describeColumn(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
        char number[64];
        std::snprintf(number, sizeof number, "%.17g (a fraction)", sqlite3_column_double(row, column));
        return number;
    }
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return "'" + escaped(std::string(text ? text : "", sqlite3_column_bytes(row, column))) + "' (text)";
    }
    case SQLITE_BLOB: {
        const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
        std::string raw(reinterpret_cast<const char*>(bytes), bytes ? sqlite3_column_bytes(row, column) : 0);
        return "'" + escaped(raw) + "' (bytes)";
    }
    default: return "NULL";
    }
}

// SQLite's rule for the affinity of a declared column type: only an integer, numeric or
// untyped column gives back an integer as it was stored.
bool keepsIntegers(std::string type) {
    for (auto& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* word) { return type.find(word) != std::string::npos; };
    if (has("INT")) return true;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return false;
    if (has("BLOB") || type.empty()) return true;
    return !(has("REAL") || has("FLOA") || has("DOUB"));
}

// A file name as a SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Results of a write that may succeed later: the disk full, an I/O error, a file that could not
// be made, a lock held for a moment.
bool mayHeal(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

std::string readLink(const std::string& path) {
    char buffer[4096];
    ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// Who holds the lock that keeps the file busy, as a log line names it: another copy of the
// game (the same program), or another program by its name. Called with no connection of ours
// open on the file (closing a descriptor drops the process's locks on it).
std::string lockHolder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool found = fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_pid > 0;
    if (fd >= 0) ::close(fd);
    if (!found) return "it is busy: another program holds it locked";
    const std::string proc = "/proc/" + std::to_string(lock.l_pid);
    std::string name;
    if (std::FILE* comm = std::fopen((proc + "/comm").c_str(), "r")) {
        char text[64] = {0};
        if (std::fgets(text, sizeof text, comm)) name = text;
        std::fclose(comm);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    }
    const std::string exe = readLink(proc + "/exe");
    const std::string pid = "pid " + std::to_string(lock.l_pid);
    if ((!exe.empty() && exe == readLink("/proc/self/exe")) || name == "velmora")
        return "the file is in use by another running copy of the game (" + pid + ")";
    return "it is locked by another program (" + (name.empty() ? pid : printableBytes(name, 60) + ", " + pid) + ")";
}

const char* const kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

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
    // Unflushed writes are dropped on purpose: only flush() makes a value durable. After a
    // failed commit, though, the pending values are what the player earned: try once more.
    if (_commitFailing) commit();
    closeDatabase();
}

void SettingsStore::closeDatabase() {
    sqlite3_finalize(_update);
    sqlite3_finalize(_insert);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    _update = _insert = _begin = _commit = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SettingsStore::open() {
    std::string directory = folderOf(_path);
    std::string reason;
    OpenResult result = OpenResult::UNAVAILABLE;
    // The folders hold private data, so they are made for the user only.
    if (!makeFolders(directory, 0700)) {
        reason = std::string("cannot create the folder ") + printableBytes(directory, 1024) + ": " + std::strerror(errno);
    } else {
        result = openFile(&reason);
        if (result == OpenResult::NOT_A_STORE) {
            std::string found = reason;
            if (moveAside(&reason)) {
                log("settings: %s is not a readable settings store (%s); moved it to %s and starting from defaults",
                    shownPath().c_str(), found.c_str(), printableBytes(_movedAside, 1024).c_str());
                result = openFile(&reason);
                if (result == OpenResult::NOT_A_STORE) result = OpenResult::UNAVAILABLE;
            } else {
                // Never overwrite or delete what we could not move: the player may want it back.
                reason = found + "; it could not be moved aside: " + reason;
                result = OpenResult::UNAVAILABLE;
            }
        }
    }
    if (result == OpenResult::OK) _persistent = true;
    else keepInMemory(reason);
    notifyPersisting(isPersisting());
}

void SettingsStore::keepInMemory(const std::string& reason) {
    closeDatabase();
    _persistent = false;
    log("settings: cannot keep settings in %s (%s); keeping them in memory for this session, nothing will be saved",
        shownPath().c_str(), reason.c_str());
}

SettingsStore::OpenResult SettingsStore::openFile(std::string* reason) {
    closeDatabase();
    _values.clear();
    struct stat st;
    const bool exists = stat(_path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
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

    // Whatever the game may read but not write is opened read-only, to give the session its
    // values: a read-only file, a write-ahead log left by another user (every commit would
    // fail), a folder where the log cannot be made.
    const std::string wal = _path + "-wal";
    if (exists && access(_path.c_str(), W_OK) != 0) {
        *reason = "the file is read-only";
        return openReadOnly(reason);
    }
    if (access(wal.c_str(), F_OK) == 0 && access(wal.c_str(), W_OK) != 0) {
        *reason = "its write-ahead log " + wal + " is not writable (left by another user?)";
        return openReadOnly(reason);
    }
    if (access(folderOf(_path).c_str(), W_OK) != 0) {
        *reason = "its folder is read-only";
        return exists ? openReadOnly(reason) : OpenResult::UNAVAILABLE;
    }

    int rc = openConnection(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &_db);
    if (rc != SQLITE_OK) {
        *reason = std::string("open: ") + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        closeDatabase();
        return OpenResult::UNAVAILABLE;
    }
    sqlite3_busy_timeout(_db, 250);
    // The game is the file's only user: holding the lock for the whole session is what lets
    // the store answer reads from memory, and a second copy of the game started on the same
    // folder finds the file busy and keeps its values in memory instead of interleaving writes.
    rc = execute(_db, "PRAGMA locking_mode = EXCLUSIVE");
    if (rc != SQLITE_OK) {
        *reason = std::string("lock: ") + sqlite3_errmsg(_db);
        closeDatabase();
        return OpenResult::UNAVAILABLE;
    }
    return checkAndLoad(true, reason);
}

SettingsStore::OpenResult SettingsStore::openReadOnly(std::string* reason) {
    const std::string why = *reason;
    closeDatabase();
    int rc = openConnection(_path, SQLITE_OPEN_READONLY, &_db);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(_db, 250);
        // No shared-memory index: the log (if any) is read through private memory.
        execute(_db, "PRAGMA locking_mode = EXCLUSIVE");
        OpenResult result = checkAndLoad(false, reason);
        if (result != OpenResult::UNAVAILABLE || !_values.empty()) return result;
    }
    closeDatabase();
    // A store in write-ahead-log mode whose log cannot be opened here (a read-only folder with
    // no log in it): with no log beside it, the file alone holds every commit.
    rc = openConnection(uriPath(_path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &_db);
    if (rc != SQLITE_OK) {
        *reason = why + "; reading it: " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        closeDatabase();
        return OpenResult::UNAVAILABLE;
    }
    OpenResult result = checkAndLoad(false, reason);
    if (result == OpenResult::UNAVAILABLE && reason->find(why) == std::string::npos) *reason = why + "; " + *reason;
    return result;
}

// Checks the open file, reads every row into memory and, when the file may be written, makes
// it ready for commits. Returns UNAVAILABLE (with the values read so far kept) for a file that
// is readable but not writable.
SettingsStore::OpenResult SettingsStore::checkAndLoad(bool writable, std::string* reason) {
    const std::string readOnlyReason = *reason;
    auto fail = [&](int code, const char* what) {
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            closeDatabase();
            *reason = lockHolder(_path);
            // Its values are still worth showing: the balance is the player's, not a 0.
            return readBusyFile(reason);
        }
        *reason = (writable ? "" : readOnlyReason + "; ") + what + ": " +
                  (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        closeDatabase();
        return isCorruption(code) ? OpenResult::NOT_A_STORE : OpenResult::UNAVAILABLE;
    };

    // A whole-file check catches truncation and damaged pages, not only a bad header;
    // the store is a few kilobytes, so this costs next to nothing at start-up.
    {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "check");
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail(rc, "check");
        if (verdict != "ok") {
            *reason = "damaged: " + verdict;
            closeDatabase();
            return OpenResult::NOT_A_STORE;
        }
    }

    // Our shape: a table named settings with the columns key, kind and value, the last two
    // able to hold integers. Other tables beside it, other columns in it and other spellings
    // of the types (a newer or older version of the game) are tolerated.
    bool haveTable = false;
    bool otherTables = false;
    {
        sqlite3_stmt* list = nullptr;
        int rc = sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(list, 0);
            bool ours = name && sqlite3_stricmp(reinterpret_cast<const char*>(name), kTable) == 0;
            haveTable = haveTable || ours;
            otherTables = otherTables || !ours;
        }
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE) return fail(rc, "schema");
    }
    if (!haveTable && otherTables) {
        *reason = "a SQLite file of another shape, without the settings table";
        closeDatabase();
        return OpenResult::NOT_A_STORE;
    }
    if (haveTable) {
        sqlite3_stmt* info = nullptr;
        int rc = sqlite3_prepare_v2(_db, "PRAGMA table_info(settings)", -1, &info, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "schema");
        bool key = false, kind = false, value = false;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
            if (!name) continue;
            if (sqlite3_stricmp(name, "key") == 0) key = true;
            if (sqlite3_stricmp(name, "kind") == 0) kind = keepsIntegers(type ? type : "");
            if (sqlite3_stricmp(name, "value") == 0) value = keepsIntegers(type ? type : "");
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return fail(rc, "schema");
        if (!key || !kind || !value) {
            *reason = "its settings table has another shape";
            closeDatabase();
            return OpenResult::NOT_A_STORE;
        }

        sqlite3_stmt* rows = nullptr;
        rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &rows, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "read");
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            if (!name) continue;
            Value v;
            const bool kindKnown = sqlite3_column_type(rows, 1) == SQLITE_INTEGER &&
                                   (sqlite3_column_int64(rows, 1) == KIND_INTEGER ||
                                    sqlite3_column_int64(rows, 1) == KIND_BOOL);
            v.kind = kindKnown ? sqlite3_column_int(rows, 1) : 0;
            v.integer = sqlite3_column_type(rows, 2) == SQLITE_INTEGER;
            v.value = v.integer ? sqlite3_column_int64(rows, 2) : 0;
            if (!kindKnown || !v.integer)
                v.text = "kind " + describeColumn(rows, 1) + ", value " + describeColumn(rows, 2);
            _values[std::string(name, sqlite3_column_bytes(rows, 0))] = std::move(v);
        }
        sqlite3_finalize(rows);
        if (rc != SQLITE_DONE) {
            _values.clear();
            return fail(rc, "read");
        }
    }

    if (!writable) {
        closeDatabase();
        *reason = readOnlyReason;
        return OpenResult::UNAVAILABLE;
    }
    // From here on a failure leaves the values read above for the session: the file is
    // readable, only writing it is not possible (a folder where the log cannot be made).
    _hasTable = haveTable;
    _probed = false;
    std::string what;
    const int rc = finishSetup(&what);
    if (rc == SQLITE_OK) return OpenResult::OK;
    if (mayHeal(rc)) {
        // A full disk (or a passing I/O error) at start: the file is kept open and the setting
        // up is tried again at every commit; every change of the session waits in memory until
        // then, whatever journal the file has.
        _setupPending = true;
        _commitFailing = true;
        log("settings: %s cannot be written for now (%s: %s); progress is NOT being saved: every change stays in "
            "memory and is written at the next save that succeeds",
            shownPath().c_str(), what.c_str(), sqlite3_errstr(rc));
        return OpenResult::OK;
    }
    *reason = what;
    closeDatabase();
    return OpenResult::UNAVAILABLE;
}

int SettingsStore::finishSetup(std::string* what) {
    // Ends a transaction a failed step left open, so the next attempt (or commit) starts clean.
    auto failed = [&](int rc, const std::string& step) {
        if (!sqlite3_get_autocommit(_db)) execute(_db, "ROLLBACK");
        *what = mayHeal(rc) ? step : "cannot write it (" + step + ": " + sqlite3_errmsg(_db) + ")";
        return rc;
    };
    // Write-ahead log: a commit is one append and one sync, and a process killed at any point
    // leaves every committed transaction readable at the next open. The log is folded back
    // into the file once it holds 8 pages (SQLite's default waits for 1000, about 4 MB) and is
    // cut back to 64 KB when it is reused, so it stays a few dozen kilobytes beside the store.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                               "PRAGMA wal_autocheckpoint = 8", "PRAGMA journal_size_limit = 65536"}) {
        const int rc = execute(_db, pragma);
        if (rc != SQLITE_OK) return failed(rc, "journal");
    }
    if (!_hasTable) {
        const int rc = execute(_db, kCreateTable);
        if (rc != SQLITE_OK) return failed(rc, "create");
        _hasTable = _probed = true;
    }
    if (!_probed) {
        // A table of another version may refuse our rows (a column that must be filled, a
        // check): find that out now, rather than with the first save of the session. Every
        // step's result counts: a probe that cannot be released leaves its transaction open.
        int rc = execute(_db, "SAVEPOINT probe");
        if (rc != SQLITE_OK) return failed(rc, "probe");
        rc = execute(_db, "INSERT INTO settings (key, kind, value) VALUES ('\x01velmora-probe', 1, 0)");
        if (rc != SQLITE_OK && !mayHeal(rc)) {
            const std::string refused = sqlite3_errmsg(_db);
            failed(rc, "probe");
            *what = "its settings table does not take new rows (" + refused + ")";
            return rc;
        }
        if (rc != SQLITE_OK) return failed(rc, "probe");
        rc = execute(_db, "ROLLBACK TO probe");
        if (rc != SQLITE_OK) return failed(rc, "probe");
        rc = execute(_db, "RELEASE probe");
        if (rc != SQLITE_OK) return failed(rc, "probe");
        _probed = true;
    }
    if (!_update && !prepareStatements()) return failed(sqlite3_errcode(_db), "prepare");
    return SQLITE_OK;
}

std::string SettingsStore::shownPath() const { return printableBytes(_path, 1024); }

namespace {

// A plain byte copy, at most `limit` bytes; false when `from` cannot be read or `to` written.
bool copyBytes(const std::string& from, const std::string& to, long long limit) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out != nullptr;
    char buffer[16384];
    long long total = 0;
    while (ok) {
        size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) break;
        total += static_cast<long long>(n);
        ok = total <= limit && std::fwrite(buffer, 1, n, out) == n;
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (out && std::fclose(out) != 0) ok = false;
    return ok;
}

}  // namespace

SettingsStore::OpenResult SettingsStore::readBusyFile(std::string* reason) {
    const std::string why = *reason;
    if (_readingCopy) return OpenResult::UNAVAILABLE;
    // The lock keeps SQLite out, not a reader of the bytes: the file and its journal or log,
    // copied into a private folder, open as the store stood at its holder's last commit (a
    // commit half in the log is left out, as after a crash).
    std::string folder = temporaryFolder() + "/velmora-busy-XXXXXX";
    std::vector<char> name(folder.begin(), folder.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return OpenResult::UNAVAILABLE;
    folder = name.data();
    const std::string copy = folder + "/" + kFileName;
    const long long kLimit = 64LL << 20;  // a store is a few kilobytes
    bool copied = copyBytes(_path, copy, kLimit);
    for (const char* suffix : {"-wal", "-journal"})
        if (copied && pathExists(_path + suffix)) copied = copyBytes(_path + suffix, copy + suffix, kLimit);
    OpenResult result = OpenResult::UNAVAILABLE;
    if (copied && openConnection(copy, SQLITE_OPEN_READWRITE, &_db) == SQLITE_OK) {
        _readingCopy = true;
        std::string copyReason = why;
        result = checkAndLoad(false, &copyReason);
        _readingCopy = false;
    }
    closeDatabase();
    std::remove(copy.c_str());
    for (const char* suffix : kCompanionSuffixes) std::remove((copy + suffix).c_str());
    ::rmdir(folder.c_str());
    *reason = why + (_values.empty() ? "" : "; the progress it holds is shown");
    return result == OpenResult::NOT_A_STORE ? OpenResult::UNAVAILABLE : result;
}

bool SettingsStore::prepareStatements() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    // An update first and an insert only for a new key: this works on a table of another
    // version too, whatever its key constraints and extra columns.
    return sqlite3_prepare_v3(_db, "UPDATE settings SET kind = ?2, value = ?3 WHERE key = ?1", -1, flags, &_update,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1, flags, &_insert,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "BEGIN IMMEDIATE", -1, flags, &_begin, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(_db, "COMMIT", -1, flags, &_commit, nullptr) == SQLITE_OK;
}

bool SettingsStore::moveAside(std::string* reason) {
    const std::string aside = corruptAsideName(_path);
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

bool SettingsStore::Value::readsAs(int wanted) const {
    return kind == wanted && integer && (wanted != KIND_INTEGER || (value >= INT_MIN && value <= INT_MAX));
}

const SettingsStore::Value* SettingsStore::find(const char* key) const {
    if (!key) return nullptr;
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void SettingsStore::write(const char* key, int kind, long long value) {
    if (!key) return;
    Value& slot = _values[key];
    if (!slot.readsAs(kind) && (slot.kind != 0 || !slot.text.empty())) {
        // The row read as its default; keep what it held in the log before it is gone.
        std::string held = slot.text.empty() ? "kind " + std::to_string(slot.kind) + ", value " +
                                                   std::to_string(slot.value)
                                             : slot.text;
        log("settings: replacing the unreadable value of '%s' in %s (it held %s) with %lld", escaped(key).c_str(),
            shownPath().c_str(), held.c_str(), value);
    }
    const bool wasPending = slot.pending;
    slot = Value();
    slot.kind = kind;
    slot.integer = true;
    slot.value = value;
    slot.pending = true;
    if (!wasPending) ++_pendingCount;
}

void SettingsStore::flush() {
    if (_batchDepth == 0) commit();
}

namespace {
std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void SettingsStore::setCommitListener(std::function<void()> listener) { commitListener() = std::move(listener); }

namespace {
std::vector<std::pair<const void*, std::function<void(bool)>>>& persistingListeners() {
    static std::vector<std::pair<const void*, std::function<void(bool)>>> listeners;
    return listeners;
}
void notifyPersisting(bool persisting) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = persistingListeners();
    for (const auto& entry : listeners) entry.second(persisting);
}
}  // namespace

void SettingsStore::addPersistingListener(const void* owner, std::function<void(bool)> listener) {
    removePersistingListener(owner);
    if (listener) persistingListeners().emplace_back(owner, std::move(listener));
}

void SettingsStore::removePersistingListener(const void* owner) {
    auto& listeners = persistingListeners();
    for (size_t i = 0; i < listeners.size();)
        if (listeners[i].first == owner) listeners.erase(listeners.begin() + long(i));
        else ++i;
}

void SettingsStore::setCopyFailing(bool failing) { setFailing(_copyFailing, failing); }

void SettingsStore::setFailing(bool& flag, bool failing) {
    const bool was = isPersisting();
    flag = failing;
    if (isPersisting() != was) notifyPersisting(isPersisting());
}

int SettingsStore::writePending() {
    int rc = sqlite3_step(_begin);
    sqlite3_reset(_begin);
    for (auto it = _values.begin(); rc == SQLITE_DONE && it != _values.end(); ++it) {
        const Value& v = it->second;
        if (!v.pending) continue;
        sqlite3_stmt* statements[] = {_update, _insert};
        for (sqlite3_stmt* statement : statements) {
            sqlite3_bind_text(statement, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
            sqlite3_bind_int(statement, 2, v.kind);
            sqlite3_bind_int64(statement, 3, v.value);
            rc = sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (rc != SQLITE_DONE || sqlite3_changes(_db) > 0) break;
        }
    }
    if (rc == SQLITE_DONE) {
        rc = sqlite3_step(_commit);
        sqlite3_reset(_commit);
    }
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(_db)) execute(_db, "ROLLBACK");
    return rc;
}

bool SettingsStore::commit() {
    if (_pendingCount == 0) return true;
    if (!_db) return false;  // a session in memory: the values stay where they are
    int rc = SQLITE_DONE;
    if (_setupPending) {
        std::string what;
        rc = finishSetup(&what);
        if (rc == SQLITE_OK) {
            _setupPending = false;
        } else if (!mayHeal(rc)) {
            // Space is back but the file refuses our rows: the session goes on in memory.
            keepInMemory(what);
            _setupPending = false;
            return false;
        }
    }
    if (!_setupPending) {
        rc = writePending();
        if ((rc & 0xff) == SQLITE_FULL) {
            // The disk is full: fold the log back into the file, so that the next commit reuses
            // the log from its start instead of growing it, and try once more.
            sqlite3_wal_checkpoint_v2(_db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            rc = writePending();
        }
    }
    if (rc != SQLITE_DONE) {
        if (!_commitFailing)
            log("settings: saving to %s failed (%s); progress is NOT being saved: every change stays in memory "
                "and is written at the next save that succeeds",
                shownPath().c_str(), sqlite3_errstr(rc));
        setFailing(_commitFailing, true);
        return false;
    }
    for (auto& entry : _values) entry.second.pending = false;
    _pendingCount = 0;
    if (_commitFailing) log("settings: saving to %s works again; every change since the failure is saved",
                            shownPath().c_str());
    setFailing(_commitFailing, false);
    if (commitListener()) commitListener()();
    return true;
}

int SettingsStore::getIntegerForKey(const char* key, int defaultValue) {
    const Value* v = find(key);
    if (!v || !v->readsAs(KIND_INTEGER)) return defaultValue;
    return static_cast<int>(v->value);
}

void SettingsStore::setIntegerForKey(const char* key, int value) { write(key, KIND_INTEGER, value); }

bool SettingsStore::getBoolForKey(const char* key, bool defaultValue) {
    const Value* v = find(key);
    if (!v || !v->readsAs(KIND_BOOL)) return defaultValue;
    return v->value != 0;
}

void SettingsStore::setBoolForKey(const char* key, bool value) { write(key, KIND_BOOL, value ? 1 : 0); }

SettingsStore::Batch::Batch(SettingsStore* store) : _store(store) {
    if (_store) ++_store->_batchDepth;
}

SettingsStore::Batch::~Batch() {
    if (_store && --_store->_batchDepth == 0) _store->commit();
}

}  // namespace engine
