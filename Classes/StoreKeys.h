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

// A race under way, kept while it runs (RunKeeper) so that a session that ends in any other
// way than the race's own end or the pause panel still pays the run at the next start.
// The names are short enough for a string to hold them without allocating: the race writes them
// while it runs, and a race frame allocates nothing.
inline const char* pendingRun() { return "RUN_KEPT"; }                 // 1: a run is kept, 0: none
inline const char* pendingRunCoins() { return "RUN_KEPT_COINS"; }      // its coins not yet credited
inline const char* pendingRunTerrain() { return "RUN_KEPT_STAGE"; }    // its 0-based terrain index
inline const char* pendingRunDistance() { return "RUN_KEPT_METRES"; }  // its distance, shown metres
inline const char* pendingRunCans() { return "RUN_KEPT_CANS"; }        // fuel cans it took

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
