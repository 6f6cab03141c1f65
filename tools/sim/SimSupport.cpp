/*
 * Provides what the simulator's subcommands share: a headless engine session, command-line
 * parsing, time and memory readings, pedal input, checks of how the car stands, and simple
 * statistics. A command parses its arguments first, then starts a Session, stores the vehicle and
 * terrain with storeSelection and calls startRace, in that order, because the race is built from
 * the settings in the session's data folder. From then on a PedalDriver turns a policy into
 * touches, once per game step. The director and the settings store are single shared instances,
 * which Session resets on both start and stop.
 */
#include "SimSupport.h"

#include "SceneList.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <sstream>
#include <unistd.h>
#include <box2d/box2d.h>
#include "Car.h"
#include "StuckWatch.h"
#include "Host.h"
#include "ScratchFolder.h"
#include "Selected.h"
#include "StoreKeys.h"
#include "TerrainRows.h"
#include "VehicleRows.h"
#include "engine/base/SideFile.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// The folder with the game's images and fonts, found the way the game itself finds it.
std::string findResources(const std::string& wanted) {
    return host::findResourceDirectory(wanted);
}

// Reads one figure from the process status of Linux. The field is given with its colon, as in
// "VmRSS:"; strtol then skips the blanks and stops at the unit, so "VmRSS:   51234 kB" gives
// 51234. Where the file or the field doesn't exist the result is 0.
long statusFieldKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t n = std::char_traits<char>::length(field);
    while (std::getline(status, line)) {
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
    }
    return 0;
}

}  // namespace

Session::Session() = default;

Session::~Session() {
    stop();
}

// Checks resources and data folder before it touches the engine, and reports the first problem on
// stderr. The caller must not run frames after a false result.
bool Session::start(const SessionOptions& options) {
    std::string resources = findResources(options.resources);
    if (resources.empty()) {
        std::fprintf(stderr, "velmora-sim: cannot find the game's resources%s%s (build the 'resources' target or pass --resources)\n",
                     options.resources.empty() ? "" : " in ", options.resources.c_str());
        return false;
    }

    if (options.dataDir.empty()) {
        // Held by the session, since the settings live in this folder for as long as it runs.
        _scratch = std::make_unique<ScratchFolder>("velmora-sim-");
        if (_scratch->path().empty()) {
            std::fprintf(stderr, "velmora-sim: cannot create a temporary data folder in %s\n",
                         engine::temporaryFolder().c_str());
            _scratch.reset();
            return false;
        }
        _dataDir = _scratch->path();
    } else {
        std::error_code ec;
        fs::create_directories(options.dataDir, ec);
        // Decides on its own whether the folder can be used; the error code of the creation above
        // isn't looked at.
        if (!fs::is_directory(options.dataDir, ec)) {
            std::fprintf(stderr, "velmora-sim: cannot use the data folder %s\n", options.dataDir.c_str());
            return false;
        }
        _dataDir = options.dataDir;
    }

    // Instances left from an earlier session go first, so that the settings store made next starts
    // from the new data folder.
    engine::Director::reset();
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDataDirectory(_dataDir);
    engine::FileUtils::getInstance()->setSearchPaths({resources});

    _view = engine::GLViewHeadless::create(options.frameSize, options.withGL, options.visibleWindow);
    if (!_view || (options.withGL && !_view->isOpenGLReady())) {
        std::fprintf(stderr, "velmora-sim: cannot create the headless view%s\n",
                     options.withGL ? " with an offscreen GL context (try SDL_VIDEODRIVER=offscreen)" : "");
        _view = nullptr;
        return false;
    }
    _view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(_view);
    // Each main loop advances by the same 1/60 s, without waiting for real time. driveOnce returns
    // to this step after each race.
    director->setAnimationInterval(1.0 / 60);
    director->setFixedDeltaTime(true);
    director->setFrameCap(false);
    director->setDisplayStats(false);
    // Set last, so stop() leaves the engine alone after a start that failed.
    _started = true;
    return true;
}

