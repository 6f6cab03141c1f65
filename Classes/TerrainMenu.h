#pragma once
// The terrain selection scene: the selection scene over the terrain catalogue. BACK returns to
// the vehicle selection, NEXT goes on to the garage; the unlock dialog is of kind 2 and a
// "Terrain" reward unlocks the shown terrain.
#include <string>

#include "SelectionMenu.h"

class TerrainMenu : public SelectionMenu {
public:
    static engine::Scene* createScene();
    static TerrainMenu* create();
    TerrainMenu();

    void previousTerrain(engine::Ref* sender) { previousItem(); }
    void nextTerrain(engine::Ref* sender) { nextItem(); }
    void changeTerrainPhoto() { changePhoto(); }

    std::string getTerrainName(int id) { return itemName(id); }
    int getTerrainPrice(int id) { return itemPrice(id); }
    engine::Sprite* getTerrainSprite() { return getPhotoSprite(); }

    int getTerrainId() const { return getItemId(); }
    engine::Label* getTerrainNameLabel() const { return getNameLabel(); }
    engine::Label* getTerrainNumberLabel() const { return getNumberLabel(); }
};
