#pragma once
// The two records the car is built from, filled from a vehicle's row (VehicleRows.h): the body
// record and the tuning record's per-level upgrade entries. Plain arithmetic with no
// dependency on the engine (the image generator reads them too).
#include "VehicleRows.h"

// Body record: 32 floats, in this order.
struct BodySpecs {
    float frontTyreImage;
    float frontWheelScale;
    float rearWheelScale;
    float frontWheelRadius;
    float rearWheelRadius;
    float frontWheelX;
    float frontWheelDrop;
    float rearWheelX;
    float rearWheelDrop;
    float drawOrder;
    float bodyScale;
    float rearTyreImage;
    float ballastX;
    float ballastY;
    float ballastHalfWidth;
    float ballastHalfHeight;
    float ballastDensity;
    float chassisHalfHeight;
    float chassisHalfWidth;
    float bodySpriteOffsetY;
    float hullHalfWidth[4];
    float hullHalfHeight[4];
    float hullX[4];
};
static_assert(sizeof(BodySpecs) == 32 * sizeof(float), "the body record is 32 floats");

// Tuning record: 16 floats, in this order.
struct CarSpecs {
    float wheelFriction;
    float rearMotorTorque;
    float frontMotorTorque;
    float fourWheelDrive;
    float rearSpringHz;
    float rearSpringDamping;
    float frontSpringHz;
    float frontSpringDamping;
    float hullY[4];
    float hullDensity[4];
};
static_assert(sizeof(CarSpecs) == 16 * sizeof(float), "the tuning record is 16 floats");

#include <vector>

namespace VehicleTable {

constexpr int kVehicleCount = vehicles::kCount;
constexpr int kMaxLevel = vehicles::kMaxLevel;

// Each returns false and writes nothing for an id outside 1..kVehicleCount or a level outside 1..10.
bool bodyRow(int vehicleId, BodySpecs* out);
bool suspensionEntry(int vehicleId, int level, CarSpecs* out);  // fields 4..15
bool tyreEntry(int vehicleId, int level, CarSpecs* out);        // field 0
bool engineEntry(int vehicleId, int level, CarSpecs* out);      // field 1, and field 2 set to 0
bool fourWdEntry(int vehicleId, int level, CarSpecs* out);      // fields 2 and 3

// The tyre image numbers n ("tire_<n>.png") that some vehicle uses, in increasing order.
std::vector<int> tyreImages();

// Where the driver's head sits: offset from the chassis origin (m) and the head sprite's scale.
struct DriverSeat {
    float x;
    float y;
    float scale;  // < 0: keep the current scale
};
constexpr float kKeepDriverScale = vehicles::kKeepHeadScale;
// False for a vehicle with no seat (its head stays where the car put it).
bool driverSeat(int vehicleId, DriverSeat* out);

}  // namespace VehicleTable