// May be called more than once: the destructor calls it again after an explicit stop. The settings
// store is destroyed before the temporary folder it works in is given up.
void Session::stop() {
    if (_started) {
        engine::Director::reset();
        engine::SettingsStore::destroyInstance();
        _started = false;
        _view = nullptr;
    }
    _scratch.reset();
}

void Session::runFrames(int n) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < n; ++i) director->mainLoop();
}

// Reads the arguments from left to right and stops with a message at the first bad one. From
// `--runs 5 --no-fast-forward` it keeps the pair --runs and 5 and one switch. Ranges and required
// flags are left to the command.
bool Args::parse(const std::vector<std::string>& args, const std::vector<std::string>& valueFlags,
                 const std::vector<std::string>& switchFlags, const char* command) {
    auto listed = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help is accepted for each command without being listed, and -h is stored as --help, so
        // callers ask for one name.
        if (flag == "--help" || flag == "-h" || listed(switchFlags, flag)) {
            _switches.push_back(flag == "-h" ? "--help" : flag);
            continue;
        }
        if (!listed(valueFlags, flag)) {
            usageError(command, "unknown argument '" + flag + "' (see velmora-sim " + command + " --help)");
            return false;
        }
        if (has(flag)) {
            usageError(command, "'" + flag + "' given twice");
            return false;
        }
        // A value that looks like an option ("--data-dir --help") is a forgotten value, never
        // a path; negative numbers are values.
        const bool optionNext = i + 1 < args.size() && args[i + 1].size() > 1 && args[i + 1][0] == '-' &&
                                !(args[i + 1][1] >= '0' && args[i + 1][1] <= '9');
        // By the test above, "-5" and a lone "-" pass as values, while "--help" and "-x" don't.
        if (i + 1 >= args.size() || optionNext) {
            usageError(command, "'" + flag + "' needs a value");
            return false;
        }
        _values.emplace_back(flag, args[++i]);
    }
    return true;
}

bool Args::has(const std::string& flag) const {
    for (const auto& v : _values)
        if (v.first == flag) return true;
    return std::find(_switches.begin(), _switches.end(), flag) != _switches.end();
}

// Looks at flags with values only; for a switch it gives the fallback, so use has() there.
std::string Args::get(const std::string& flag, const std::string& fallback) const {
    for (const auto& v : _values)
        if (v.first == flag) return v.second;
    return fallback;
}

std::string vehicleRange() { return "1-" + std::to_string(vehicles::kCount); }
std::string terrainRange() { return "1-" + std::to_string(terrains::kCount); }

// Joins the ids as in a sentence: three terrains give "1, 2 or 3", a single one gives "1".
std::string terrainChoices() {
    std::string text;
    for (int id = 1; id <= terrains::kCount; ++id) {
        if (id > 1) text += id == terrains::kCount ? " or " : ", ";
        text += std::to_string(id);
    }
    return text;
}

bool parseVehicleId(const std::string& text, long long* id) { return parseIntInRange(text, 1, vehicles::kCount, id); }
bool parseTerrainId(const std::string& text, long long* id) { return parseIntInRange(text, 1, terrains::kCount, id); }

// Accepts a whole decimal number with an optional sign, without blanks or trailing text. The
// result is written on success only, so callers can pass a field that holds its default.
bool parseIntInRange(const std::string& text, long long lo, long long hi, long long* out) {
    if (text.empty() || text.size() > 19) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
        if (text.size() == 1) return false;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // 19 digits can pass the largest long long; such a number is out of any range asked for.
        if (value > (LLONG_MAX - (text[i] - '0')) / 10) return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value < lo || value > hi) return false;
    *out = value;
    return true;
}

