// The two catalogues (vehicles, terrains): names and prices by id, the default of an id
// outside the table, and the lock flags read from the store. Each case runs through the faces
// the menus call (CarData, TerrainData), which read the catalogue of their kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CarData.h"
#include "Catalogue.h"
#include "StoreKeys.h"
#include "TerrainData.h"
#include "TerrainRows.h"
#include "VehicleRows.h"
#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

// One catalogue as its face answers.
struct Face {
    const char* kind;
    const Catalogue& catalogue;
    std::function<std::string(int)> name;
    std::function<int(int)> price;
    std::function<bool(int)> isLocked;
    std::string (*lockKey)(int);
};

Face vehicleFace() {
    return {"vehicle", vehicleCatalogue(), [](int id) { return CarData().getCarName(id); },
            [](int id) { return CarData().getCarPrice(id); }, [](int id) { return CarData().isCarLocked(id); },
            &storekeys::carLocked};
}

Face terrainFace() {
    return {"terrain", terrainCatalogue(), [](int id) { return TerrainData().getTerrainName(id); },
            [](int id) { return TerrainData().getTerrainPrice(id); },
            [](int id) { return TerrainData().isTerrainLocked(id); }, &storekeys::terrainLocked};
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore::setDataDirectory(folder.path());
    }
    void TearDown() override { engine::SettingsStore::destroyInstance(); }
    testsupport::TempFolder folder{"velmora-catalogue"};
};

TEST_F(CatalogueTest, NamesAndPricesByIdIncludingIdsOutsideTheTable) {
    struct Case {
        Face face;
        int id;
        const char* name;
        int price;
    } cases[] = {
        {vehicleFace(), 1, "JEEP", 1000},
        {vehicleFace(), 2, "MILITARY JEEP", 200000},
        {vehicleFace(), 9, "PICK UP", 180000},
        {vehicleFace(), 12, "TAXI", 120000},
        {vehicleFace(), 30, "FORK TRUCK SMALL", 100000},
        {vehicleFace(), 40, "CLASSIC CAR", 90000},
        {vehicleFace(), 46, "DUMP TRACK", 310000},
        {vehicleFace(), 48, "MONSTERTRUCK", 1000000},
        {vehicleFace(), 51, "ORANGE SMALL CAR", 50000},
        {vehicleFace(), 0, "CAR", 1000000},
        {vehicleFace(), vehicles::kCount + 1, "CAR", 1000000},
        {vehicleFace(), -1, "CAR", 1000000},
        {terrainFace(), 1, "COUNTRYSIDE", 0},
        {terrainFace(), 2, "ARCTIC", 100000},
        {terrainFace(), 3, "DESERT", 300000},
        {terrainFace(), 4, "HIGHWAY", 600000},
        {terrainFace(), 0, "Terrain", 1000000},
        {terrainFace(), terrains::kCount + 1, "Terrain", 1000000},
        {terrainFace(), -3, "Terrain", 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.face.name(c.id), c.name) << c.face.kind << " " << c.id;
        EXPECT_EQ(c.face.price(c.id), c.price) << c.face.kind << " " << c.id;
    }
}

// The game's 51 vehicles and 4 terrains: the one place the tests spell the counts out (a new
// row changes them here); everything else follows the tables.
TEST_F(CatalogueTest, CountsPhotosAndNumberPlates) {
    EXPECT_EQ(vehicleCatalogue().count(), 51);
    EXPECT_EQ(terrainCatalogue().count(), 4);
    EXPECT_EQ(vehicleCatalogue().photoImage(7), "car_7.png");
    EXPECT_EQ(terrainCatalogue().photoImage(4), "terrain_4.png");
    EXPECT_EQ(vehicleCatalogue().numberText(12), "12/51");
    EXPECT_EQ(terrainCatalogue().numberText(1), "1/4");
    EXPECT_EQ(vehicleCatalogue().clamp(0), 1);
    EXPECT_EQ(vehicleCatalogue().clamp(vehicles::kCount + 1), vehicles::kCount);
    EXPECT_EQ(terrainCatalogue().clamp(3), 3);
}

