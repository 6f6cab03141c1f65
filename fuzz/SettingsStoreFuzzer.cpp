// The settings file as the game finds it at start-up: any bytes as settings.db (and, when the
// first byte asks for it, a write-ahead log beside it). The store must open (from the file,
// or from defaults after moving an unreadable file aside untouched), keep what is written and
// flushed, and find it again after a restart.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void clearFolder(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzsupport::scratchDir();
    clearFolder(dir);
    const std::string dbPath = dir + "/settings.db";

    // Byte 0: bit 0 set means bytes 1-2 give the length of the database part and the rest is
    // its write-ahead log.
    const uint8_t* db = data;
    size_t dbSize = size;
    const uint8_t* wal = nullptr;
    size_t walSize = 0;
    if (size >= 3 && (data[0] & 1)) {
        size_t split = std::min<size_t>(size - 3, size_t(data[1]) | size_t(data[2]) << 8);
        db = data + 3;
        dbSize = split;
        wal = db + split;
        walSize = size - 3 - split;
    }
    if (!fuzzsupport::writeFile(dbPath, db, dbSize)) return 0;
    if (wal && !fuzzsupport::writeFile(dbPath + "-wal", wal, walSize)) return 0;

    SettingsStore::destroyInstance();
    SettingsStore::setDataDirectory(dir);
    SettingsStore* store = SettingsStore::getInstance();
    bool persistent = store->isPersistent();
    if (!store->getMovedAsidePath().empty()) {
        // The player's file is kept as it was, beside the fresh one.
        FUZZ_CHECK(readFile(store->getMovedAsidePath()) == std::string(reinterpret_cast<const char*>(db), dbSize));
    }

    // What the game reads at start-up, then a purchase and a run's end.
    int balance = store->getIntegerForKey(storekeys::balance(), 0);
    (void)store->getIntegerForKey(storekeys::selectedCar(), 1);
    (void)store->getBoolForKey(storekeys::carLocked(2).c_str(), true);
    (void)store->getIntegerForKey(storekeys::bestDistance(0).c_str(), 0);
    const int newBalance = balance ^ 0x5a5a;
    store->setIntegerForKey(storekeys::balance(), newBalance);
    store->setBoolForKey(storekeys::terrainLocked(3).c_str(), false);
    store->flush();
    store->setIntegerForKey(storekeys::bestDistance(1).c_str(), 1234);  // never flushed
    FUZZ_CHECK(store->getIntegerForKey(storekeys::balance(), 0) == newBalance);
    FUZZ_CHECK(store->getBoolForKey(storekeys::terrainLocked(3).c_str(), true) == false);
    FUZZ_CHECK(store->getIntegerForKey(storekeys::bestDistance(1).c_str(), 0) == 1234);

    // A restart finds the flushed values, and never the unflushed one in their place.
    SettingsStore::destroyInstance();
    store = SettingsStore::getInstance();
    if (persistent) {
        FUZZ_CHECK(store->isPersistent());
        FUZZ_CHECK(store->getMovedAsidePath().empty());
        FUZZ_CHECK(store->getIntegerForKey(storekeys::balance(), 0) == newBalance);
        FUZZ_CHECK(store->getBoolForKey(storekeys::terrainLocked(3).c_str(), true) == false);
        const int stage = store->getIntegerForKey(storekeys::bestDistance(1).c_str(), -1);
        (void)stage;  // the file's own value, or the default: anything but an error
    }
    SettingsStore::destroyInstance();
    SettingsStore::setDataDirectory("");
    clearFolder(dir);
    return 0;
}
