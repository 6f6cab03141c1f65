/*
 * Turns static per-vehicle data into flat specs that callers receive through out pointers. Lookups
 * check their arguments first and return false without touching the output if an id, level or
 * pointer is unusable. After that they pick the vehicle's row and either copy stored values or
 * compute them from a base and the level. Upgrade functions fill only their own fields of
 * CarSpecs, so the rest of the record keeps what it held. The code holds no mutable state.
 */
#include "VehicleTable.h"

#include <set>

// The records of a vehicle from its row: the body record field by field, and each upgrade's
// entry from the row's curve at the level asked for.

namespace {

using vehicles::Row;

// Share of the full per-level drop and gain at each suspension level (level 10 takes the whole).
const float kLevelShare[VehicleTable::kMaxLevel] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f};

// Rises by 0.5 per level up to 9.0 at level 9, then by a full 1.0 to reach 10.0 at level 10.
const float kSpringHz[VehicleTable::kMaxLevel] = {5.0f, 5.5f, 6.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 9.0f, 10.0f};

// Ids count from 1, so 0 is rejected.
bool validId(int id) { return id >= 1 && id <= VehicleTable::kVehicleCount; }
bool validLevel(int level) { return level >= 1 && level <= VehicleTable::kMaxLevel; }

// Does no range check, so callers must pass validId first; id 1 maps to index 0.
const Row& rowOf(int id) { return vehicles::kRows[id - 1]; }

// The sum becomes a float before the division, so fractions survive: offset 10, perLevel 1,
// divisor 4 at level 3 gives 3.25.
float departureValue(const vehicles::SpringDeparture& d, int level) {
    return float(d.offset + d.perLevel * level) / float(d.divisor);
}

}  // namespace

namespace VehicleTable {

// Covers the parts that do not depend on level. Hull heights and densities do, and come from
// suspensionEntry.
bool bodyRow(int vehicleId, BodySpecs* out) {
    if (!validId(vehicleId) || !out) return false;
    const Row& r = rowOf(vehicleId);
    out->frontTyreImage = float(r.front.tyreImage);
    out->frontWheelScale = r.front.scale;
    out->rearWheelScale = r.rear.scale;
    out->frontWheelRadius = r.front.radius;
    out->rearWheelRadius = r.rear.radius;
    out->frontWheelX = r.front.x;
    out->frontWheelDrop = r.front.drop;
    out->rearWheelX = r.rear.x;
    out->rearWheelDrop = r.rear.drop;
    out->drawOrder = float(static_cast<int>(r.drawOrder));
    out->bodyScale = r.bodyScale;
    out->rearTyreImage = float(r.rear.tyreImage);
    out->ballastX = r.ballast.x;
    out->ballastY = r.ballast.y;
    out->ballastHalfWidth = r.ballast.halfWidth;
    out->ballastHalfHeight = r.ballast.halfHeight;
    out->ballastDensity = r.ballast.density;
    out->chassisHalfHeight = r.chassis.halfHeight;
    out->chassisHalfWidth = r.chassis.halfWidth;
    out->bodySpriteOffsetY = 0;  // every body sprite sits on its chassis
    for (int k = 0; k < 4; ++k) {
        out->hullHalfWidth[k] = r.hull.halfWidth[k];
        out->hullHalfHeight[k] = r.hull.halfHeight[k];
        out->hullX[k] = r.hull.x[k];
    }
    return true;
}

bool suspensionEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    const Row& row = rowOf(vehicleId);
    const int i = level - 1;
    float rearHz = kSpringHz[i];
    float frontHz = kSpringHz[i];
    // Default damping runs from 2 at level 1 to 11 at level 10; the departures below may replace
    // it.
    float rearDamping = float(level + 1);
    float frontDamping = float(level + 1);
    // Ranges include both ends. One departure can set several fields through its bits, and where
    // two overlap on a field the later one wins.
    for (int d = 0; d < row.springs.count; ++d) {
        const vehicles::SpringDeparture& departure = row.springs.departures[d];
        if (level < departure.from || level > departure.to) continue;
        const float value = departureValue(departure, level);
        if (departure.fields & vehicles::kRearHz) rearHz = value;
        if (departure.fields & vehicles::kFrontHz) frontHz = value;
        if (departure.fields & vehicles::kRearDamping) rearDamping = value;
        if (departure.fields & vehicles::kFrontDamping) frontDamping = value;
    }
    out->rearSpringHz = rearHz;
    out->rearSpringDamping = rearDamping;
    out->frontSpringHz = frontHz;
    out->frontSpringDamping = frontDamping;

