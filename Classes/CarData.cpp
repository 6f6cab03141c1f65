// The lock state of the vehicle catalogue (the names and prices are in CarDataTable.cpp).
#include "CarData.h"

#include <sstream>

#include "engine/store/SettingsStore.h"

bool CarData::isCarLocked(int id) {
    std::ostringstream key;
    key << "CAR_LOCKED_NR_" << id;
    return engine::SettingsStore::getInstance()->getBoolForKey(key.str().c_str(), true);
}
