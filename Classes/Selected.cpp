/*
 * Reads and writes the two selected ids through one pair of helpers; the callers supply the key
 * and the upper bound.
 */
#include "Selected.h"

#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace {

// The default 1 covers an absent key, the range check a stored 0 or 52: with count 51 both come
// back as 1.
int storedId(const char* key, int count) {
    int id = engine::SettingsStore::getInstance()->getIntegerForKey(key, 1);
    return id >= 1 && id <= count ? id : 1;
}

void storeId(const char* key, int id) {
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(key, id);
    store->flush();
}

}  // namespace

int Selected::getSelectedCarId() { return storedId(storekeys::selectedCar(), kCarCount); }

void Selected::setSelectedCarId(int id) { storeId(storekeys::selectedCar(), id); }

int Selected::getSelectedTerrainId() { return storedId(storekeys::selectedTerrain(), kTerrainCount); }

void Selected::setSelectedTerrainId(int id) { storeId(storekeys::selectedTerrain(), id); }
