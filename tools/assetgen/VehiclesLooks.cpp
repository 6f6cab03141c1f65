// The look table: what each vehicle is drawn as and in which colours, by vehicle id. The
// names come from the game's own catalogue; the drawing of each kind is in its family file.
#include <algorithm>
#include <vector>

#include "VehicleRows.h"
#include "Vehicles.h"

namespace art {

namespace {

// Turns a vehicle id into the kind, colours, livery and traits it is drawn with. Rows typed in by
// hand are joined once with the names from the game's table into a list that stays in memory, and
// each lookup then returns a reference into that list. Position is the only link between a row, a
// name and an id, so the order of the rows must not change. The photo code uses the kind found
// here to pick the body style, and the image captions use the name.
struct LookRow {
    Kind kind;
    Rgb paint;
    Rgb accent;
    // The last two fields have defaults, so a row may stop after its accent colour. Rows are
    // filled by position: one that needs traits must spell out its livery first, as vehicle 21
    // does with Parcel and then kClosedLoad.
    Livery livery = Livery::Plain;
    unsigned traits = 0;
};

}  // namespace

// The first call builds the list and later calls only index into it. The reference stays valid
// after the call because the list is static and is not changed once built.
const VehicleLook& vehicleLook(int id) {
    // kind, paint, accent, and the livery and traits of vehicles that differ by more than colour;
    // one row per vehicle id (the comment), in id order
    static const LookRow rows[] = {
        {Kind::Jeep, hex(0xd8402c), hex(0x3a3a3a)},                                   // 1
        {Kind::Jeep, hex(0x6b7a3a), hex(0x3f4a22), Livery::Camouflage},               // 2
        {Kind::Sport, hex(0xe8262a), hex(0x202020)},                                  // 3
        {Kind::Mini, hex(0x6fc3e8), hex(0xf4f4f4)},                                   // 4
        {Kind::Car, hex(0x3fae49), hex(0xd8e8d0)},                                    // 5
        {Kind::Jeep, hex(0x2f6fd6), hex(0x2a2a2a)},                                   // 6
        {Kind::Offroad, hex(0xf08a1c), hex(0x303030)},                                // 7
        {Kind::Offroad, hex(0xf4cc22), hex(0x303030)},                                // 8
        {Kind::Pickup, hex(0xa8282a), hex(0xc8ccd2)},                                 // 9
        {Kind::Wagon, hex(0x2d8a5a), hex(0xc4a46a)},                                  // 10
        {Kind::Jeep, hex(0x4caa3a), hex(0x2a2a2a)},                                   // 11
        {Kind::Taxi, hex(0xf6c81e), hex(0x202020)},                                   // 12
        {Kind::Jeep, hex(0x5c6a32), hex(0x8a7a4a), Livery::Camouflage},               // 13
        {Kind::Mini, hex(0x8ccf3a), hex(0xf4f4f4)},                                   // 14
        {Kind::Quad, hex(0xd83a2a), hex(0x2a2a2a)},                                   // 15
        {Kind::Ambulance, hex(0xf6f6f4), hex(0xd8262a)},                              // 16
        {Kind::Buggy, hex(0xf09a22), hex(0x2a2a2a)},                                  // 17
        {Kind::Van, hex(0x7cc4e4), hex(0xf4f4f4)},                                    // 18
        {Kind::Camper, hex(0xf2ead6), hex(0x9a5a2a)},                                 // 19
        {Kind::Race, hex(0xd8202a), hex(0xf4f4f4)},                                   // 20
        {Kind::Van, hex(0xf4f4f0), hex(0x8a5a2a), Livery::Parcel, kClosedLoad},       // 21
        {Kind::Cross, hex(0xf07a1a), hex(0x2a2a2a)},                                  // 22
        {Kind::Offroad, hex(0x22a0a0), hex(0x303030)},                                // 23
        {Kind::Jeep, hex(0x3a3e46), hex(0xe0a020)},                                   // 24
        {Kind::Truck, hex(0x2f62c8), hex(0xd8d8d8)},                                  // 25
        {Kind::Police, hex(0xf6f6f6), hex(0x1e3a8a)},                                 // 26
        {Kind::Truck, hex(0xc8302a), hex(0xd8d8d8)},                                  // 27
        {Kind::Golf, hex(0xf6f6f2), hex(0x2f9a4a)},                                   // 28
        {Kind::Fork, hex(0xf6c21e), hex(0x303030)},                                   // 29
        {Kind::Fork, hex(0xf08a1c), hex(0x303030)},                                   // 30
        {Kind::Truck, hex(0x2f8a4a), hex(0xd8d8d8)},                                  // 31
        {Kind::Bus, hex(0xf6b41a), hex(0x202020)},                                    // 32
        {Kind::Van, hex(0x2a3e7a), hex(0xf4f4f4), Livery::PoliceCheck, kBlueBeacon},  // 33
        {Kind::Limo, hex(0x23252c), hex(0xc8ccd2)},                                   // 34
        {Kind::Van, hex(0xf6d21e), hex(0x1e4aa0), Livery::PostBand, kClosedLoad},     // 35
        {Kind::Tractor, hex(0x3a9a3a), hex(0xf6c21e)},                                // 36
        {Kind::Tractor, hex(0xd8302a), hex(0xe8e8e8)},                                // 37
        {Kind::Tractor, hex(0x2f6fd0), hex(0xf6c21e)},                                // 38
        {Kind::Roller, hex(0xf6c21e), hex(0x303030)},                                 // 39
        {Kind::Classic, hex(0xe8dcc0), hex(0xb8282a)},                                // 40
        {Kind::Scooter, hex(0x7ad8c0), hex(0xf4f4f4)},                                // 41
        {Kind::Bike, hex(0x2a2a30), hex(0xc8ccd2)},                                   // 42
        {Kind::Bike, hex(0x2a62d8), hex(0xf4f4f4)},                                   // 43
        {Kind::Van, hex(0x3ab4b0), hex(0xf4f4ee), Livery::TwoTone},                   // 44
        {Kind::Pickup, hex(0xf07a22), hex(0xc8ccd2)},                                 // 45
        {Kind::Dump, hex(0xf6b41a), hex(0x6a6e76)},                                   // 46
        {Kind::Fire, hex(0xd8202a), hex(0xe8e8e8)},                                   // 47
        {Kind::Monster, hex(0x7a3ac8), hex(0xf6a21e)},                                // 48
        {Kind::Vintage, hex(0x1f5a3a), hex(0x1a1a1a)},                                // 49
        {Kind::Jeep, hex(0xf08a1c), hex(0x2a2a2a)},                                   // 50
        {Kind::Mini, hex(0xf7922a), hex(0xf4f4f4)},                                   // 51
    };
    // The array takes its size from its rows, so one row too few or too many stops the build here.
    // Two swapped rows still pass, and each vehicle would then wear the other's look.
    static_assert(sizeof(rows) / sizeof(rows[0]) == VehicleTable::kVehicleCount, "one look per vehicle");
    // The lambda runs once, when control first reaches this line. It can read the rows without
    // capturing them because they are static too.
    static const std::vector<VehicleLook> looks = [] {
        std::vector<VehicleLook> all;
        for (int i = 0; i < VehicleTable::kVehicleCount; ++i) {
            // Both tables are read with the same zero-based index: i = 20 joins the 21st name to
            // the row marked 21.
            const LookRow& r = rows[i];
            // The values are matched to the members of VehicleLook by position, so a change to the
            // order of its members must be repeated here.
            all.push_back({vehicles::kRows[i].name, r.kind, r.paint, r.accent, r.livery, r.traits});
        }
        return all;
    }();
    // Ids start at 1 and the list at 0. An id out of range gets the nearest vehicle instead of an
    // error: with 51 rows, 0 gives index 0 and 60 gives index 50. A caller that must tell a bad id
    // apart has to check it first, as vehicleImageCaption does.
    int i = std::max(1, std::min(VehicleTable::kVehicleCount, id)) - 1;
    return looks[i];
}

}  // namespace art
