#pragma once
// The terrain catalogue as the menus ask it: display name and unlock price by terrain id, and
// the stored lock flag "TERRAIN_LOCKED_NR_<id>" (absent = locked). No state of its own; the
// rows are TerrainRows.h, read through the terrain Catalogue.
#include <string>

class TerrainData {
public:
    std::string getTerrainName(int id);   // "Terrain" for an id outside the table
    int getTerrainPrice(int id);          // 1000000 for an id outside the table
    bool isTerrainLocked(int id);         // reads the flag for every id, 1 included
};
