/*
 * Keeps a coin balance under one settings key, with both writers starting from the clamped read.
 */
#include "Account.h"

#include <climits>

#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

int Account::getNumberOfCoins() {
    int stored = engine::SettingsStore::getInstance()->getIntegerForKey(storekeys::balance(), 0);
    return stored < 0 ? 0 : stored;
}

void Account::addCoins(int n) {
    // Widened before adding: 2147483647 + 1 would overflow an int, but here gives 2147483648,
    // which the next line cuts back to INT_MAX.
    long long sum = static_cast<long long>(getNumberOfCoins()) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::balance(), static_cast<int>(sum));
    store->flush();
}

void Account::subtractCoins(int n) {
    int balance = getNumberOfCoins();
    if (balance < n) return;
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::balance(), balance - n);
    store->flush();
}
