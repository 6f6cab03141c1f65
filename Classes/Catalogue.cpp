/*
 * Answers for an item id from two constant catalogues, one over the vehicle rows and one over the
 * terrain rows. Names and prices come from the rows, photos and lock keys from the kind's
 * functions.
 */
#include "Catalogue.h"

#include "StoreKeys.h"
#include "TerrainRows.h"
#include "VehicleRows.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr int kPriceOutsideTheTable = 1000000;

constexpr Catalogue kVehicles(vehicles::kRows, {"CAR", &vehicles::photoImage, &storekeys::carLocked});
constexpr Catalogue kTerrains(terrains::kRows, {"Terrain", &terrains::photoImage, &storekeys::terrainLocked});

}  // namespace

std::string Catalogue::name(int id) const {
    std::string text = kind.defaultName;
    // Ids start at 1 and rows at 0: id 1 reads row 0, while id 0 keeps the default name.
    if (has(id)) text = nameAt(rows, id - 1);
    return text;
}

int Catalogue::price(int id) const { return has(id) ? priceAt(rows, id - 1) : kPriceOutsideTheTable; }

bool Catalogue::isLocked(int id) const {
    return engine::SettingsStore::getInstance()->getBoolForKey(kind.lockKey(id).c_str(), true);
}

std::string Catalogue::photoImage(int id) const { return kind.photoImage(id); }

std::string Catalogue::numberText(int id) const { return std::to_string(id) + "/" + std::to_string(itemCount); }

const Catalogue& vehicleCatalogue() { return kVehicles; }
const Catalogue& terrainCatalogue() { return kTerrains; }
