/*
 * Sets up the general selection scene for terrains: one constant record of catalogue, selection
 * accessors and neighbouring scenes goes to the SelectionMenu constructor.
 */
#include "TerrainMenu.h"

#include "Catalogue.h"
#include "MenuBox.h"
#include "Selected.h"

using namespace engine;

namespace {

const SelectionMenu::Kind kTerrainSelection = {
    &terrainCatalogue(),
    [](Selected& selected) { return selected.getSelectedTerrainId(); },
    [](Selected& selected, int id) { selected.setSelectedTerrainId(id); },
    "BACK",
    SceneId::Garage,
    SceneId::VehicleSelection,
    2,
    "Terrain",
    &MenuBox::unclockTerrain,
};

}  // namespace

Scene* TerrainMenu::createScene() {
    Scene* scene = Scene::create();
    // When create gives null the scene is still returned, just without the menu layer.
    if (TerrainMenu* layer = TerrainMenu::create()) scene->addChild(layer);
    return scene;
}

TerrainMenu* TerrainMenu::create() { return createAutoreleased<TerrainMenu>(); }

TerrainMenu::TerrainMenu() : SelectionMenu(kTerrainSelection) {}