// Reads "2,3,4,5" into the four places in order. Levels are written as they are read, so after a
// false result the first ones may already have changed.
bool parseLevels(const std::string& text, int levels[4]) {
    int found = 0;
    size_t start = 0;
    while (found < 4) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long value = 0;
        if (!parseIntInRange(part, 1, 10, &value)) return false;
        levels[found++] = static_cast<int>(value);
        // Too few levels end here: "1,2" leaves found at 2. Too many, as in "1,2,3,4,5" or
        // "1,2,3,4,", pass the loop with four found and fail the comma count below.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // exactly four, nothing after the fourth
    return found == 4 && text.find(',', 0) != std::string::npos &&
           std::count(text.begin(), text.end(), ',') == 3;
}

// Returns the exit code, so a command can report and leave in one statement.
int usageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "velmora-sim %s: %s\n", command, message.c_str());
    return 2;
}

// From a clock that isn't affected by changes of the system time. Its zero point is arbitrary, so
// only differences between two readings mean anything.
double nowMicros() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

long residentKb() {
    return statusFieldKb("VmRSS:");
}

// The highest resident size the process has reached so far, while residentKb gives the present
// one.
long peakResidentKb() {
    return statusFieldKb("VmHWM:");
}

}  // namespace sim

// ---- races ----

namespace sim {

namespace {
const engine::Vec2 kAccelPedal(400, 40);
const engine::Vec2 kReversePedal(80, 40);
}  // namespace

// Needs a started session, and must come before startRace. The levels are stored under keys of the
// chosen vehicle, so those of other vehicles stay as they are.
void storeSelection(const RaceSetup& setup) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    engine::SettingsStore::Batch selection(store);
    Selected selected;
    selected.setSelectedCarId(setup.vehicle);
    selected.setSelectedTerrainId(setup.terrain);
    // levels[] is in the race's order: suspension, tyre, engine, 4WD.
    for (int i = 0; i < 4; ++i) {
        const std::string key = storekeys::upgradeLevel(setup.vehicle, storekeys::kUpgrades[i]);
        store->setIntegerForKey(key.c_str(), setup.levels[i]);
        store->flush();
    }
}

// Builds a race, makes it the running scene and plays its first frame. Returns null when the scene
// can't be built. The caller gets no reference of its own: to use the race beyond the life of its
// scene it must retain it, as driveOnce does.
HelloWorld* startRace() {
    installScenes();  // the panels lead on to the garage or a new race
    engine::Scene* scene = HelloWorld::createScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    auto* race = dynamic_cast<HelloWorld*>(scene->getChildren().front());
    if (!race) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // Touches reach the pedals only once the scene runs.
    director->mainLoop();
    return race;
}

bool parsePolicy(const std::string& text, Policy* out) {
    if (text == "hold") *out = Policy::Hold;
    else if (text == "auto") *out = Policy::Auto;
    else if (text == "random") *out = Policy::Random;
    else return false;
    return true;
}

PedalDriver::PedalDriver(Policy policy, uint32_t seed) : _policy(policy), _state(seed ? seed : 0x9E3779B9u) {}

