#pragma once
// The player's progress beyond the balance and the selection: upgrade levels, best distances,
// unlock flags and the one-time share bonus, in the settings store. No state of its own.
// A purchase writes its item and its coins in one commit, so a crash or a kill between the
// two can neither give the item for free nor take the coins for nothing.
#include "StoreKeys.h"

class Progress {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 10;

    // The stored level, 1 when absent; a stored level outside 1-10 counts as the nearest of them.
    int getUpgradeLevel(int carId, storekeys::Upgrade upgrade);
    // One level up for the vehicle when the balance covers the price and the level is below 10:
    // the level is written, then the price taken, as one commit. Returns the new level, or 0
    // when nothing was bought.
    int buyUpgrade(int carId, storekeys::Upgrade upgrade, int price);

    // Best distance in shown metres on the terrain of this 0-based index, 0 when absent.
    int getBestDistance(int terrainIndex);
    // Stores the distance when it is strictly greater than the stored best; says whether it was.
    bool storeBestDistance(int terrainIndex, int distance);

    // Unlocks the vehicle (terrain) and takes its price, as one commit. The caller has checked
    // that the balance covers the price.
    void unlockCar(int carId, int price);
    void unlockTerrain(int terrainId, int price);

    bool isShareActive();
    // Pays the share bonus once per installation: clears the flag and adds the coins, as one
    // commit. Returns false (and pays nothing) when the bonus was already paid.
    bool claimShareBonus(int coins);
};
