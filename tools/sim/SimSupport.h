#pragma once
// What the velmora-sim subcommands share: a headless director with the built resources and a
// settings store in a folder of its own, and the small command-line helpers.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/engine.h"
#include "engine/platform/headless/GLViewHeadless.h"

namespace sim {

struct SessionOptions {
    std::string dataDir;        // empty: a fresh temporary folder, removed again by stop()
    std::string resources;      // empty: the host's usual search (build folder, share/velmora)
    bool withGL = false;        // an offscreen GL context, for drawing frames
    engine::Size frameSize{480, 320};
};

// One headless run of the director: fixed 1/60 s frames, frame cap off.
class Session {
public:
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
    bool _tempDir = false;
    bool _started = false;
};

// Command line: "--name value" pairs. Each parser returns false after printing one message.
struct ArgReader {
    explicit ArgReader(const std::vector<std::string>& args) : args(args) {}
    // Walks the flags; `known` lists the flags that take a value. False on an unknown flag or a
    // flag without its value (message printed).
    bool parse(const std::vector<std::string>& known, const char* command);
    bool has(const std::string& flag) const;
    std::string get(const std::string& flag, const std::string& fallback = "") const;

    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> switches;  // flags without a value, accepted when listed in parse's `switchFlags`
    std::vector<std::string> switchFlags;
};

// Whole decimal number in [lo, hi]; false for anything else.
bool parseIntInRange(const std::string& text, long long lo, long long hi, long long* out);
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
