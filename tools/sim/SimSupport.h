#pragma once
// What the velmora-sim subcommands share: a headless director with the built resources and a
// settings store in a folder of its own, and the small command-line helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/engine.h"
#include "engine/platform/headless/GLViewHeadless.h"

class ScratchFolder;

namespace sim {

struct SessionOptions {
    std::string dataDir;        // empty: a fresh temporary folder, removed again by stop()
    std::string resources;      // empty: the host's usual search (build folder, share/games/velmora)
    bool withGL = false;        // an offscreen GL context, for drawing frames
    bool visibleWindow = false; // with GL: a window shown on the display instead (x11 driver)
    engine::Size frameSize{480, 320};
};

// One headless run of the director: fixed 1/60 s frames, frame cap off.
class Session {
public:
    Session();
    ~Session();
    // False (after one message on stderr) when the resources or the data folder cannot be set up.
    bool start(const SessionOptions& options);
    void stop();
    engine::GLViewHeadless* view() const { return _view; }
    const std::string& dataDir() const { return _dataDir; }
    void runFrames(int n);

private:
    engine::GLViewHeadless* _view = nullptr;  // retained by the director
    std::string _dataDir;
    std::unique_ptr<ScratchFolder> _scratch;  // the temporary data folder, when no --data-dir
    bool _started = false;
};

// Command line of a subcommand: "--flag value" pairs and bare switches.
class Args {
public:
    // False after one message on stderr for an unknown flag, a repeated flag or a flag without
    // its value. "--help" is always accepted as a switch.
    bool parse(const std::vector<std::string>& args, const std::vector<std::string>& valueFlags,
               const std::vector<std::string>& switchFlags, const char* command);
    bool has(const std::string& flag) const;
    std::string get(const std::string& flag, const std::string& fallback = "") const;

private:
    std::vector<std::pair<std::string, std::string>> _values;
    std::vector<std::string> _switches;
};

// Whole decimal number in [lo, hi]; false for anything else.
bool parseIntInRange(const std::string& text, long long lo, long long hi, long long* out);
// The vehicle and terrain ids as the commands spell them ("1-51", "1-4", "1, 2, 3 or 4"), and
// an id argument checked against the game's own tables.
std::string vehicleRange();
std::string terrainRange();
std::string terrainChoices();
bool parseVehicleId(const std::string& text, long long* id);
bool parseTerrainId(const std::string& text, long long* id);
// "S,T,E,W": four levels 1..10.
bool parseLevels(const std::string& text, int levels[4]);
// Prints "velmora-sim <command>: <message>" to stderr and returns exit code 2.
int usageError(const char* command, const std::string& message);

// Microseconds from a monotonic clock.
double nowMicros();
// Resident set size of this process in kB (from /proc/self/status), 0 when unknown.
long residentKb();
// Peak resident set size in kB (VmHWM), 0 when unknown.
long peakResidentKb();

}  // namespace sim

#include <deque>
#include "Ground.h"
#include "HelloWorld.h"

class Car;
class b2Body;

namespace sim {

// What a simulated race plays: the vehicle, its four upgrade levels and the terrain.
struct RaceSetup {
    int vehicle = 1;
    int terrain = 1;
    int levels[4] = {1, 1, 1, 1};  // suspension, tyre, engine, four-wheel drive
};

// Writes the selection and the levels to the store (each flushed) as the menus would.
void storeSelection(const RaceSetup& setup);
// Builds a race scene and makes it the running one (replacing any other) and runs the frame
// that swaps it in. Returns the race layer, or null when the scene could not be built.
HelloWorld* startRace();

enum class Policy { Hold, Auto, Random };
bool parsePolicy(const std::string& text, Policy* out);

// Presses the pedals by injected touches at their places, as a player's finger would.
class PedalDriver {
public:
    enum Pedal { None = 0, Accelerate = 1, Reverse = 2 };
    PedalDriver(Policy policy, uint32_t seed);
    // Decides the pedal from the race's state and queues the touches for the next frame. Called
    // once per game frame, the policies give the same presses at every display rate.
    void apply(engine::GLViewHeadless* view, HelloWorld* race);
    // Lifts the finger (before a new race).
    void release(engine::GLViewHeadless* view);
    Pedal pedal() const { return _pedal; }
    // The longest stretch of frames (calls of apply) the accelerator was left up, and the
    // stretch going on now.
    int longestLift() const { return _longestLift; }

private:
    void press(engine::GLViewHeadless* view, Pedal pedal);
    uint32_t nextRandom();

    Policy _policy;
    uint32_t _state;
    Pedal _pedal = None;
    int _holdFrames = 0;   // game frames the random policy keeps its pedal
    float _surface = 0;    // the auto policy's last surface under the wheels
    int _lift = 0;
    int _longestLift = 0;
    intptr_t _finger = 1;
};

// Times the race step and its world step, and counts fuel cans and coins.
class StepTimer : public RaceStepProbe {
public:
    void stepBegan() override { _stepStart = nowMicros(); }
    void beforeWorldStep() override { _worldStart = nowMicros(); }
    void afterWorldStep() override { worldUs = nowMicros() - _worldStart; }
    void stepEnded() override {
        stepUs = nowMicros() - _stepStart;
        stepped = true;
    }
    void fuelCanTaken() override { ++cans; }
    void coinTaken(int value) override { ++coins; }

    // Set by each race step; clear `stepped` before a frame to see whether the step ran.
    bool stepped = false;
    double stepUs = 0;
    double worldUs = 0;
    int cans = 0;
    int coins = 0;

private:
    double _stepStart = 0;
    double _worldStart = 0;
};

// Counts the bridges the car has got past: a bridge's far end is known when it is built.
class BridgeCounter : public GroundObserver {
public:
    void onBridge(float x, float y, int planks) override { _ends.push_back(x + planks); }
    // Call once per frame with the chassis x in metres.
    void update(float carX) {
        while (!_ends.empty() && carX > _ends.front()) {
            _ends.pop_front();
            ++crossed;
        }
    }
    int crossed = 0;

private:
    std::deque<float> _ends;
};

// Whether a body of the car touches anything outside the car (the track, a plank, a crate).
bool touchesOutside(Car* car, const b2Body* body);
// Both wheels on something and the chassis within 1 rad of level against gravity.
bool standsOnWheels(Car* car);
// Nothing of the car touches anything outside it.
bool isAirborne(Car* car);

// Mean and 99th percentile of a list of samples (the list is reordered).
double mean(const std::vector<double>& samples);
double percentile(std::vector<double>& samples, double p);

}  // namespace sim
