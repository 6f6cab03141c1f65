/*
 * Builds the vehicle selection scene by handing the shared selection menu a constant table with
 * the vehicle catalogue, accessors for the selected car id and the neighbouring scenes.
 */
#include "GameMenu.h"

#include "Catalogue.h"
#include "MenuBox.h"
#include "Selected.h"

using namespace engine;

namespace {

const SelectionMenu::Kind kVehicleSelection = {
    &vehicleCatalogue(),
    [](Selected& selected) { return selected.getSelectedCarId(); },
    [](Selected& selected, int id) { selected.setSelectedCarId(id); },
    "MENU",
    SceneId::TerrainSelection,
    SceneId::SecondaryMenu,
    1,
    "Vehicle",
    &MenuBox::unclockVehicle,
};

}  // namespace

Scene* GameMenu::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be created, the caller still gets a scene, but an empty one.
    if (GameMenu* layer = GameMenu::create()) scene->addChild(layer);
    return scene;
}

GameMenu* GameMenu::create() { return createAutoreleased<GameMenu>(); }

GameMenu::GameMenu() : SelectionMenu(kVehicleSelection) {}
