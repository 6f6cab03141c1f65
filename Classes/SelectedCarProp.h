#pragma once
// The selected vehicle's two data records: the body record (boxes, wheels, sprite scales) and
// the tuning record at the vehicle's stored upgrade levels.
//
// Both records live in static buffers shared by every SelectedCarProp: a lookup overwrites the
// buffer in place and returns its address, so a later lookup changes what earlier callers see.
// A vehicle id with no row (VehicleRows.h) or a level outside 1..10 writes nothing.
#include <string>
#include "VehicleTable.h"

class SelectedCarProp {
public:
    // Reads the selected vehicle id ("CAR_ID", default 1).
    SelectedCarProp();
    // For a given vehicle id (the car uses it to fall back to vehicle 1 on a bad stored id).
    explicit SelectedCarProp(int vehicleId);

    // "car_body_<id>.png"
    std::string getSelectedCarImg();
    // The shared body buffer, filled with the row of carId.
    BodySpecs* getBodySpecs();
    // The shared tuning buffer, filled for carId at its stored suspension, tyre, engine and 4WD
    // levels, in that order (the 4WD entry comes last and sets the front torque).
    CarSpecs* getCarSpecs();

    int getCarId() const { return carId; }

private:
    int carId;
};
