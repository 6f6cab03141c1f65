#pragma once
// The selected vehicle and terrain in the settings store. No state of its own; every write is
// flushed at once. A stored id outside the catalogue (a damaged or edited file) reads as 1, the
// default, so the menus, the garage and the race always agree on what is selected.

class Selected {
public:
    static constexpr int kCarCount = 51;
    static constexpr int kTerrainCount = 4;

    int getSelectedCarId();      // 1-51
    void setSelectedCarId(int id);
    int getSelectedTerrainId();  // 1-4
    void setSelectedTerrainId(int id);
};
