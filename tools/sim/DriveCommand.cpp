// velmora-sim drive: whole races through the real race scene, headless, with the pedals pressed
// by injected touches; prints one JSON line of figures per race and, for several races, one
// line of their medians and spreads.
//
// A single race is chaotic: a change far below anything a player could do (one frame's physics
// step 0.0001 s longer) can turn 412 m into 58 m. `--runs N --jitter P` plays N races whose
// physics steps are each drawn from 1/60 s +- P %, so a comparison of two builds or two vehicles
// rests on a distribution instead of one sample.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Car.h"
#include "Controls.h"
#include "Commands.h"
#include "Ground.h"
#include "HelloWorld.h"
#include "Hud.h"
#include "Progress.h"
#include "RunFiles.h"
#include "ReplayStart.h"
#include "RunRecord.h"
#include "SimSupport.h"

namespace {

const char* const kCommand = "drive";
// Built on each call because the vehicle and terrain ranges come from the lengths of their tables,
// so the text follows when a vehicle or terrain is added. The literals around the two calls are
// joined into one string.
std::string help() {
    return std::string(
    "usage: velmora-sim drive --vehicle V --terrain T [--levels S,T,E,W] [--frames N]\n"
    "                         [--policy hold|auto|random] [--seed S] [--runs N] [--jitter P]\n"
    "                         [--display-hz H] [--no-fast-forward] [--data-dir D]\n"
    "  --vehicle V        vehicle id, ") + sim::vehicleRange() + "\n"
    "  --terrain T        terrain id, " + sim::terrainRange() + "\n"
    "  --levels           suspension, tyre, engine and 4WD levels, each 1-10 (default 1,1,1,1)\n"
    "  --frames N         stop after N game frames if the fuel has not run out (default 36000;\n"
    "                     a fast-forwarded picture may pass it by a few frames)\n"
    "  --policy           hold: accelerator always; auto: lifts off while the nose points up\n"
    "                     steeply from the surface under the wheels; random: seeded random\n"
    "                     presses held for 10-119 game frames (default hold). Each decides once\n"
    "                     per game frame: the same presses at every display rate\n"
    "  --seed S           seed of the random policy and of the jitter (default 1)\n"
    "  --runs N           races to play, 1-10000 (default 1); each race's jitter has its own seed\n"
    "  --jitter P         each game frame's physics step is 1/60 s +- up to P % (0-50, default 0)\n"
    "  --display-hz H     present at H display frames per second of a simulated clock (1-1000;\n"
    "                     default: one game frame per display frame); not with --jitter\n"
    "  --no-fast-forward  a stuck car's run is not fast-forwarded\n"
    "  --data-dir D       settings folder (default: a fresh temporary one)\n"
    "  --record FILE      keep the (last) race as a recorded run in FILE, for `velmora-sim replay`\n"
    "Prints {\"run\",\"frames\",\"displayFrames\",\"seconds\",\"distance\",\"farthest\",\"coins\",\"cans\",\n"
    "\"bridges\",\"gameOver\",\"fuel\",\"best\",\"longestLift\",\"stuckSeconds\",\"fastForwardFrames\",\n"
    "\"falseFastForwardFrames\",\"falseStarts\",\"gainsAfterFastForward\",\"metersAfterFastForward\",\"usMean\",\n"
    "\"usP99\"} on one line\n"
    "per race: frames are game frames, displayFrames the pictures, seconds the wall time a player\n"
    "would wait (display frames at 60 Hz, or at H), longestLift the most game frames in a row\n"
    "without the accelerator, stuckSeconds the wall time shown from the picture in which the run\n"
    "last gained distance to its end, fastForwardFrames the game frames played fast. A fast\n"
    "stretch is a false start when it began with the car standing on its wheels with no pedal\n"
    "held, in the air, or having gained distance in the 0.5 s before; falseFastForwardFrames\n"
    "counts the frames of such stretches and any fast frame with the car waiting on its wheels,\n"
    "gainsAfterFastForward the fast stretches after which the run still gained distance and\n"
    "metersAfterFastForward how far (shown metres) it got after the first one began. With\n"
    "--runs above 1 a last line {\"runs\",\"jitter\",\"distance\",\"farthest\",\"coins\",\"frames\",\n"
    "\"seconds\",\"stuckSeconds\",\"fastForwardFrames\",\"falseFastForwardFrames\",\"falseStarts\"}\n"
    "gives each figure's median, p25, p75, p90, min and max.\n";
}

// What driveOnce needs for a race, filled from the command line by runDriveCommand and from a
// recorded run by runReplayCommand. The defaults here are the documented defaults of the flags,
// and a replay keeps them for what it doesn't set: no jitter, one game frame per display frame,
// fast-forward allowed.
struct Options {
    sim::RaceSetup setup;
    sim::Policy policy = sim::Policy::Hold;
    // Limit in game frames, the one that started the race included. It is tested between pictures,
    // not between steps.
    long long frames = 36000;
    long long seed = 1;
    long long runs = 1;
    double jitter = 0;      // percent
    long long displayHz = 0;
    bool fastForward = true;
    // Borrowed: the record must outlive driveOnce. Null means that the policy drives.
    const RunRecord* replay = nullptr;  // pedals from a recorded run instead of the policy
    std::string recordPath;             // where to keep the race as a recorded run
};

// One race's results, copied out by driveOnce before it releases the race, so they stay valid
// after the scene is gone. Distances are whole metres, except metersAfterFastForward, which keeps
// hundredths.
struct RaceFigures {
    long long frames = 0;
    long long displayFrames = 0;
    double seconds = 0;
    int distance = 0;
    int farthest = 0;
    int coins = 0;
    int cans = 0;
    int bridges = 0;
    bool gameOver = false;
    float fuel = 0;
    int best = 0;
    int longestLift = 0;
    double stuckSeconds = 0;
    long long fastForwardFrames = 0;
    long long falseFastForwardFrames = 0;
    long long falseStarts = 0;
    long long gainsAfterFastForward = 0;
    double metersAfterFastForward = 0;
    double usMean = 0;
    double usP99 = 0;
    // Filled when the race keeps a record, otherwise left at its defaults. The replay command
    // compares it with the recorded result.
    RunRecord::Result run;  // the race's own record of its end (steps, distance, chassis)
};

// The jitter's own generator (xorshift32), so every run is the same on every machine.
class Jitter {
public:
    // Xorshift can't leave a state of zero, so a zero seed is replaced by a fixed nonzero one. The
    // percentage becomes a share: 5 is kept as 0.05.
    Jitter(double percent, uint32_t seed) : _share(percent / 100.0), _state(seed ? seed : 0x9E3779B9u) {}
    bool active() const { return _share > 0; }
    // Length in seconds of the next physics step. Without jitter it is 1/60 and the generator
    // isn't advanced. With 5 % the result lies between about 0.01583 s and 0.0175 s.
    double nextStep() {
        if (_share <= 0) return 1.0 / 60;
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state is never zero, so it runs from 1 to 4294967295: the lowest gives a value just
        // above -1, the highest exactly 1.
        const double unit = (_state / 4294967295.0) * 2.0 - 1.0;  // -1 ... 1
        return (1.0 / 60) * (1.0 + _share * unit);
    }

private:
    double _share;
    uint32_t _state;
};

// Follows every race step: its time, the bridges passed, when the run last gained distance (the
// body's x passing its farthest point), which steps ran fast-forwarded and which of those should
// not have been (see the help). After each step it sets the next one's jittered length and lets the
// driver decide the pedals for it, delivered at once: the presses and the steps are the same
// whatever the display rate and however many steps share a picture.
class RunWatch : public sim::StepTimer {
public:
    // Runs after each physics step, also when several steps share a picture. The base class goes
    // first because it sets stepUs, which is stored below. Until driveOnce has set race, as during
    // startRace, nothing more than the base timing happens. The pedals and the length of the next
    // step are decided at the end, so all readings above describe the step that has just run.
    void stepEnded() override {
        sim::StepTimer::stepEnded();
        if (!race || !race->getCar() || !race->getCar()->getBody()) return;
        stepTimes->push_back(stepUs);
        bridges->update(race->getCar()->getBody()->GetPosition().x);
        ++frames;
        Car* car = race->getCar();
        const bool fast = engine::Director::getInstance()->getFastForward() > 1;
        const bool noPedal = !car->isAccelerating() && !car->isReversing();  // as this step drove
        const bool waiting = noPedal && sim::standsOnWheels(car);
        const bool flying = sim::isAirborne(car);
        // A gain counts as recent for 30 steps, half a second at 1/60 s: after a gain at step 100,
        // step 130 is still climbing and step 131 is not. While lastGainFrame is -1 the run hasn't
        // gained anything yet.
        const bool climbing = lastGainFrame >= 0 && frames - lastGainFrame <= kRecentFrames;
        if (fast) {
            ++fastFrames;
            if (!wasFast) {
                // A new fast stretch, asked for in the frame before: it should not have been
                // asked for with the car waiting on its wheels, in the air, or still gaining.
                falseStretch = wasWaiting || wasFlying || wasClimbing;
                if (falseStretch) ++falseStarts;
                // Taken before this step's own gain is added below, so metres won in the first
                // fast step count as won after fast-forward began.
                if (stretches == 0) farthestAtFirstStretch = farthest;
                ++stretches;
                // Rearmed for each stretch, so a stretch adds at most one to gainsAfterFastForward
                // however often the car gains during or after it.
                gainSinceStretch = false;
            }
            // In a false stretch each frame counts. In a rightly started one just the frames count
            // in which the car waits on its wheels. A frame that meets both conditions counts
            // once.
            if (falseStretch || waiting) ++falseFrames;
        }
        // The four was... values are the previous step's view for the next call, so they may be
        // overwritten only after the stretch test above has used them.
        wasFast = fast;
        wasWaiting = waiting;
        wasFlying = flying;
        wasClimbing = climbing;
        const int x = car->getPosition();
        // Strictly greater: standing still, rolling back and regaining lost ground are no gain.
        // Positions are in the car's own units, 100 to a metre.
        if (x > farthest) {
            farthest = x;
            lastGainFrame = frames;
            // The run could still gain distance after a fast stretch had begun.
            if (stretches > 0 && !gainSinceStretch) {
                gainSinceStretch = true;
                ++gainsAfterFastForward;
            }
            // Tells driveOnce that some step of the current picture gained. It clears the flag
            // before each picture, because one picture can hold several steps.
            gainedThisPicture = true;
        }
        // Takes effect from the next step, since this one has already run. Without jitter the
        // interval is left alone.
        if (jitter->active()) engine::Director::getInstance()->setAnimationInterval(jitter->nextStep());
        if (replaying) {
            // A replay's pedals are the run's, not the policy's.
            lift = car->isAccelerating() ? 0 : lift + 1;
            replayLongestLift = std::max(replayLongestLift, lift);
        } else {
            // The driver queues its touches on the view and pollEvents hands them over at once.
            // Left until the next picture, they would come later for all steps but the last of a
            // fast-forwarded picture, and the presses would depend on the display rate.
            driver->apply(view, race);
            view->pollEvents();
        }
    }

