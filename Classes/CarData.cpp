// The lock state of the vehicle catalogue (the names and prices are in CarDataTable.cpp).
#include "CarData.h"

#include <sstream>

#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

bool CarData::isCarLocked(int id) {
    return engine::SettingsStore::getInstance()->getBoolForKey(storekeys::carLocked(id).c_str(), true);
}
