/*
 * Keeps a running race's figures in the settings store as a pending run and moves its coins into
 * the balance. track rewrites the pending run as the race goes on, credit pays the coins and
 * clears it, and creditLeftRun does the same at a start for a run still flagged as pending. The
 * `credited` total links the first two: a pending run holds just the coins beyond it.
 */
#include "RunKeeper.h"

#include <algorithm>
#include <climits>

#include "Account.h"
#include "Progress.h"
#include "StoreKeys.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

using engine::SettingsStore;

namespace {

std::string& keptNote() {
    static std::string note;
    return note;
}

// The terrain key keeps its old value: with the pending flag at 0 creditLeftRun returns before
// reading it, and track writes it again with the next pending run.
void clearPending(SettingsStore* store) {
    store->setIntegerForKey(storekeys::pendingRun(), 0);
    store->setIntegerForKey(storekeys::pendingRunCoins(), 0);
    store->setIntegerForKey(storekeys::pendingRunDistance(), 0);
    store->setIntegerForKey(storekeys::pendingRunCans(), 0);
}

}  // namespace

void RunKeeper::track(float dt, const Figures& run) {
    sinceWrite += dt;
    Figures now = run;
    now.coins = run.coins - credited;
    // With 120 coins collected and 100 credited, 20 are compared and stored. If nothing changed
    // for five seconds, sinceWrite is already past the interval and the next change is written at
    // once.
    if (same(now, written) || sinceWrite < kKeepInterval) return;
    SettingsStore* store = SettingsStore::getInstance();
    {
        SettingsStore::Batch keep(store);
        store->setIntegerForKey(storekeys::pendingRun(), 1);
        store->setIntegerForKey(storekeys::pendingRunCoins(), now.coins);
        store->setIntegerForKey(storekeys::pendingRunTerrain(), terrainIndex);
        store->setIntegerForKey(storekeys::pendingRunDistance(), now.distance);
        store->setIntegerForKey(storekeys::pendingRunCans(), now.cans);
    }
    written = now;
    sinceWrite = 0;
    ++writes;
}

int RunKeeper::credit(int coinsSoFar) {
    const int now = coinsSoFar - credited;
    SettingsStore* store = SettingsStore::getInstance();
    SettingsStore::Batch payment(store);
    Account::addCoins(now);
    clearPending(store);
    credited = coinsSoFar;
    // Matches the cleared store: no coins are owed, and track stays quiet until a figure differs
    // from these.
    written = Figures{0, written.distance, written.cans};
    return now;
}

RunKeeper::Kept RunKeeper::creditLeftRun() {
    Kept kept;
    SettingsStore* store = SettingsStore::getInstance();
    if (!store->isPersistent() || store->getIntegerForKey(storekeys::pendingRun(), 0) != 1) return kept;
    kept.found = true;
    // A damaged or edited value pays nothing rather than taking coins away.
    kept.coins = std::max(0, store->getIntegerForKey(storekeys::pendingRunCoins(), 0));
    kept.distance = store->getIntegerForKey(storekeys::pendingRunDistance(), 0);
    const int terrain = store->getIntegerForKey(storekeys::pendingRunTerrain(), -1);
    // An unknown terrain still pays its coins; just the best distance is skipped.
    kept.terrainIndex = terrain >= 0 && terrain <= 3 ? terrain : -1;
    {
        SettingsStore::Batch payment(store);
        Account::addCoins(kept.coins);
        if (kept.terrainIndex >= 0) kept.newBest = Progress().storeBestDistance(kept.terrainIndex, kept.distance);
        clearPending(store);
    }
    engine::log("the last session ended during a race; its run is kept: +%d coins, %d m on terrain %d%s", kept.coins,
                kept.distance, kept.terrainIndex + 1, kept.newBest ? " (a new best)" : "");
    if (kept.coins > 0) keptNote() = "Your last run was kept: +" + std::to_string(kept.coins) + " coins";
    return kept;
}

std::string RunKeeper::takeKeptNote() {
    std::string note;
    note.swap(keptNote());
    return note;
}
