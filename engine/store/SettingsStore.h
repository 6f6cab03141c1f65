#pragma once
// The persistent key/value store: typed integers and booleans in one SQLite table.
//
// The whole table is read at open; afterwards the store answers every read from memory, and
// every value written in the session stays there, so reads (and the screen) always see what the
// game stored, whether or not the disk took it. flush() commits every value not yet on disk in
// one transaction; a commit that fails (disk full, I/O error) keeps them all pending and the
// next flush tries again, so nothing is lost once the disk takes writes again. A committed
// value survives a crash or SIGKILL at any moment. The write-ahead log is folded back into the
// file every few commits (and at once when the disk is full), so it stays a few dozen kilobytes.
//
// A file that cannot be opened as a store is renamed aside (settings.db.corrupt-<timestamp>)
// with one log line, and the store starts from defaults. A file the game may read but not
// write (a read-only file or folder, a log file left by another user, a file held by another
// copy of the game) gives the session its values, which are then kept in memory only.
// Keys and values always travel as bound parameters.
#include <functional>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();
    // Closes the shared store; the next getInstance() opens it again from the data directory.
    // Values written but never flushed are dropped, except after a failed commit, when one
    // last attempt is made to keep what the player earned.
    static void destroyInstance();
    // Folder of settings.db; default $XDG_DATA_HOME/velmora or ~/.local/share/velmora.
    // Takes effect at the next getInstance() after destroyInstance() (or before the first).
    // An empty string goes back to the default.
    static void setDataDirectory(const std::string& directory);
    static std::string getDataDirectory();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    int getIntegerForKey(const char* key, int defaultValue);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setBoolForKey(const char* key, bool value);
    // Commits every value written since the last successful commit. Inside a Batch it waits
    // for the batch to end.
    void flush();
    // Called after every commit that reached the file, for a host that keeps its own copy of
    // it (the browser writes the file to its storage then). One for the process; empty removes it.
    static void setCommitListener(std::function<void()> listener);

    const std::string& getFilePath() const { return _path; }
    // True when the store has a file it may write; false when the session runs from memory.
    bool isPersistent() const { return _persistent; }
    // True while what the game stores also reaches the disk: the store is persistent, its last
    // commit succeeded and the host's copy of the file (if it keeps one) was last written. The
    // game shows a notice while this is false.
    bool isPersisting() const { return _persistent && !_commitFailing && !_copyFailing; }
    // For a host that keeps its own copy of the file (see setCommitListener): whether writing
    // that copy last failed. Every commit is still made to the file; the host copies it again.
    void setCopyFailing(bool failing);
    // Called with isPersisting() whenever it changes (a commit fails, one works again, the
    // host's copy fails or works again) and when a store opens, so what shows it follows it
    // without asking every frame. By owner, each taking its own off; a listener may add or
    // remove listeners.
    static void addPersistingListener(const void* owner, std::function<void(bool persisting)> listener);
    static void removePersistingListener(const void* owner);
    // Where an unreadable file was moved at open, empty when nothing was moved.
    const std::string& getMovedAsidePath() const { return _movedAside; }

    // Makes several writes and their flushes one commit: flush() calls inside are deferred,
    // and everything written is committed together when the outermost batch ends. A purchase
    // (the item and its price) is one batch, so a crash can never keep one without the other.
    class Batch {
    public:
        explicit Batch(SettingsStore* store = SettingsStore::getInstance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore* _store;
    };

    // Value kinds as stored in the table's kind column.
    enum Kind { KIND_INTEGER = 1, KIND_BOOL = 2 };

private:
    // One row as the file or the session holds it. A row the game cannot read (a value of
    // another type, an unknown kind) keeps its text for the log line written when the game
    // replaces it.
    struct Value {
        int kind = 0;
        long long value = 0;
        bool integer = false;  // the value column held an integer
        std::string text;      // what the file held, for rows that are not integers of a known kind
        bool pending = false;  // written in the session and not yet committed

        // Whether the game reads the row as a value of `wanted`: that kind, an integer, and
        // for an integer one that fits an int.
        bool readsAs(int wanted) const;
    };

    explicit SettingsStore(const std::string& path);
    void open();
    const Value* find(const char* key) const;
    void write(const char* key, int kind, long long value);
    // The one place values go to disk: every pending value in one transaction.
    bool commit();
    // Sets one of the flags isPersisting() reads (_commitFailing, _copyFailing) and tells the
    // persisting listeners when that changes it.
    void setFailing(bool& flag, bool failing);
    int writePending();  // one attempt; rolls back on failure; the result code

    enum class OpenResult { OK, NOT_A_STORE, UNAVAILABLE };
    OpenResult openFile(std::string* reason);
    OpenResult openReadOnly(std::string* reason);
    OpenResult checkAndLoad(bool writable, std::string* reason);
    // The steps that make an open file ready for commits (journal, table, probe, statements);
    // each may be tried again after a failure that may heal. SQLITE_OK, or the failed step's code.
    int finishSetup(std::string* what);
    // The values of a file another process holds locked, read from a private copy of it.
    OpenResult readBusyFile(std::string* reason);
    std::string shownPath() const;  // the file's path as log lines print it
    bool prepareStatements();
    void closeDatabase();
    // The session goes on without a file (closed, if one was open), said in one log line.
    void keepInMemory(const std::string& reason);
    bool moveAside(std::string* reason);

    std::string _path;
    std::string _movedAside;
    std::map<std::string, Value> _values;  // the file's rows at open, then every write
    size_t _pendingCount = 0;              // values written but not yet committed (Value::pending)
    sqlite3* _db = nullptr;                // open only while the store is persistent
    sqlite3_stmt* _update = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    int _batchDepth = 0;
    bool _persistent = false;
    bool _commitFailing = false;
    bool _setupPending = false;  // the file could not be made ready at open; tried at each commit
    bool _hasTable = false;
    bool _probed = false;
    bool _readingCopy = false;
    bool _copyFailing = false;
};

}  // namespace engine
