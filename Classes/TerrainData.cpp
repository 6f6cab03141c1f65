/*
 * Answers for a terrain's name and price from a fixed table, and for its lock from the settings
 * store. entryFor checks the id for both table lookups, and each of them supplies its own fallback
 * when it returns null.
 */
#include "TerrainData.h"

#include <sstream>

#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace {

struct TerrainEntry {
    const char* name;
    int price;
};

// Indexed by terrain id - 1; the terrain style drawn is the same index.
const TerrainEntry kTerrains[] = {
    {"COUNTRYSIDE", 0},
    {"ARCTIC", 100000},
    {"DESERT", 300000},
    {"HIGHWAY", 600000},
};
const int kTerrainCount = sizeof(kTerrains) / sizeof(kTerrains[0]);

// Id 1 gives index 0 and id 4 index 3; 0 or 5 gives null.
const TerrainEntry* entryFor(int id) { return id >= 1 && id <= kTerrainCount ? &kTerrains[id - 1] : nullptr; }

}  // namespace

std::string TerrainData::getTerrainName(int id) {
    std::string name = "Terrain";
    if (const TerrainEntry* entry = entryFor(id)) name = entry->name;
    return name;
}

int TerrainData::getTerrainPrice(int id) {
    const TerrainEntry* entry = entryFor(id);
    return entry ? entry->price : 1000000;
}

bool TerrainData::isTerrainLocked(int id) {
    return engine::SettingsStore::getInstance()->getBoolForKey(storekeys::terrainLocked(id).c_str(), true);
}
