#include "Selected.h"

#include "engine/store/SettingsStore.h"

int Selected::getSelectedCarId() {
    return engine::SettingsStore::getInstance()->getIntegerForKey("CAR_ID", 1);
}

void Selected::setSelectedCarId(int id) {
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("CAR_ID", id);
    store->flush();
}

int Selected::getSelectedTerrainId() {
    return engine::SettingsStore::getInstance()->getIntegerForKey("TERRAIN_ID", 1);
}

void Selected::setSelectedTerrainId(int id) {
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("TERRAIN_ID", id);
    store->flush();
}
