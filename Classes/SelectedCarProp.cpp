/*
 * Looks up the data rows of one vehicle, whose id is settled in the constructor, from the store or
 * from the caller. The getters fill file-level buffers and return their addresses, so callers
 * share the data. Upgrade levels are read from the store on every getCarSpecs call.
 */
#include "SelectedCarProp.h"

#include "Progress.h"
#include "Selected.h"

namespace {

// Zero-filled at program start; shared by every SelectedCarProp.
BodySpecs bodyBuffer;
CarSpecs carBuffer;


}  // namespace

SelectedCarProp::SelectedCarProp() {
    Selected selected;
    carId = selected.getSelectedCarId();
}

SelectedCarProp::SelectedCarProp(int vehicleId) : carId(vehicleId) {}

std::string SelectedCarProp::getSelectedCarImg() {
    return vehicles::bodyImage(carId);
}

BodySpecs* SelectedCarProp::getBodySpecs() {
    VehicleTable::bodyRow(carId, &bodyBuffer);
    return &bodyBuffer;
}

CarSpecs* SelectedCarProp::getCarSpecs() {
    Progress progress;
    const int suspension = progress.getUpgradeLevel(carId, storekeys::Upgrade::Suspension);
    const int tyre = progress.getUpgradeLevel(carId, storekeys::Upgrade::Tyre);
    const int engineLevel = progress.getUpgradeLevel(carId, storekeys::Upgrade::Engine);
    const int fourWd = progress.getUpgradeLevel(carId, storekeys::Upgrade::FourWd);
    // All four entries go into the same buffer, so the record is complete only after the last
    // call.
    VehicleTable::suspensionEntry(carId, suspension, &carBuffer);
    VehicleTable::tyreEntry(carId, tyre, &carBuffer);
    VehicleTable::engineEntry(carId, engineLevel, &carBuffer);
    VehicleTable::fourWdEntry(carId, fourWd, &carBuffer);
    return &carBuffer;
}
