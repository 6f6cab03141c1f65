#include "Account.h"

#include <climits>
#include "engine/store/SettingsStore.h"

namespace {
const char* const kBalanceKey = "10COINS10";
}

int Account::getNumberOfCoins() {
    return engine::SettingsStore::getInstance()->getIntegerForKey(kBalanceKey, 0);
}

void Account::addCoins(int n) {
    auto* store = engine::SettingsStore::getInstance();
    long long sum = static_cast<long long>(store->getIntegerForKey(kBalanceKey, 0)) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    store->setIntegerForKey(kBalanceKey, static_cast<int>(sum));
    store->flush();
}

void Account::subtractCoins(int n) {
    auto* store = engine::SettingsStore::getInstance();
    int balance = store->getIntegerForKey(kBalanceKey, 0);
    if (balance < n) return;
    store->setIntegerForKey(kBalanceKey, balance - n);
    store->flush();
}
