#pragma once
// Every key of the player's progress in the settings store, built in one place. The game
// reaches the keys through its store wrappers (Account, Selected, Progress, CarData,
// TerrainData); tools and tests build them here too, so each key is spelled exactly once.
// Numbers inside keys are plain decimal (no leading zeros, a minus sign when negative).
#include <string>

namespace storekeys {

// The four upgrades of a vehicle, in the order the race reads them.
enum class Upgrade { Suspension, Tyre, Engine, FourWd };
inline constexpr Upgrade kUpgrades[] = {Upgrade::Suspension, Upgrade::Tyre, Upgrade::Engine, Upgrade::FourWd};

inline const char* balance() { return "10COINS10"; }           // coin balance (integer)
inline const char* selectedCar() { return "CAR_ID"; }          // selected vehicle id (integer)
inline const char* selectedTerrain() { return "TERRAIN_ID"; }  // selected terrain id (integer)
inline const char* shareActive() { return "13435SHAREACTIVE"; }  // share bonus still available (boolean)
inline const char* ghostShown() { return "GHOST_SHOWN"; }  // the best run's ghost drives along (boolean, default true)

// Best distance of a terrain, by its 0-based index (terrain id - 1).
inline std::string bestDistance(int terrainIndex) { return "STAGE_" + std::to_string(terrainIndex); }

// Upgrade level of a vehicle, 1-10.
inline std::string upgradeLevel(int carId, Upgrade upgrade) {
    const char* suffix = "_ENGINE";
    switch (upgrade) {
        case Upgrade::Suspension: suffix = "_SUSPENSION"; break;
        case Upgrade::Tyre: suffix = "_TYRE"; break;
        case Upgrade::Engine: suffix = "_ENGINE"; break;
        case Upgrade::FourWd: suffix = "_4WD"; break;
    }
    return "CAR_" + std::to_string(carId) + suffix;
}

// Lock flags (boolean, absent = locked), by the 1-based ids.
inline std::string carLocked(int carId) { return "CAR_LOCKED_NR_" + std::to_string(carId); }
inline std::string terrainLocked(int terrainId) { return "TERRAIN_LOCKED_NR_" + std::to_string(terrainId); }

}  // namespace storekeys
