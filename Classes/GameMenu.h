#pragma once
// The vehicle selection scene (the first scene): the selection scene over the vehicle
// catalogue. MENU leads to the secondary menu, NEXT on to the terrain selection; the unlock
// dialog is of kind 1 and a "Vehicle" reward unlocks the shown vehicle.
#include <string>

#include "SelectionMenu.h"

class GameMenu : public SelectionMenu {
public:
    static engine::Scene* createScene();
    static GameMenu* create();
    GameMenu();

    void previousCar(engine::Ref* sender) { previousItem(); }
    void nextCar(engine::Ref* sender) { nextItem(); }
    void changeCarPhoto() { changePhoto(); }

    std::string getCarName(int id) { return itemName(id); }
    int getCarPrice(int id) { return itemPrice(id); }
    engine::Sprite* getCarSprite() { return getPhotoSprite(); }

    int getCarId() const { return getItemId(); }
    engine::Label* getCarNameLabel() const { return getNameLabel(); }
    engine::Label* getCarNumberLabel() const { return getNumberLabel(); }
};
