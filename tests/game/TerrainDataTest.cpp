// The terrain catalogue: names and prices by id, and the lock flags read from the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "StoreKeys.h"
#include "TerrainData.h"
#include "engine/store/SettingsStore.h"

namespace {

class TerrainDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char pattern[] = "/tmp/velmora-terraindata-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The old instance goes first, so that the next getInstance opens its store in the new
        // directory.
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setDataDirectory(dir);
    }
    void TearDown() override {
        // The store is closed before its directory is removed.
        engine::SettingsStore::destroyInstance();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    // Constructed before SetUp chooses the directory; the lock flags are still right because they
    // are looked up at each call.
    TerrainData data;
};

TEST_F(TerrainDataTest, NamesAndPricesByIdIncludingIdsOutsideTheTable) {
    struct Case {
        int id;
        const char* name;
        int price;
    } cases[] = {
        {1, "COUNTRYSIDE", 0}, {2, "ARCTIC", 100000}, {3, "DESERT", 300000}, {4, "HIGHWAY", 600000},
        {0, "Terrain", 1000000}, {5, "Terrain", 1000000}, {-3, "Terrain", 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.getTerrainName(c.id), c.name) << "id " << c.id;
        EXPECT_EQ(data.getTerrainPrice(c.id), c.price) << "id " << c.id;
    }
}

TEST_F(TerrainDataTest, LockFlagIsReadUnderTheTerrainIdNotTheIndex) {
    // With nothing stored, each of these ids counts as locked, terrain 1 and ids outside the table
    // included.
    for (int id : {1, 2, 3, 4, 0, 5}) EXPECT_TRUE(data.isTerrainLocked(id)) << "id " << id;
    auto* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(storekeys::terrainLocked(3).c_str(), false);
    store->flush();
    EXPECT_FALSE(data.isTerrainLocked(3));
    // Reading by index would have changed a neighbour of terrain 3 instead.
    EXPECT_TRUE(data.isTerrainLocked(2));
    EXPECT_TRUE(data.isTerrainLocked(4));
    // A new instance has to find the flag in the file.
    engine::SettingsStore::destroyInstance();
    EXPECT_FALSE(TerrainData().isTerrainLocked(3));
}

}  // namespace
