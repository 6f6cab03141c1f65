// Until the game's vehicle table is linked in, draw from the jeep's boxes so every file exists.
// The game's own table (Classes/VehicleTable.cpp) replaces these weak definitions.
#include "VehicleTable.h"

namespace VehicleTable {

__attribute__((weak)) bool bodyRow(int id, BodySpecs* out) {
    if (id < 1 || id > kVehicleCount) return false;
    *out = BodySpecs{1, 0.35f, 0.35f, 0.5f, 0.5f, 1.15f, 1, 1.15f, 1, 1, 0.35f, 1, 0, 0.5f, 0.1f, 0.2f, 0, 0.25f,
                     1.8f, 0, {0.45f, 0.45f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.25f, 0.25f}, {-1.35f, -0.52f, 0.4f, 1.35f}};
    out->frontTyreImage = out->rearTyreImage = static_cast<float>((id - 1) % 27 + 1);
    return true;
}

__attribute__((weak)) bool suspensionEntry(int id, int level, CarSpecs* out) {
    if (id < 1 || id > kVehicleCount || level < 1 || level > kMaxLevel) return false;
    float y[4] = {0, 0.1f, 0.1f, 0}, d[4] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k) {
        out->hullY[k] = y[k];
        out->hullDensity[k] = d[k];
    }
    return true;
}

}  // namespace VehicleTable
