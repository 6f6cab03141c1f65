#pragma once
// The selected vehicle and terrain in the settings store. No state of its own; every write is
// flushed at once. A stored id outside the catalogue (a damaged or edited file) reads as 1, the
// default, so the menus, the garage and the race always agree on what is selected.

#include "TerrainRows.h"
#include "VehicleRows.h"

class Selected {
public:
    static constexpr int kCarCount = vehicles::kCount;
    static constexpr int kTerrainCount = terrains::kCount;

    int getSelectedCarId();      // 1..kCarCount
    void setSelectedCarId(int id);
    int getSelectedTerrainId();  // 1..kTerrainCount
    void setSelectedTerrainId(int id);
};