    const vehicles::Hull& hull = row.hull;
    // A per-level table replaces the drop and gain formula entirely, hence the early return.
    if (hull.travel.byLevel) {
        const vehicles::HullLevel& at = hull.travel.byLevel[i];
        for (int k = 0; k < 4; ++k) {
            out->hullY[k] = at.y[k];
            out->hullDensity[k] = at.density[k];
        }
        return true;
    }
    const float share = kLevelShare[i];
    for (int k = 0; k < 4; ++k) {
        // At level 1 the share is 0, so the stored height stands; with a drop of 10, level 5
        // lowers it by 4.
        out->hullY[k] = hull.y[k] - hull.travel.drop * share;
        // Bit k selects hull part k: a mask of 5 lets parts 0 and 2 gain density.
        const bool gains = (hull.travel.gainMask >> k) & 1u;
        out->hullDensity[k] = hull.density[k] + (gains ? hull.travel.gain * share : 0.0f);
    }
    return true;
}

bool tyreEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    const vehicles::Grip& grip = rowOf(vehicleId).grip;
    // Without a table, friction grows by 1 per level from atLevel1, so level 4 adds 3.
    out->wheelFriction = grip.byLevel ? grip.byLevel[level - 1] : float(grip.atLevel1 + (level - 1));
    return true;
}

bool engineEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    const vehicles::Engine& engine = rowOf(vehicleId).engine;
    float torque = 0;
    switch (engine.shape) {
        case vehicles::EngineShape::Gentle:
            // Level 1 is the bare base and level 2 is already base + 4; later levels add 2 each.
            torque = (level == 1) ? engine.base : engine.base + 2.0f * float(level);
            break;
        case vehicles::EngineShape::Strong:
            torque = engine.base + 5.0f * float(level - 1);
            break;
        case vehicles::EngineShape::Steady:
            torque = engine.base + 4.0f * float(level - 1);
            break;
    }
    out->rearMotorTorque = torque;
    // Also clears front torque, so running this after fourWdEntry on the same record would erase
    // its torque but leave fourWheelDrive set.
    out->frontMotorTorque = 0;
    return true;
}

bool fourWdEntry(int vehicleId, int level, CarSpecs* out) {
    if (!validId(vehicleId) || !validLevel(level) || !out) return false;
    // Level 1 means no front drive; torque starts at level 2.
    if (level == 1) {
        out->frontMotorTorque = 0;
        out->fourWheelDrive = 0;
        return true;
    }
    const vehicles::Engine& engine = rowOf(vehicleId).engine;
    float torque = 0;
    switch (engine.shape) {
        case vehicles::EngineShape::Gentle:
            torque = engine.base + 2.0f * float(level);
            break;
        case vehicles::EngineShape::Strong:
            // Counting from level 2 makes the first driven level equal the base, one step behind
            // the rear torque of the same level.
            torque = engine.base + 5.0f * float(level - 2);
            break;
        case vehicles::EngineShape::Steady:
            // Level 10 gets 34 above base, where the formula would give 32.
            torque = (level == 10) ? engine.base + 34.0f : engine.base + 4.0f * float(level - 2);
            break;
    }
    out->frontMotorTorque = torque;
    out->fourWheelDrive = 1;
    return true;
}

std::vector<int> tyreImages() {
    // The set drops images shared between wheels or vehicles and yields the ids in ascending
    // order.
    std::set<int> used;
    for (const Row& row : vehicles::kRows) used.insert({row.front.tyreImage, row.rear.tyreImage});
    return std::vector<int>(used.begin(), used.end());
}

bool driverSeat(int vehicleId, DriverSeat* out) {
    if (!validId(vehicleId) || !out) return false;
    const vehicles::Seat& seat = rowOf(vehicleId).seat;
    // False here means a valid vehicle whose row gives no seat, so callers cannot tell it from a
    // bad id.
    if (!seat.given) return false;
    *out = DriverSeat{seat.x, seat.y, seat.scale};
    return true;
}

}  // namespace VehicleTable
