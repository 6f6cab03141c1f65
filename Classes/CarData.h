#pragma once
// The vehicle catalogue: display name and unlock price by vehicle id (1-51), and the stored
// lock flag "CAR_LOCKED_NR_<id>" (absent = locked). No state of its own. Names and prices live in
// CarDataTable.cpp, apart from the store, so the image generator shares them.
#include <string>

class CarData {
public:
    std::string getCarName(int id);   // "CAR" for an id outside the table
    int getCarPrice(int id);          // 1000000 for an id outside the table
    bool isCarLocked(int id);         // reads the flag for every id, 1 included
};