    static constexpr long long kRecentFrames = 30;
    HelloWorld* race = nullptr;
    bool replaying = false;
    int lift = 0;
    int replayLongestLift = 0;
    // This pointer and those below are borrowed from driveOnce, most of them from its local
    // variables. They must be set before the next main loop, and the probe must be taken off
    // before those variables go.
    sim::PedalDriver* driver = nullptr;
    engine::GLViewHeadless* view = nullptr;
    Jitter* jitter = nullptr;
    sim::BridgeCounter* bridges = nullptr;
    std::vector<double>* stepTimes = nullptr;
    long long frames = 0;
    long long fastFrames = 0;
    long long falseFrames = 0;
    long long falseStarts = 0;
    long long stretches = 0;
    long long gainsAfterFastForward = 0;
    int farthestAtFirstStretch = 0;
    bool wasFast = false;
    bool wasWaiting = false;
    bool wasFlying = false;
    bool wasClimbing = false;
    bool falseStretch = false;
    bool gainSinceStretch = false;
    long long lastGainFrame = -1;
    // Lies below any real position. driveOnce replaces it with the starting position, so that the
    // start itself isn't counted as a gain.
    int farthest = -1000000000;
    bool gainedThisPicture = false;
};

// Plays one race from start to end and fills out. The order matters: clock, probe and replay are
// set first, startRace then runs the first frame, the watcher is wired up, and the loop presents
// pictures until the game is over or the frame limit is reached. Afterwards the shared engine
// settings are put back and the figures read. Returns false when the race can't be built or its
// recording can't be saved.
bool driveOnce(sim::Session& session, const Options& o, int runIndex, RaceFigures* out) {
    engine::Director* director = engine::Director::getInstance();
    double now = 0;
    if (o.displayHz > 0) {
        // The clock reads the local variable now by reference, so time moves on only when the loop
        // below changes it. With the fixed step off, the director works from this clock, and the
        // simulated display rate doesn't depend on how fast the machine is.
        director->setTimeSource([&now] { return now; });
        director->setFixedDeltaTime(false);
    }
    HelloWorld::setFastForwardAllowed(o.fastForward);
    RunWatch timer;
    // Set before startRace, which already runs one main loop: a later probe would miss the first
    // step. The replay is likewise set before the scene is created.
    HelloWorld::setStepProbe(&timer);
    HelloWorld::setReplay(o.replay);
    HelloWorld* race = sim::startRace();
    if (!race) {
        HelloWorld::setStepProbe(nullptr);
        HelloWorld::setReplay(nullptr);
        std::fprintf(stderr, "velmora-sim drive: the race scene could not be built\n");
        return false;
    }
    // Paired with the release at the end of this function.
    race->retain();  // kept past the end of the run to read its figures

    sim::BridgeCounter bridges;
    if (race->getGround()) race->getGround()->setObserver(&bridges);
    // The driver gets the plain seed in each race, so the random policy repeats the same presses
    // in all runs of a batch. What differs between the runs is the jitter.
    sim::PedalDriver driver(o.policy, static_cast<uint32_t>(o.seed));
    // Unsigned arithmetic wraps at 32 bits. With seed 1, run 0 starts from 2654435762 and run 1
    // from 2654435763; seed 2, run 0 starts from 1013904227. The large odd factor keeps
    // neighbouring seeds far apart, so run 1 of one seed isn't run 0 of the next.
    Jitter jitter(o.jitter, static_cast<uint32_t>(o.seed) * 2654435761u + static_cast<uint32_t>(runIndex) + 1u);
    std::vector<double> stepTimes;
    // The limit may be as high as 1000000000 frames, which would reserve 8 GB of doubles. Room for
    // 200000 is enough to start with, and the vector grows if a race is longer.
    stepTimes.reserve(static_cast<size_t>(o.frames < 200000 ? o.frames : 200000));
    // The first step ran inside startRace, before the watcher had a vector to store it in, so its
    // time is added by hand.
    if (timer.stepped) stepTimes.push_back(timer.stepUs);

    timer.race = race;
    timer.farthest = race->getCar()->getPosition();
    timer.driver = &driver;
    timer.view = session.view();
    timer.jitter = &jitter;
    timer.bridges = &bridges;
    timer.stepTimes = &stepTimes;
    timer.replaying = o.replay != nullptr;
    // The first step (the frame that started the race) is behind us: its pedals and length now.
    if (jitter.active()) director->setAnimationInterval(jitter.nextStep());
    if (!o.replay) driver.apply(session.view(), race);

    // One is taken off so that the starting frame counts: straight after it gameFrames() gives 1,
    // not 0.
    const uint64_t firstFrame = director->getGameFrames() - 1;  // the frame that started the race
    // Starts at 1 because startRace has already presented a picture.
    long long displays = 1;
    long long lastGainDisplay = 1;  // the picture in which the run last gained distance
    auto gameFrames = [&] { return static_cast<long long>(director->getGameFrames() - firstFrame); };
    while (gameFrames() < o.frames && !race->isGameOver()) {
        // Computed from the picture count rather than summed up, so rounding errors don't pile up
        // over a long race. At 30 Hz the second picture is shown at 1/30 s and the 31st at exactly
        // 1 s. It must be set before the main loop that reads it.
        if (o.displayHz > 0) now = double(displays) / double(o.displayHz);
        timer.gainedThisPicture = false;
        director->mainLoop();
        ++displays;
        // The count has already been raised, so this is the number of the picture just shown,
        // counted from 1.
        if (timer.gainedThisPicture) lastGainDisplay = displays;
    }
    // Puts back the state that Session::start set up, which the next race of a batch relies on.
    // The time source, probe and ground observer refer to local variables of this function and
    // must be gone before it returns.
    director->setAnimationInterval(1.0 / 60);
    director->setTimeSource(nullptr);
    director->setFixedDeltaTime(true);
    HelloWorld::setStepProbe(nullptr);
    HelloWorld::setReplay(nullptr);
    HelloWorld::setFastForwardAllowed(true);
    if (race->getGround()) race->getGround()->setObserver(nullptr);
    driver.release(session.view());

    Car* car = race->getCar();
    out->frames = gameFrames();
    out->displayFrames = displays;
    // Time as a player would live it, not the time the simulation took: 3600 pictures are 60 s by
    // default and 120 s at 30 Hz.
    out->seconds = double(displays) / double(o.displayHz > 0 ? o.displayHz : 60);
    // Position 200 is the zero mark and 100 units are a metre. Integer division drops the rest:
    // position 1450 gives 12 m. This is where the car ended, which can be less than farthest after
    // rolling back.
    out->distance = (car->getPosition() - 200) / 100;
    out->farthest = race->getHud()->getMaxMeters();
    out->coins = race->getNewCoins();
    out->cans = timer.cans;
    out->bridges = bridges.crossed;
    out->gameOver = race->isGameOver();
    out->fuel = car->getFuelLiters();
    out->best = Progress().getBestDistance(race->getTerrainIndex());
    out->longestLift = o.replay ? timer.replayLongestLift : driver.longestLift();
    // With 3600 pictures, the last gain in picture 3000 and 60 Hz this is 10 s. A run that never
    // gained counts from its first picture.
    out->stuckSeconds = double(displays - lastGainDisplay) / double(o.displayHz > 0 ? o.displayHz : 60);
    out->fastForwardFrames = timer.fastFrames;
    out->falseFastForwardFrames = timer.falseFrames;
    out->falseStarts = timer.falseStarts;
    out->gainsAfterFastForward = timer.gainsAfterFastForward;
    out->metersAfterFastForward = timer.stretches ? (timer.farthest - timer.farthestAtFirstStretch) / 100.0 : 0.0;
    out->usMean = sim::mean(stepTimes);
    // Comes after the mean by choice of layout only; percentile reorders stepTimes, which is of no
    // further use as a sequence.
    out->usP99 = sim::percentile(stepTimes, 99.0);
    bool kept = true;
    if (race->getRecord()) out->run = race->resultSoFar();
    // Must happen before the release. Each race of a batch writes to the same path, so the last
    // one stays. If saving fails, the caller stops with exit code 1 and this race's line isn't
    // printed.
    if (!o.recordPath.empty() && race->getRecord()) kept = runfiles::save(race->recordSoFar(), o.recordPath);
    race->release();
    return kept;
}

void printRace(int run, const RaceFigures& r) {
    // The names and their order are those the help text lists, so change both together. Nine
    // significant digits are enough to read a float such as fuel back exactly.
    std::printf("{\"run\":%d,\"frames\":%lld,\"displayFrames\":%lld,\"seconds\":%.3f,\"distance\":%d,\"farthest\":%d,"
                "\"coins\":%d,\"cans\":%d,\"bridges\":%d,\"gameOver\":%s,\"fuel\":%.9g,\"best\":%d,\"longestLift\":%d,"
                "\"stuckSeconds\":%.3f,\"fastForwardFrames\":%lld,\"falseFastForwardFrames\":%lld,\"falseStarts\":%lld,\"gainsAfterFastForward\":%lld,\"metersAfterFastForward\":%.2f,\"usMean\":%.3f,\"usP99\":%.3f}\n",
                run, r.frames, r.displayFrames, r.seconds, r.distance, r.farthest, r.coins, r.cans, r.bridges,
                r.gameOver ? "true" : "false", r.fuel, r.best, r.longestLift, r.stuckSeconds, r.fastForwardFrames,
                r.falseFastForwardFrames, r.falseStarts, r.gainsAfterFastForward, r.metersAfterFastForward, r.usMean,
                r.usP99);
}

// "name":{"median":..,"p25":..,"p75":..,"p90":..,"min":..,"max":..}
std::string spread(const char* name, std::vector<double> values) {
    // Works on its own copy of values because percentile reorders what it is given. The list must
    // not be empty, since the smallest and largest are dereferenced without a test; the caller
    // comes here with two races or more.
    char text[256];
    const double lo = *std::min_element(values.begin(), values.end());
    const double hi = *std::max_element(values.begin(), values.end());
    const double p25 = sim::percentile(values, 25.0);
    const double p75 = sim::percentile(values, 75.0);
    const double p90 = sim::percentile(values, 90.0);
    // The nearest-rank median, thus a value that really occurred: of four races it is the second
    // smallest, not the mean of the middle two.
    const double median = sim::percentile(values, 50.0);
    std::snprintf(text, sizeof text, "\"%s\":{\"median\":%.6g,\"p25\":%.6g,\"p75\":%.6g,\"p90\":%.6g,\"min\":%.6g,\"max\":%.6g}",
                  name, median, p25, p75, p90, lo, hi);
    return text;
}

}  // namespace