uint32_t PedalDriver::nextRandom() {
    // xorshift32: the same presses for the same seed on every machine
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

// Keeps at most one finger down. Changing from accelerator to reverse lifts the old finger at
// (400, 40), then puts a new one with the next number down at (80, 40). Asking for the pedal
// already held sends nothing.
void PedalDriver::press(engine::GLViewHeadless* view, Pedal pedal) {
    if (pedal == _pedal) return;
    if (_pedal != None) view->touchEnded(_finger, _pedal == Accelerate ? kAccelPedal : kReversePedal);
    if (pedal != None) {
        ++_finger;
        view->touchBegan(_finger, pedal == Accelerate ? kAccelPedal : kReversePedal);
    }
    _pedal = pedal;
}

void PedalDriver::release(engine::GLViewHeadless* view) {
    press(view, None);
}

// Call it once per game step: the random holds and the count of frames without the accelerator are
// measured in calls.
void PedalDriver::apply(engine::GLViewHeadless* view, HelloWorld* race) {
    switch (_policy) {
        case Policy::Hold:
            press(view, Accelerate);
            break;
        case Policy::Auto: {
            // Lift off while the nose points up steeply from the surface under the wheels
            // (about to go over backwards), press again once it has come down: on a long climb
            // the car itself leans back as far as the hill does, and on a bridge the planks are
            // that surface, not the pit below them. In the air the last surface stands. Once
            // over (2 rad or more either way) lifting saves nothing: the foot goes back down.
            Car* car = race ? race->getCar() : nullptr;
            float tilt = 0;
            if (car && car->getBody()) {
                float slope = 0;
                if (car->getWheelGround(&slope)) _surface = slope;
                // Brings the difference into the range from -pi to pi, so full turns don't count:
                // a body at 6.5 rad over a surface at 0.1 rad has a tilt of about 0.12, not 6.4.
                tilt = std::remainder(car->getBody()->GetAngle() - _surface, 2.0f * b2_pi);
            }
            const bool over = std::fabs(tilt) >= 2.0f;
            // Two limits keep the pedal from flickering. At a tilt of 0.5 rad nothing changes: a
            // nose on its way up keeps the accelerator, one coming down waits until it is below
            // 0.35.
            if (_pedal == Accelerate && tilt > 0.6f && !over) press(view, None);
            else if (_pedal != Accelerate && (tilt < 0.35f || over)) press(view, Accelerate);
            break;
        }
        case Policy::Random:
            if (_holdFrames <= 0) {
                // Of the ten equally wide classes, 0-5 accelerate, 6-7 press nothing and 8-9
                // reverse. The second draw sets the hold, 10 to 119 frames. If the same pedal is
                // drawn again, the touch simply goes on.
                uint32_t r = nextRandom() % 10;
                press(view, r < 6 ? Accelerate : (r < 8 ? None : Reverse));
                _holdFrames = 10 + static_cast<int>(nextRandom() % 110);
            }
            --_holdFrames;
            break;
    }
    // Reverse counts as time without the accelerator too.
    _lift = _pedal == Accelerate ? 0 : _lift + 1;
    _longestLift = std::max(_longestLift, _lift);
}

// Tells whether a body touches anything that isn't part of the car; contact between, say, a wheel
// and the chassis doesn't count.
bool touchesOutside(Car* car, const b2Body* body) {
    if (!body) return false;
    const b2Body* own[] = {car->getBody(), car->getFrontWheelBody(), car->getRearWheelBody(), car->getHeadBody()};
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes themselves
        // may still be apart.
        if (!edge->contact->IsTouching()) continue;
        if (std::find(std::begin(own), std::end(own), edge->other) != std::end(own)) continue;
        return true;
    }
    return false;
}

// The body must be within 1 rad (about 57 degrees) of level and both wheels must touch something
// outside the car. Full turns are taken out first, so a car that has somersaulted and landed
// upright counts as standing.
bool standsOnWheels(Car* car) {
    const float tilt = std::remainder(car->getBody()->GetAngle(), 2.0f * b2_pi);
    return std::fabs(tilt) < 1.0f && touchesOutside(car, car->getFrontWheelBody()) &&
           touchesOutside(car, car->getRearWheelBody());
}

// Includes the chassis and the head, so a car lying on its roof isn't taken for a flying one.
bool isAirborne(Car* car) {
    for (const b2Body* b : {car->getBody(), car->getFrontWheelBody(), car->getRearWheelBody(), car->getHeadBody()})
        if (touchesOutside(car, b)) return false;
    return true;
}

double mean(const std::vector<double>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (double s : samples) sum += s;
    return sum / samples.size();
}

// Nearest rank: the result is one of the samples, not an interpolated value. For the 50th
// percentile of five samples the rank is 2.5, rounded up to 3, so index 2 is returned. The
// caller's vector is partly reordered; pass a copy if its order matters. An empty one gives 0.
double percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    size_t k = static_cast<size_t>(std::ceil(p / 100.0 * samples.size()));
    if (k > 0) --k;
    if (k >= samples.size()) k = samples.size() - 1;
    std::nth_element(samples.begin(), samples.begin() + k, samples.end());
    return samples[k];
}

}  // namespace sim