TEST_F(CatalogueTest, EveryItemHasItsOwnNameAndAPrice) {
    for (const Face& face : {vehicleFace(), terrainFace()}) {
        const std::string fallback = face.name(0);
        for (int id = 1; id <= face.catalogue.count(); ++id) {
            EXPECT_NE(face.name(id), fallback) << face.kind << " " << id;
            EXPECT_GE(face.price(id), 0) << face.kind << " " << id;
            for (int other = 1; other < id; ++other) EXPECT_NE(face.name(id), face.name(other));
        }
    }
}

TEST_F(CatalogueTest, FreshInstallationLocksEveryIdAndTheFlagKeyCarriesTheDecimalId) {
    for (const Face& face : {vehicleFace(), terrainFace()}) {
        SCOPED_TRACE(face.kind);
        const int last = face.catalogue.count();
        for (int id : {1, 2, last, 0, last + 1, -1}) EXPECT_TRUE(face.isLocked(id)) << "id " << id;

        auto* store = engine::SettingsStore::getInstance();
        store->setBoolForKey(face.lockKey(3).c_str(), false);
        store->setBoolForKey(face.lockKey(-1).c_str(), false);
        store->flush();
        EXPECT_FALSE(face.isLocked(3));
        EXPECT_FALSE(face.isLocked(-1));
        EXPECT_TRUE(face.isLocked(1));
        EXPECT_TRUE(face.isLocked(2));
        EXPECT_TRUE(face.isLocked(30)) << "the id, not its index or a prefix of it";

        // The flag outlives a restart: the store is closed and opened again from disk.
        engine::SettingsStore::destroyInstance();
        EXPECT_FALSE(face.isLocked(3));
        EXPECT_TRUE(face.isLocked(2));
    }
    // Each kind reads its own flags.
    auto* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(storekeys::carLocked(2).c_str(), false);
    store->flush();
    EXPECT_FALSE(CarData().isCarLocked(2));
    EXPECT_TRUE(TerrainData().isTerrainLocked(2));
}

// A hull given level by level starts where the row's level-1 fields say, so the two never
// tell different stories (the image generator draws the level-1 hull from those fields).
TEST(CatalogueRowsTest, HullsGivenByLevelStartAtTheRowsLevelOne) {
    for (int id = 1; id <= vehicles::kCount; ++id) {
        const vehicles::Hull& hull = vehicles::kRows[id - 1].hull;
        if (!hull.travel.byLevel) continue;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(hull.travel.byLevel[0].y[k], hull.y[k]) << "vehicle " << id << " box " << k + 1;
            EXPECT_EQ(hull.travel.byLevel[0].density[k], hull.density[k]) << "vehicle " << id << " box " << k + 1;
        }
    }
}

// The distance bands of a profile follow each other without overlapping (the first band a
// distance lies in wins, so an overlap would silently hide a band), and every draw names one
// of the seven coefficients with a range that is not empty.
TEST(CatalogueRowsTest, ProfileBandsFollowEachOtherAndDrawsAreWellFormed) {
    auto wellFormed = [](const terrains::Draws& draws, int terrain) {
        for (int i = 0; i < draws.count; ++i) {
            const terrains::Draw& d = draws.draws[i];
            EXPECT_TRUE(d.coeff >= 0 && d.coeff <= 6) << "terrain " << terrain;
            EXPECT_LE(d.lo, d.hi) << "terrain " << terrain;
            EXPECT_GT(d.divisor, 0.0f) << "terrain " << terrain;
        }
    };
    for (int id = 1; id <= terrains::kCount; ++id) {
        const terrains::Profile& p = terrains::kRows[id - 1].profile;
        wellFormed(p.start, id);
        wellFormed(p.always, id);
        for (int i = 0; i < p.byDistance.count; ++i) {
            const terrains::Band& band = p.byDistance.bands[i];
            wellFormed(band.draws, id);
            EXPECT_LE(band.low.x, band.high.x) << "terrain " << id << " band " << i;
            if (i == 0) continue;
            const terrains::Band& before = p.byDistance.bands[i - 1];
            EXPECT_LE(before.high.x, band.low.x) << "terrain " << id << " band " << i;
            if (before.high.x == band.low.x) {
                EXPECT_FALSE(before.high.included && band.low.included) << "terrain " << id << " band " << i;
            }
        }
    }
}

}  // namespace