// Checks the whole command line before any engine object exists, so a bad one costs nothing and
// exits with 2. Failures after that, in the session or in a race, exit with 1.
int runDriveCommand(const SimArgs& argv) {
    sim::Args args;
    if (!args.parse(argv,
                    {"--vehicle", "--terrain", "--levels", "--frames", "--policy", "--seed", "--runs", "--jitter",
                     "--display-hz", "--data-dir", "--record"},
                    {"--no-fast-forward"}, kCommand))
        return 2;
    // Comes before the tests for required flags, so --help works alone. An unknown argument next
    // to it still fails in parse above.
    if (args.has("--help")) {
        std::fputs(help().c_str(), stdout);
        return 0;
    }

    Options o;
    long long value = 0;
    if (!args.has("--vehicle")) return sim::usageError(kCommand, "--vehicle is required (" + sim::vehicleRange() + ")");
    if (!sim::parseVehicleId(args.get("--vehicle"), &value))
        return sim::usageError(kCommand,
                               "unknown vehicle '" + args.get("--vehicle") + "' (vehicles are " + sim::vehicleRange() + ")");
    o.setup.vehicle = static_cast<int>(value);
    if (!args.has("--terrain")) return sim::usageError(kCommand, "--terrain is required (" + sim::terrainRange() + ")");
    if (!sim::parseTerrainId(args.get("--terrain"), &value))
        return sim::usageError(kCommand,
                               "unknown terrain '" + args.get("--terrain") + "' (terrains are " + sim::terrainRange() + ")");
    o.setup.terrain = static_cast<int>(value);
    if (args.has("--levels") && !sim::parseLevels(args.get("--levels"), o.setup.levels))
        return sim::usageError(kCommand, "bad levels '" + args.get("--levels") +
                                             "' (four levels 1-10 as S,T,E,W, e.g. 1,1,1,1)");
    if (args.has("--frames") && !sim::parseIntInRange(args.get("--frames"), 1, 1000000000LL, &o.frames))
        return sim::usageError(kCommand, "bad frame count '" + args.get("--frames") + "' (1-1000000000)");
    if (args.has("--policy") && !sim::parsePolicy(args.get("--policy"), &o.policy))
        return sim::usageError(kCommand, "unknown policy '" + args.get("--policy") + "' (hold, auto or random)");
    // The range is that of a 32-bit unsigned number, so the casts in driveOnce lose nothing.
    if (args.has("--seed") && !sim::parseIntInRange(args.get("--seed"), 0, 4294967295LL, &o.seed))
        return sim::usageError(kCommand, "bad seed '" + args.get("--seed") + "' (0-4294967295)");
    if (args.has("--runs") && !sim::parseIntInRange(args.get("--runs"), 1, 10000, &o.runs))
        return sim::usageError(kCommand, "bad run count '" + args.get("--runs") + "' (1-10000)");
    if (args.has("--jitter")) {
        if (!sim::parseIntInRange(args.get("--jitter"), 0, 50, &value))
            return sim::usageError(kCommand, "bad jitter '" + args.get("--jitter") + "' (a whole percentage, 0-50)");
        o.jitter = double(value);
    }
    if (args.has("--display-hz") && !sim::parseIntInRange(args.get("--display-hz"), 1, 1000, &o.displayHz))
        return sim::usageError(kCommand, "bad display rate '" + args.get("--display-hz") + "' (1-1000)");
    // Looks at the values, not at the flags: --jitter 0 together with --display-hz is accepted.
    if (o.displayHz > 0 && o.jitter > 0)
        return sim::usageError(kCommand, "--jitter changes the physics step; it does not go with --display-hz");
    o.fastForward = !args.has("--no-fast-forward");
    o.recordPath = args.get("--record");

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    // One session serves the whole batch, so all races share one settings folder, and the vehicle,
    // terrain and levels are stored just once.
    sim::Session session;
    if (!session.start(options)) return 1;
    sim::storeSelection(o.setup);

    std::vector<RaceFigures> races;
    for (int run = 0; run < o.runs; ++run) {
        RaceFigures figures;
        if (!driveOnce(session, o, run, &figures)) return 1;
        printRace(run, figures);
        // Sends each line out as its race ends, even into a pipe. If the third race of ten fails,
        // two lines have been printed and the summary is left out.
        std::fflush(stdout);
        races.push_back(figures);
    }
    if (races.size() > 1) {
        std::vector<double> distance, farthest, coins, frames, seconds, stuck, fast, falseFast, falseStarts;
        for (const RaceFigures& r : races) {
            distance.push_back(r.distance);
            farthest.push_back(r.farthest);
            coins.push_back(r.coins);
            frames.push_back(double(r.frames));
            seconds.push_back(r.seconds);
            stuck.push_back(r.stuckSeconds);
            fast.push_back(double(r.fastForwardFrames));
            falseFast.push_back(double(r.falseFastForwardFrames));
            falseStarts.push_back(double(r.falseStarts));
        }
        std::printf("{\"runs\":%zu,\"jitter\":%g,%s,%s,%s,%s,%s,%s,%s,%s,%s}\n", races.size(), o.jitter,
                    spread("distance", distance).c_str(), spread("farthest", farthest).c_str(),
                    spread("coins", coins).c_str(), spread("frames", frames).c_str(),
                    spread("seconds", seconds).c_str(), spread("stuckSeconds", stuck).c_str(),
                    spread("fastForwardFrames", fast).c_str(), spread("falseFastForwardFrames", falseFast).c_str(),
                    spread("falseStarts", falseStarts).c_str());
    }
    std::fflush(stdout);
    session.stop();
    return 0;
}

