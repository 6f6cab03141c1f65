/*
 * Ties each of the six scene ids to the createScene function of its class.
 */
#include "SceneList.h"

#include "CarSpecification.h"
#include "Coins.h"
#include "GameMenu.h"
#include "HelloWorld.h"
#include "MenuGame.h"
#include "SceneFlow.h"
#include "TerrainMenu.h"

// Only function addresses are stored here; a scene is built when sceneflow::make calls its
// factory.
void installScenes() {
    sceneflow::setFactory(SceneId::VehicleSelection, &GameMenu::createScene);
    sceneflow::setFactory(SceneId::TerrainSelection, &TerrainMenu::createScene);
    sceneflow::setFactory(SceneId::Garage, &CarSpecification::createScene);
    sceneflow::setFactory(SceneId::Race, &HelloWorld::createScene);
    sceneflow::setFactory(SceneId::CoinShop, &Coins::createScene);
    sceneflow::setFactory(SceneId::SecondaryMenu, &MenuGame::createScene);
}
