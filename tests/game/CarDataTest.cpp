// The vehicle catalogue: names and prices by id, and the lock flags read from the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CarData.h"
#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace {

// Gives each test an empty store in a temporary directory of its own, so a lock flag written by
// one test cannot reach another.
class CarDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/velmora-cardata-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setDataDirectory(dir);
    }
    void TearDown() override {
        // Close the store before its directory is removed.
        engine::SettingsStore::destroyInstance();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    CarData data;
};

TEST_F(CarDataTest, NamesAndPricesByIdIncludingIdsOutsideTheTable) {
    struct Case {
        int id;
        const char* name;
        int price;
    } cases[] = {
        {1, "JEEP", 1000},          {2, "MILITARY JEEP", 200000}, {9, "PICK UP", 180000},
        {12, "TAXI", 120000},       {30, "FORK TRUCK SMALL", 100000}, {40, "CLASSIC CAR", 90000},
        {46, "DUMP TRACK", 310000}, {48, "MONSTERTRUCK", 1000000}, {51, "ORANGE SMALL CAR", 50000},
        {0, "CAR", 1000000},        {52, "CAR", 1000000},        {-1, "CAR", 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.getCarName(c.id), c.name) << "id " << c.id;
        EXPECT_EQ(data.getCarPrice(c.id), c.price) << "id " << c.id;
    }
}

TEST_F(CarDataTest, EveryVehicleHasItsOwnNameAndAPrice) {
    for (int id = 1; id <= 51; ++id) {
        // CAR is the name given to ids outside the table, so getting it here means that an id has
        // no entry.
        EXPECT_NE(data.getCarName(id), "CAR") << "id " << id;
        EXPECT_GT(data.getCarPrice(id), 0) << "id " << id;
        // Comparing with lower ids only covers each pair once.
        for (int other = 1; other < id; ++other) EXPECT_NE(data.getCarName(id), data.getCarName(other));
    }
}

TEST_F(CarDataTest, FreshInstallationLocksEveryIdAndTheFlagKeyCarriesTheDecimalId) {
    for (int id : {1, 2, 12, 51, 0, 52, -1}) EXPECT_TRUE(data.isCarLocked(id)) << "id " << id;

    auto* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(storekeys::carLocked(12).c_str(), false);
    // The key is built from the id with no range check, so even -1 has a working flag.
    store->setBoolForKey(storekeys::carLocked(-1).c_str(), false);
    store->flush();
    EXPECT_FALSE(data.isCarLocked(12));
    EXPECT_FALSE(data.isCarLocked(-1));
    EXPECT_TRUE(data.isCarLocked(1));
    // 120 begins with the same digits as 12 but has a separate key, so it stays locked.
    EXPECT_TRUE(data.isCarLocked(120));

    // The flag outlives a restart: the store is closed and opened again from disk.
    engine::SettingsStore::destroyInstance();
    // The data directory is still set, so reading the flag opens the same files again.
    EXPECT_FALSE(CarData().isCarLocked(12));
    EXPECT_TRUE(CarData().isCarLocked(2));
}

}  // namespace