namespace {
const char* const kReplayHelp =
    "usage: velmora-sim replay FILE [--data-dir D]\n"
    "Plays a recorded run (the game keeps its last run and each terrain's best run in the\n"
    "\"replays\" folder beside its settings; `drive --record FILE` makes one) with the pedals it\n"
    "was driven with, and prints the same line as drive. A run recorded by a build with other\n"
    "physics is refused, and a replay that ends other than the recorded run did is reported on\n"
    "stderr; both exit with code 1.\n";
}  // namespace

// Turns a recorded run into Options and plays it through the same driveOnce as drive, then checks
// that it ended as recorded. Exit code 2 is for the command line; a file that can't be loaded, a
// failed race and a different ending give 1.
int runReplayCommand(const SimArgs& argv) {
    const char* const command = "replay";
    SimArgs rest = argv;
    std::string file;
    // The file is taken off before the flags are parsed, because parse refuses arguments that
    // aren't flags. It therefore has to come first: in `--data-dir D FILE` the file is an unknown
    // argument.
    if (!rest.empty() && !rest.front().empty() && rest.front()[0] != '-') {
        file = rest.front();
        rest.erase(rest.begin());
    }
    sim::Args args;
    if (!args.parse(rest, {"--data-dir"}, {}, command)) return 2;
    if (args.has("--help")) {
        std::fputs(kReplayHelp, stdout);
        return 0;
    }
    if (file.empty()) return sim::usageError(command, "the recorded run's file is required");

    RunRecord run;
    std::string why;
    if (!replaystart::loadFile(file, run, why)) {
        std::fprintf(stderr, "velmora-sim replay: %s\n", why.c_str());
        return 1;
    }
    Options o;
    o.setup.vehicle = run.setup.vehicleId;
    o.setup.terrain = run.setup.terrainId;
    for (int i = 0; i < 4; ++i) o.setup.levels[i] = run.setup.levels[i];
    o.replay = &run;
    // The run ends as it ended when it was recorded; a little room past that shows it if not.
    if (run.result.frames > 0) o.frames = run.result.frames + 600;

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    sim::Session session;
    if (!session.start(options)) return 1;
    sim::storeSelection(o.setup);
    RaceFigures figures;
    if (!driveOnce(session, o, 0, &figures)) return 1;
    printRace(0, figures);
    std::fflush(stdout);
    session.stop();
    // Compared after the figures are printed, so a replay that went elsewhere still shows its
    // line. Without a recorded frame count there is no ending to compare with, and the command
    // succeeds.
    if (run.result.frames > 0 && !replaystart::endsAsRecorded(run.result, figures.run)) {
        std::fprintf(stderr,
                     "velmora-sim replay: the run went elsewhere: %d steps, %d m, %d coins, %d cans, the chassis at "
                     "(%.9g, %.9g) against the recorded %d steps, %d m, %d coins, %d cans, (%.9g, %.9g)\n",
                     figures.run.frames, figures.run.distance, figures.run.coins, figures.run.cans, figures.run.chassisX,
                     figures.run.chassisY, run.result.frames, run.result.distance, run.result.coins, run.result.cans,
                     run.result.chassisX, run.result.chassisY);
        return 1;
    }
    return 0;
}
