#pragma once
// The vehicle catalogue as the menus ask it: display name and unlock price by vehicle id, and
// the stored lock flag "CAR_LOCKED_NR_<id>" (absent = locked). No state of its own; the rows
// are VehicleRows.h, read through the vehicle Catalogue.
#include <string>

class CarData {
public:
    std::string getCarName(int id);   // "CAR" for an id outside the table
    int getCarPrice(int id);          // 1000000 for an id outside the table
    bool isCarLocked(int id);         // reads the flag for every id, 1 included
};
