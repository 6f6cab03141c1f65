#include "SelectedCarProp.h"

#include <sstream>

#include "Selected.h"
#include "engine/store/SettingsStore.h"

namespace {

// Zero-filled at program start; shared by every SelectedCarProp.
BodySpecs bodyBuffer;
CarSpecs carBuffer;

int storedLevel(int carId, const char* suffix) {
    std::ostringstream key;
    key << "CAR_" << carId << suffix;
    return engine::SettingsStore::getInstance()->getIntegerForKey(key.str().c_str(), 1);
}

}  // namespace

SelectedCarProp::SelectedCarProp() {
    Selected selected;
    carId = selected.getSelectedCarId();
}

SelectedCarProp::SelectedCarProp(int vehicleId) : carId(vehicleId) {}

std::string SelectedCarProp::getSelectedCarImg() {
    std::ostringstream name;
    name << "car_body_" << carId << ".png";
    return name.str();
}

BodySpecs* SelectedCarProp::getBodySpecs() {
    VehicleTable::bodyRow(carId, &bodyBuffer);
    return &bodyBuffer;
}

CarSpecs* SelectedCarProp::getCarSpecs() {
    const int suspension = storedLevel(carId, "_SUSPENSION");
    const int tyre = storedLevel(carId, "_TYRE");
    const int engineLevel = storedLevel(carId, "_ENGINE");
    const int fourWd = storedLevel(carId, "_4WD");
    VehicleTable::suspensionEntry(carId, suspension, &carBuffer);
    VehicleTable::tyreEntry(carId, tyre, &carBuffer);
    VehicleTable::engineEntry(carId, engineLevel, &carBuffer);
    VehicleTable::fourWdEntry(carId, fourWd, &carBuffer);
    return &carBuffer;
}
