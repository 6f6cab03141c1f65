// velmora-sim specs --vehicle V [--levels S,T,E,W]
// Prints the vehicle's body record and its tuning record at the given suspension, tyre, engine
// and 4WD levels (default 1,1,1,1) as one JSON object. The four-element fields are arrays.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Commands.h"
#include "SimSupport.h"
#include "VehicleTable.h"

namespace {

// Checks the arguments strictly, fills a body record and a tuning record from VehicleTable, and
// builds the whole JSON object in a string before printing it, so a rejected command line leaves
// stdout empty. Rejections go through fail, whose 2 becomes the exit code. The vehicle id and each
// level share parseWhole. The field and array helpers put a comma first, so they can only follow a
// field that is already written.
int fail(const std::string& message) {
    std::fprintf(stderr, "velmora-sim specs: %s\n", message.c_str());
    return 2;
}

// Stricter than strtol, which skips leading blanks and takes a plus sign: the first character must
// be a digit or a minus, and nothing may follow the number. " 5", "+5", "5x" and a lone "-" all
// fail, while "007" gives 7. out is written only on success.
bool parseWhole(const std::string& text, long lo, long hi, long* out) {
    if (text.empty() || text.size() > 11) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return false;
    if (value < lo || value > hi) return false;
    *out = value;
    return true;
}

// Cuts the text at its commas and checks each piece by itself; "3,1,10,2" gives 3, 1, 10, 2. On
// failure the earlier entries may already be overwritten, so the caller must not use the array
// then.
bool parseLevelList(const std::string& text, int levels[4]) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = (i == 3);
        // The first three pieces must end at a comma and the fourth must not. "1,2,3" fails at the
        // third piece and "1,2,3,4,5" at the fourth; an empty piece, as in "1,,3,4", is refused by
        // parseWhole.
        if (last != (comma == std::string::npos)) return false;
        const std::string part = text.substr(start, last ? std::string::npos : comma - start);
        long value = 0;
        if (!parseWhole(part, 1, VehicleTable::kMaxLevel, &value)) return false;
        levels[i] = int(value);
        start = comma + 1;
    }
    return true;
}

void putNumber(std::string& out, float value) {
    char buffer[32];
    // Nine significant digits are enough to read back the same float: 0.1f prints as 0.100000001,
    // and a whole value such as 3 prints without a decimal point.
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    out += buffer;
}

// The name goes in unescaped, so it must need no JSON escaping. "bodyScale" with 0.5 appends
// ,"bodyScale":0.5 to the text.
void putField(std::string& out, const char* name, float value) {
    out += ",\"";
    out += name;
    out += "\":";
    putNumber(out, value);
}

void putArray(std::string& out, const char* name, const float values[4]) {
    out += ",\"";
    out += name;
    out += "\":[";
    for (int i = 0; i < 4; ++i) {
        if (i) out += ',';
        putNumber(out, values[i]);
    }
    out += ']';
}

}  // namespace

int runSpecsCommand(const SimArgs& args) {
    std::string vehicleText;
    std::string levelsText = "1,1,1,1";
    bool haveVehicle = false;
    // Help is looked for in a pass of its own, so it wins even when other arguments are wrong or
    // it stands where a value belongs.
    for (const std::string& flag : args) {
        if (flag == "--help" || flag == "-h") {
            std::printf("usage: velmora-sim specs --vehicle V [--levels S,T,E,W]\n"
                        "  --vehicle V        the vehicle, %s\n"
                        "  --levels S,T,E,W   suspension, tyre, engine and 4WD levels, 1-10 each (default 1,1,1,1)\n"
                        "Prints the vehicle's body record and its tuning record at those levels as one JSON object.\n",
                        sim::vehicleRange().c_str());
            return 0;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--vehicle" && flag != "--levels")
            return fail("unknown argument '" + flag + "' (see velmora-sim specs --help)");
        // Only a double dash marks a missing value. "-3" is taken as a value here and then refused
        // by the range check.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(flag + " needs a value");
        // Steps over the value so that the loop lands on the next flag. A repeated flag replaces
        // the earlier value.
        const std::string& value = args[++i];
        if (flag == "--vehicle") {
            vehicleText = value;
            haveVehicle = true;
        } else {
            levelsText = value;
        }
    }
    if (!haveVehicle) return fail("--vehicle V is required (" + sim::vehicleRange() + ")");
    long vehicle = 0;
    if (!parseWhole(vehicleText, 1, VehicleTable::kVehicleCount, &vehicle)) {
        return fail("unknown vehicle '" + vehicleText + "' (" + sim::vehicleRange() + ")");
    }
    int levels[4];
    if (!parseLevelList(levelsText, levels)) {
        return fail("bad --levels '" + levelsText + "' (four levels 1-10: suspension,tyre,engine,4wd)");
    }

    // Both records start zeroed, so a field that no table call fills prints as 0 and not as
    // leftover memory.
    BodySpecs b{};
    CarSpecs c{};
    VehicleTable::bodyRow(int(vehicle), &b);
    // The same order as the game's lookup: suspension, tyre, engine, then 4WD.
    VehicleTable::suspensionEntry(int(vehicle), levels[0], &c);
    VehicleTable::tyreEntry(int(vehicle), levels[1], &c);
    VehicleTable::engineEntry(int(vehicle), levels[2], &c);
    VehicleTable::fourWdEntry(int(vehicle), levels[3], &c);

    // The first field is opened by hand because putField would put a comma right after the brace.
    std::string out = "{\"frontTyreImage\":";
    putNumber(out, b.frontTyreImage);
    putField(out, "frontWheelScale", b.frontWheelScale);
    putField(out, "rearWheelScale", b.rearWheelScale);
    putField(out, "frontWheelRadius", b.frontWheelRadius);
    putField(out, "rearWheelRadius", b.rearWheelRadius);
    putField(out, "frontWheelX", b.frontWheelX);
    putField(out, "frontWheelDrop", b.frontWheelDrop);
    putField(out, "rearWheelX", b.rearWheelX);
    putField(out, "rearWheelDrop", b.rearWheelDrop);
    putField(out, "drawOrder", b.drawOrder);
    putField(out, "bodyScale", b.bodyScale);
    putField(out, "rearTyreImage", b.rearTyreImage);
    putField(out, "ballastX", b.ballastX);
    putField(out, "ballastY", b.ballastY);
    putField(out, "ballastHalfWidth", b.ballastHalfWidth);
    putField(out, "ballastHalfHeight", b.ballastHalfHeight);
    putField(out, "ballastDensity", b.ballastDensity);
    putField(out, "chassisHalfHeight", b.chassisHalfHeight);
    putField(out, "chassisHalfWidth", b.chassisHalfWidth);
    putField(out, "bodySpriteOffsetY", b.bodySpriteOffsetY);
    putArray(out, "hullHalfWidth", b.hullHalfWidth);
    putArray(out, "hullHalfHeight", b.hullHalfHeight);
    putArray(out, "hullX", b.hullX);
    putField(out, "wheelFriction", c.wheelFriction);
    putField(out, "rearMotorTorque", c.rearMotorTorque);
    putField(out, "frontMotorTorque", c.frontMotorTorque);
    putField(out, "fourWheelDrive", c.fourWheelDrive);
    putField(out, "rearSpringHz", c.rearSpringHz);
    putField(out, "rearSpringDamping", c.rearSpringDamping);
    putField(out, "frontSpringHz", c.frontSpringHz);
    putField(out, "frontSpringDamping", c.frontSpringDamping);
    putArray(out, "hullY", c.hullY);
    putArray(out, "hullDensity", c.hullDensity);
    out += "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
