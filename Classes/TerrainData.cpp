/*
 * Passes each id straight to the terrain catalogue; nothing is checked or cached here.
 */
#include "TerrainData.h"

#include "Catalogue.h"

std::string TerrainData::getTerrainName(int id) { return terrainCatalogue().name(id); }
int TerrainData::getTerrainPrice(int id) { return terrainCatalogue().price(id); }
bool TerrainData::isTerrainLocked(int id) { return terrainCatalogue().isLocked(id); }
