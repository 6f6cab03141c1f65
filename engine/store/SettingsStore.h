#pragma once
// The persistent key/value store: typed integers and booleans in one SQLite table.
// Reads see every earlier write; flush() commits, and a committed value survives a crash or
// SIGKILL at any moment. Keys and values always travel as bound parameters.
// A file that cannot be opened as a store is renamed aside (settings.db.corrupt-<timestamp>)
// with one log line, and the store starts from defaults. When not even a fresh file can be
// made (a read-only folder, a file held by another process) the store keeps its values in
// memory for the session and says so in one log line.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();
    // Closes the shared store (committing nothing that was not flushed); the next
    // getInstance() opens it again from the data directory.
    static void destroyInstance();
    // Folder of settings.db; default $XDG_DATA_HOME/velmora or ~/.local/share/velmora.
    // Takes effect at the next getInstance() after destroyInstance() (or before the first).
    // An empty string goes back to the default.
    static void setDataDirectory(const std::string& directory);
    static std::string getDataDirectory();

    int getIntegerForKey(const char* key, int defaultValue);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setBoolForKey(const char* key, bool value);
    void flush();
    const std::string& getFilePath() const { return _path; }
    bool isPersistent() const { return _persistent; }  // false when even a fresh file failed
    // Where an unreadable file was moved at open, empty when nothing was moved.
    const std::string& getMovedAsidePath() const { return _movedAside; }

    ~SettingsStore();

    // Value kinds as stored in the table's kind column.
    enum Kind { KIND_INTEGER = 1, KIND_BOOL = 2 };

private:
    explicit SettingsStore(const std::string& path);
    bool open();
    bool read(const char* key, int type, long long* out);
    void write(const char* key, int type, long long value);

    enum class OpenResult { OK, NOT_A_STORE, UNAVAILABLE };
    OpenResult openFile(std::string* reason);
    bool openInMemory();
    bool prepareStatements();
    void closeDatabase();
    bool moveAside(std::string* reason);
    void reportFailure(const char* what, int rc);

    std::string _path;
    std::string _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    bool _inTransaction = false;
    bool _persistent = false;
    bool _failureReported = false;
};

}  // namespace engine
