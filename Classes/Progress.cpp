/*
 * Reads and writes progress in the settings store under keys built by storekeys, with a default
 * for each absent value. Whatever moves coins does so inside a Batch together with the level or
 * flag it pays for, and the coins themselves go through Account. Upgrades and the share bonus
 * check their own conditions first, while the unlocks rely on the caller.
 */
#include "Progress.h"

#include "Account.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;

int Progress::getUpgradeLevel(int carId, storekeys::Upgrade upgrade) {
    int level = SettingsStore::getInstance()->getIntegerForKey(storekeys::upgradeLevel(carId, upgrade).c_str(), 1);
    if (level < kMinLevel) return kMinLevel;
    if (level > kMaxLevel) return kMaxLevel;
    return level;
}

int Progress::buyUpgrade(int carId, storekeys::Upgrade upgrade, int price) {
    if (Account::getNumberOfCoins() < price) return 0;
    int level = getUpgradeLevel(carId, upgrade);
    // Level 9 goes on to 10; at level 10 the sum is 11, so 0 comes back before anything is
    // written.
    if (level + 1 > kMaxLevel) return 0;
    SettingsStore* store = SettingsStore::getInstance();
    SettingsStore::Batch purchase(store);
    store->setIntegerForKey(storekeys::upgradeLevel(carId, upgrade).c_str(), level + 1);
    Account::subtractCoins(price);
    return level + 1;
}

int Progress::getBestDistance(int terrainIndex) {
    return SettingsStore::getInstance()->getIntegerForKey(storekeys::bestDistance(terrainIndex).c_str(), 0);
}

bool Progress::storeBestDistance(int terrainIndex, int distance) {
    // An equal distance is no record. With nothing stored the best is 0, so a run of 0 writes
    // nothing and a run of 1 does.
    if (distance <= getBestDistance(terrainIndex)) return false;
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::bestDistance(terrainIndex).c_str(), distance);
    store->flush();
    return true;
}

namespace {

void unlock(const std::string& key, int price) {
    SettingsStore* store = SettingsStore::getInstance();
    SettingsStore::Batch purchase(store);
    // The flag records that the item is locked, so false is what opens it.
    store->setBoolForKey(key.c_str(), false);
    Account::subtractCoins(price);
}

}  // namespace

void Progress::unlockCar(int carId, int price) { unlock(storekeys::carLocked(carId), price); }

void Progress::unlockTerrain(int terrainId, int price) { unlock(storekeys::terrainLocked(terrainId), price); }

bool Progress::isShareActive() { return SettingsStore::getInstance()->getBoolForKey(storekeys::shareActive(), true); }

bool Progress::claimShareBonus(int coins) {
    if (!isShareActive()) return false;
    SettingsStore* store = SettingsStore::getInstance();
    SettingsStore::Batch payment(store);
    // An absent flag reads as true, so only this stored false stops a second payment.
    store->setBoolForKey(storekeys::shareActive(), false);
    Account::addCoins(coins);
    return true;
}
