#pragma once
// One run as it was driven: what was chosen (vehicle, levels, terrain), the pedals of every game
// frame, the poses of the car's four images every few frames (for a ghost of the run), and what
// came of it. The race step is fixed and the same touches give the same race on every build
// whose physics fingerprint matches, so the pedals alone replay the run; the poses let a ghost
// be drawn without simulating it again.
//
// The file form is compact: pedals as runs of equal states, poses quantised (1/2 point, 1/2
// degree; the wheels and head relative to the body) and coded as second differences in 4-bit groups, and a checksum at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RunRecord {
public:
    static constexpr int kPoseEvery = 6;       // game frames between two pose samples (10 a second)
    static constexpr int kImages = 4;          // body, front wheel, rear wheel, driver's head
    static constexpr int kChannels = kImages * 3;  // x, y, rotation of each
    static constexpr size_t kMaxFileBytes = 4u << 20;  // hours of driving; anything larger is not a run

    struct Setup {
        int vehicleId = 1;
        int levels[4] = {1, 1, 1, 1};  // suspension, tyre, engine, 4WD
        int terrainId = 1;
        uint32_t physics = 0;          // physicsFingerprint() of the build that drove it
    };
    struct Result {
        int frames = 0;       // game frames stepped
        int distance = 0;     // shown metres at the end
        int coins = 0;        // the run's coins
        int cans = 0;         // fuel cans taken
        float chassisX = 0;   // the chassis body's final position (metres), exact
        float chassisY = 0;
    };
    // How the ghost's images look: file names, scales and the order they are drawn in.
    struct Look {
        std::string images[kImages];
        float scales[kImages] = {1, 1, 1, 1};
        int drawOrder = 0;
    };
    // One image's place: terrain-node points and the sprite's rotation in degrees.
    struct Pose {
        float x = 0, y = 0, rotation = 0;
    };

    Setup setup;
    Result result;
    Look look;

    // --- recording, once per game frame in step order ---
    // Room for a run of several minutes, so recording allocates nothing frame by frame (a
    // longer run grows the buffers now and then).
    void reserveForRecording();
    void addPedals(bool accelerating, bool reversing);
    // Whether `frame` is the next one that keeps a sample: every kPoseEvery-th (0, 6, 12 ...).
    bool takesPosesAt(int frame) const { return frame % kPoseEvery == 0 && frame / kPoseEvery == poseSamples(); }
    // Keeps the sample of `frame` if it takes one (else does nothing).
    void addPoses(int frame, const Pose poses[kImages]);

    // --- playing back ---
    int pedalFrames() const { return pedalFrameCount; }
    // The pedals of game frame `frame` (0-based); released after the recorded ones.
    void pedalsAt(int frame, bool& accelerating, bool& reversing) const;
    bool hasPoses() const { return !samples.empty(); }
    int poseSamples() const { return int(samples.size() / kChannels); }
    // The images' poses at `frame`, between the samples around it (the last one after the end).
    void posesAt(float frame, Pose out[kImages]) const;

    // --- the file ---
    // withPoses false leaves the ghost's poses out (a link to a run: a few hundred bytes).
    std::string encode(bool withPoses = true) const;
    // False with `why` for anything that is not a whole record of this format.
    static bool decode(const std::string& bytes, RunRecord& out, std::string& why);

    // The build's physics, hashed: Box2D's version, a short probe simulation and the vehicle's
    // tuning at those levels. A run recorded under another fingerprint would not replay the same.
    static uint32_t physicsFingerprint(int vehicleId, const int levels[4]);

private:
    struct PedalRun {
        uint8_t state = 0;  // bit 0 accelerating, bit 1 reversing
        int frames = 0;
    };
    std::vector<PedalRun> pedalRuns;
    int pedalFrameCount = 0;
    mutable size_t cursorRun = 0;  // where the last pedalsAt() ended, as replays read in order
    mutable int cursorStart = 0;
    std::vector<int32_t> samples;  // kChannels quantised values per sample
};
