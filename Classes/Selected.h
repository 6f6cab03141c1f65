#pragma once
// The selected vehicle ("CAR_ID", default 1) and terrain ("TERRAIN_ID", default 1) in the
// settings store. No state of its own; every write is flushed at once.

class Selected {
public:
    int getSelectedCarId();
    void setSelectedCarId(int id);
    int getSelectedTerrainId();
    void setSelectedTerrainId(int id);
};
