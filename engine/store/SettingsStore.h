#pragma once
// The persistent key/value store: typed integers and booleans in one SQLite table.
// Reads see every earlier write; flush() commits, and a committed value survives a crash or
// SIGKILL at any moment. Keys and values always travel as bound parameters.
// A file that cannot be opened as a store is renamed aside (settings.db.corrupt-<timestamp>)
// with one log line, and the store starts from defaults.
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
    static void setDataDirectory(const std::string& directory);
    static std::string getDataDirectory();

    int getIntegerForKey(const char* key, int defaultValue);
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setBoolForKey(const char* key, bool value);
    void flush();
    const std::string& getFilePath() const { return _path; }
    bool isPersistent() const { return _db != nullptr; }  // false when even a fresh file failed

    ~SettingsStore();

private:
    explicit SettingsStore(const std::string& path);
    bool open();
    bool read(const char* key, int type, long long* out);
    void write(const char* key, int type, long long value);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    bool _inTransaction = false;
};

}  // namespace engine
