// The store wrappers on values a damaged or edited file may hold: out-of-range ids and
// levels, a negative balance. Each is read as a value the game can use, the same for every
// caller, and buying goes on from there.
#include <gtest/gtest.h>

#include <climits>

#include "Account.h"
#include "Progress.h"
#include "Selected.h"
#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

using storekeys::Upgrade;

// Each test starts and stops the headless engine for itself, and counts on keys it has not written
// being absent.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless(); }
    void TearDown() override { testsupport::stopHeadless(); }
    // Writes past Selected, Progress and Account, so the store can hold numbers those wrappers
    // have to correct on reading.
    void storeInt(const std::string& key, int value) {
        engine::SettingsStore::getInstance()->setIntegerForKey(key.c_str(), value);
    }
    int storedInt(const std::string& key, int fallback) {
        return engine::SettingsStore::getInstance()->getIntegerForKey(key.c_str(), fallback);
    }
};

TEST_F(ProgressStoreTest, StoredIdsOutsideTheCatalogueReadAsOne) {
    struct Case { int stored, car, terrain; };
    const int cars = Selected::kCarCount, terrains = Selected::kTerrainCount;  // 51 and 4
    // An id out of range becomes 1, not the nearest valid id: 52 reads as car 1, not 51. The two
    // counts differ, so 5 is still a car but no longer a terrain.
    const Case cases[] = {{1, 1, 1},
                          {terrains, terrains, terrains},
                          {terrains + 1, terrains + 1, 1},
                          {cars, cars, 1},
                          {cars + 1, 1, 1},
                          {99, 1, 1},
                          {0, 1, 1},
                          {-1, 1, 1},
                          {INT_MIN, 1, 1}};
    for (const Case& c : cases) {
        storeInt(storekeys::selectedCar(), c.stored);
        storeInt(storekeys::selectedTerrain(), c.stored);
        EXPECT_EQ(Selected().getSelectedCarId(), c.car) << c.stored;
        EXPECT_EQ(Selected().getSelectedTerrainId(), c.terrain) << c.stored;
    }
}

TEST_F(ProgressStoreTest, StoredLevelsAreReadWithinOneToTen) {
    // Levels, unlike ids, go to the nearest end of the range: 11 reads as 10, not as 1.
    const std::pair<int, int> cases[] = {{1, 1}, {7, 7}, {10, 10}, {0, 1}, {11, 10}, {INT_MIN, 1}, {INT_MAX, 10}};
    for (const auto& [stored, read] : cases) {
        storeInt(storekeys::upgradeLevel(12, Upgrade::Tyre), stored);
        EXPECT_EQ(Progress().getUpgradeLevel(12, Upgrade::Tyre), read) << stored;
    }
    EXPECT_EQ(Progress().getUpgradeLevel(12, Upgrade::Engine), 1) << "absent";
}

TEST_F(ProgressStoreTest, BuyingGoesOnFromTheClampedLevel) {
    storeInt(storekeys::balance(), 20000);
    // The stored 0 reads as level 1, so the purchase leads to level 2. Of 20000 coins 5000 go, and
    // the refused purchase below takes nothing, which leaves the 15000 checked at the end.
    storeInt(storekeys::upgradeLevel(3, Upgrade::Engine), 0);
    EXPECT_EQ(Progress().buyUpgrade(3, Upgrade::Engine, 5000), 2);
    storeInt(storekeys::upgradeLevel(3, Upgrade::Tyre), 11);
    EXPECT_EQ(Progress().buyUpgrade(3, Upgrade::Tyre, 3000), 0) << "already at the top";
    EXPECT_EQ(storedInt(storekeys::upgradeLevel(3, Upgrade::Tyre), 0), 11) << "a refused purchase writes nothing";
    EXPECT_EQ(Account().getNumberOfCoins(), 15000);
}

TEST_F(ProgressStoreTest, ANegativeBalanceCountsAsZero) {
    storeInt(storekeys::balance(), INT_MIN);
    Account account;
    EXPECT_EQ(account.getNumberOfCoins(), 0);
    account.subtractCoins(1);
    EXPECT_EQ(storedInt(storekeys::balance(), 0), INT_MIN) << "nothing to take: nothing written";
    // The sum starts from the balance as read, 0, so 70 is stored and the old INT_MIN is gone.
    account.addCoins(70);
    EXPECT_EQ(account.getNumberOfCoins(), 70);
    EXPECT_EQ(storedInt(storekeys::balance(), 0), 70);
    // 70 coins do not cover 4000, and a refused purchase returns 0 rather than a level.
    EXPECT_EQ(Progress().buyUpgrade(1, Upgrade::Suspension, 4000), 0);
}

// Purchases and the share bonus reach the file (that each is one commit is the crash test's).
TEST_F(ProgressStoreTest, PurchasesAndTheShareBonusAreStored) {
    // 10000 - 5000 - 1000 + 80000 gives the 84000 below; a bonus paid twice would give 164000.
    storeInt(storekeys::balance(), 10000);
    EXPECT_EQ(Progress().buyUpgrade(5, Upgrade::FourWd, 5000), 2);
    Progress().unlockTerrain(3, 1000);
    EXPECT_TRUE(Progress().claimShareBonus(80000));
    EXPECT_FALSE(Progress().claimShareBonus(80000)) << "paid once";
    // Drops the store held in memory, so the checks below read what was written to the file.
    engine::SettingsStore::destroyInstance();
    EXPECT_EQ(Account().getNumberOfCoins(), 84000);
    EXPECT_EQ(Progress().getUpgradeLevel(5, Upgrade::FourWd), 2);
    // The fallback is true, so false can come only from a stored value.
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey(storekeys::terrainLocked(3).c_str(), true));
    EXPECT_FALSE(Progress().isShareActive());
}

}  // namespace
