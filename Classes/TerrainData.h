#pragma once
// The terrain catalogue: display name and unlock price by terrain id (1-4), and the stored
// lock flag "TERRAIN_LOCKED_NR_<id>" (absent = locked). No state of its own.
#include <string>

class TerrainData {
public:
    std::string getTerrainName(int id);   // "Terrain" for an id outside the table
    int getTerrainPrice(int id);          // 1000000 for an id outside the table
    bool isTerrainLocked(int id);         // reads the flag for every id, 1 included
};
