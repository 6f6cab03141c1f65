// velmora-sim bench: what one race step costs, against the world step alone, at the start of
// the track and 20 km on, and how much memory the race holds. Drives vehicle 1 on terrain 1
// with the auto policy; the tank is kept full between frames and a stuck or overturned car is
// put back on its wheels a little further on, so the race can be carried to 20 km.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <GLES2/gl2.h>
#include <cstdio>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "AllocationCounter.h"
#include "Car.h"
#include "Commands.h"
#include "Ground.h"
#include "HelloWorld.h"
#include "SimSupport.h"

namespace {

const char* const kCommand = "bench";
const char* const kHelp =
    "usage: velmora-sim bench [--frames N] [--render] [--data-dir D]\n"
    "  --frames N   frames measured from the start of the race (default 12000)\n"
    "  --render     then drive again, drawn offscreen at 1000 x 600 with the frame cap off\n"
    "               (at most 3600 frames), and add drawCalls (most per frame), drawCallsMean,\n"
    "               fps, cpuMsPerFrame, renderPeakRssKb (peak resident memory by then,\n"
    "               the GL driver's included) and glRenderer\n"
    "The last line is one JSON object: frames, worldUs and stepUs (means), ratio, stepUs0 and\n"
    "stepUs20k (median race step over the first km of track and over 3000 frames from 20 km on),\n"
    "rssKb0 (at 1 km), rssKb (at the end), peakRssKb (peak resident memory of the race without\n"
    "GL), startupMs (median of 5 starts of the game, velmora beside this program: from starting\n"
    "the process to the end of its first presented frame, at 1000 x 600 on the offscreen driver;\n"
    "-1 when it cannot be run), allocsPerFrame and allocFrameShare (C++ heap allocations per\n"
    "frame, and the share of frames that make any, over the 3000 frames from 20 km on), cores.\n";

const float kKilometre = 1000.0f;          // metres of track
const float kFarMark = 20000.0f;           // where the second measurement starts
const long long kMaxFramesToFarMark = 600000;
const int kFarFrames = 3000;               // frames measured at 20 km
const float kRescueHop = 10.0f;            // metres a stuck car is carried on
const float kRescueSpeed = 6.0f;           // m/s it is given there

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The car's bodies: every dynamic body that is not a plank of the bridge.
std::vector<b2Body*> carBodies(HelloWorld* race) {
    std::vector<b2Body*> bodies;
    const std::vector<b2Body*>& planks = race->getGround()->getBridgeBodies();
    for (b2Body* b = race->getWorld()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        bool plank = false;
        for (b2Body* p : planks) plank = plank || p == b;
        if (!plank) bodies.push_back(b);
    }
    return bodies;
}

class SurfaceProbe : public b2RayCastCallback {
public:
    explicit SurfaceProbe(HelloWorld* race) : _race(race) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        b2Body* body = fixture->GetBody();
        bool track = body == _race->getGround()->getGroundBody();
        for (b2Body* p : _race->getGround()->getBridgeBodies()) track = track || p == body;
        if (!track) return -1;  // ignore the car itself
        hit = true;
        surface = point;
        return fraction;
    }
    bool hit = false;
    b2Vec2 surface;

private:
    HelloWorld* _race;
};

// Puts a stuck or overturned car back on its wheels `ahead` metres further on, rolling forward.
class Rescuer {
public:
    explicit Rescuer(HelloWorld* race) : _race(race) {
        b2Body* chassis = race->getCar()->getBody();
        for (b2Body* b : carBodies(race)) _offsets.push_back({b, chassis->GetLocalPoint(b->GetPosition()), b->GetAngle() - chassis->GetAngle()});
    }
    // Call once per frame; true when it moved the car.
    bool update() {
        b2Body* chassis = _race->getCar()->getBody();
        float x = chassis->GetPosition().x;
        float angle = std::remainder(chassis->GetAngle(), 2.0f * b2_pi);
        ++_frames;
        if (std::fabs(angle) > 2.0f) ++_overturned; else _overturned = 0;
        if (_frames % 240 == 0) {
            bool stuck = x - _lastX < 2.0f;
            _lastX = x;
            if (stuck) return rescue(kRescueHop);
        }
        if (_overturned > 90) return rescue(kRescueHop);
        return false;
    }
    int rescues = 0;

private:
    struct Offset { b2Body* body; b2Vec2 local; float angle; };
    bool rescue(float ahead) {
        b2Body* chassis = _race->getCar()->getBody();
        // no further than the track already laid
        float x = chassis->GetPosition().x + ahead;
        float laid = _race->getGround()->getCurrentX() - 6.0f;
        if (x > laid) x = laid;
        b2Vec2 from(x, chassis->GetPosition().y + 80);
        b2Vec2 to(from.x, chassis->GetPosition().y - 400);
        SurfaceProbe probe(_race);
        _race->getWorld()->RayCast(&probe, from, to);
        if (!probe.hit) return false;
        b2Vec2 base(from.x, probe.surface.y + 2.5f);
        for (const Offset& o : _offsets) {
            o.body->SetTransform(base + o.local, o.angle);
            o.body->SetLinearVelocity(b2Vec2(kRescueSpeed, 0));
            o.body->SetAngularVelocity(0);
            o.body->SetAwake(true);
        }
        _overturned = 0;
        _lastX = base.x;
        ++rescues;
        return true;
    }
    HelloWorld* _race;
    std::vector<Offset> _offsets;
    long long _frames = 0;
    int _overturned = 0;
    float _lastX = -1e9f;
};

// Milliseconds from starting the game (`velmora` in the folder of this program) until it has
// presented its first frame and ended: `velmora --frames 1` with a window of 1000 x 600 on the
// offscreen driver and a fresh data folder. The median of `runs` starts; -1 when it cannot run.
// The cores this process may run on (what nproc says; taskset narrows it).
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

double measureStartup(int runs) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return -1;
    const std::string game = (self.parent_path() / "velmora").string();
    if (::access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "velmora-sim bench: no game at %s, so no start-up time\n", game.c_str());
        return -1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        char pattern[] = "/tmp/velmora-startup-XXXXXX";
        if (!::mkdtemp(pattern)) return -1;
        const std::string dataDir = pattern;
        std::fflush(stdout);  // the child must not write this program's buffered lines again
        std::fflush(stderr);
        const double t0 = sim::nowMicros();
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // Its log lines are not this program's output.
            if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
            if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
            ::execl(game.c_str(), game.c_str(), "--frames", "1", "--window", "1000x600", "--data-dir",
                    dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const double ms = (sim::nowMicros() - t0) / 1000.0;
        std::filesystem::remove_all(dataDir, ec);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "velmora-sim bench: %s --frames 1 did not end well, so no start-up time\n",
                         game.c_str());
            return -1;
        }
        times.push_back(ms);
    }
    return sim::percentile(times, 50.0);
}

}  // namespace

namespace {

struct RenderFigures {
    std::string glRenderer;
    unsigned maxDrawCalls = 0;
    double meanDrawCalls = 0;
    double fps = 0;
    double cpuMsPerFrame = 0;
};

// The race drawn offscreen at 1000 x 600, frame cap off: draw calls, frames per second and CPU
// time per frame over `frames` frames of the same drive.
bool measureRendering(const std::string& dataDir, long long frames, RenderFigures* out) {
    sim::SessionOptions options;
    options.dataDir = dataDir;
    options.withGL = true;
    options.frameSize = engine::Size(1000, 600);
    sim::Session session;
    if (!session.start(options)) return false;
    sim::storeSelection(sim::RaceSetup());
    HelloWorld* race = sim::startRace();
    if (!race) return false;
    race->retain();
    engine::Director* director = engine::Director::getInstance();
    if (const GLubyte* name = glGetString(GL_RENDERER)) out->glRenderer = reinterpret_cast<const char*>(name);
    for (char& c : out->glRenderer)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    sim::PedalDriver driver(sim::Policy::Auto, 1);
    Rescuer rescuer(race);
    unsigned long long sumCalls = 0;
    double wall0 = sim::nowMicros(), cpu0 = cpuSeconds();
    for (long long i = 0; i < frames; ++i) {
        race->getCar()->refilFuel();
        driver.apply(session.view(), race);
        director->mainLoop();
        rescuer.update();
        unsigned calls = director->getRenderer()->getDrawCalls();
        sumCalls += calls;
        if (calls > out->maxDrawCalls) out->maxDrawCalls = calls;
    }
    double wallSeconds = (sim::nowMicros() - wall0) / 1e6, cpuUsed = cpuSeconds() - cpu0;
    out->meanDrawCalls = frames ? double(sumCalls) / frames : 0;
    out->fps = wallSeconds > 0 ? frames / wallSeconds : 0;
    out->cpuMsPerFrame = frames ? cpuUsed * 1000.0 / frames : 0;
    race->release();
    session.stop();
    return true;
}

}  // namespace

int runBenchCommand(const SimArgs& argv) {
    sim::Args args;
    if (!args.parse(argv, {"--frames", "--data-dir"}, {"--render"}, kCommand)) return 2;
    if (args.has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    long long frames = 12000;
    if (args.has("--frames") && !sim::parseIntInRange(args.get("--frames"), 1, 100000000LL, &frames))
        return sim::usageError(kCommand, "bad frame count '" + args.get("--frames") + "' (1-100000000)");
    bool render = args.has("--render");

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    sim::Session session;
    if (!session.start(options)) return 1;
    sim::RaceSetup setup;  // vehicle 1 on terrain 1, all levels 1
    sim::storeSelection(setup);
    HelloWorld* race = sim::startRace();
    if (!race) {
        std::fprintf(stderr, "velmora-sim bench: the race scene could not be built\n");
        return 1;
    }
    race->retain();

    engine::Director* director = engine::Director::getInstance();
    sim::StepTimer timer;
    HelloWorld::setStepProbe(&timer);
    sim::PedalDriver driver(sim::Policy::Auto, 1);
    Rescuer rescuer(race);
    const float startX = race->getCar()->getBody()->GetPosition().x;

    // Heap allocations made inside the frames themselves (the injected touches and the rescues
    // are the tool's, not the game's).
    uint64_t frameAllocations = 0, framesAllocating = 0;
    auto frame = [&]() {
        race->getCar()->refilFuel();
        driver.apply(session.view(), race);
        timer.stepped = false;
        const uint64_t allocations = sim::allocationCount();
        director->mainLoop();
        const uint64_t made = sim::allocationCount() - allocations;
        frameAllocations += made;
        framesAllocating += made ? 1 : 0;
        rescuer.update();
        return race->getCar()->getBody()->GetPosition().x - startX;
    };

    // From the start: the whole-step and world-step means, and the first kilometre alone.
    std::vector<double> steps, worlds, firstKm;
    steps.reserve(frames);
    worlds.reserve(frames);
    long rssKb0 = 0;
    float travelled = 0;
    for (long long i = 0; i < frames; ++i) {
        travelled = frame();
        if (!timer.stepped) continue;
        steps.push_back(timer.stepUs);
        worlds.push_back(timer.worldUs);
        if (travelled <= kKilometre) firstKm.push_back(timer.stepUs);
        else if (rssKb0 == 0) rssKb0 = sim::residentKb();
    }
    // Still short of a kilometre: carry on until there (not counted in the means above).
    for (long long i = 0; travelled <= kKilometre && i < kMaxFramesToFarMark; ++i) {
        travelled = frame();
        if (timer.stepped && travelled <= kKilometre) firstKm.push_back(timer.stepUs);
    }
    if (rssKb0 == 0) rssKb0 = sim::residentKb();

    // On to 20 km, then the same measurement again.
    long long toFar = 0;
    while (travelled < kFarMark && toFar < kMaxFramesToFarMark) {
        travelled = frame();
        ++toFar;
    }
    std::vector<double> far;
    far.reserve(kFarFrames);
    frameAllocations = framesAllocating = 0;  // from here: a race long under way
    for (int i = 0; i < kFarFrames; ++i) {
        frame();
        if (timer.stepped) far.push_back(timer.stepUs);
    }
    long rssKb = sim::residentKb();
    long peakRssKb = sim::peakResidentKb();
    HelloWorld::setStepProbe(nullptr);
    const double allocsPerFrame = double(frameAllocations) / kFarFrames;
    const double allocatingShare = double(framesAllocating) / kFarFrames;

    double worldUs = sim::mean(worlds), stepUs = sim::mean(steps);
    // Medians for the two stretches: a shared machine's hiccups move a mean more than the track does.
    double stepUs0 = sim::percentile(firstKm, 50.0), stepUs20k = sim::percentile(far, 50.0);
    double ratio = worldUs > 0 ? stepUs / worldUs : 0;
    std::printf("bench: vehicle 1, terrain 1, auto policy; %lld frames measured from the start, %zu in the first km, "
                "%zu from %.0f m on (reached after %lld more frames, %d rescues)\n",
                frames, firstKm.size(), far.size(), travelled - kFarFrames * 0.0f, toFar, rescuer.rescues);
    race->release();
    session.stop();

    const double startupMs = measureStartup(5);
    if (render) {
        RenderFigures drawn;
        long long renderFrames = frames < 3600 ? frames : 3600;
        if (!measureRendering(options.dataDir, renderFrames, &drawn)) return 1;
        std::printf("{\"frames\":%lld,\"worldUs\":%.3f,\"stepUs\":%.3f,\"ratio\":%.4f,\"stepUs0\":%.3f,"
                    "\"stepUs20k\":%.3f,\"rssKb0\":%ld,\"rssKb\":%ld,\"peakRssKb\":%ld,\"startupMs\":%.1f,"
                    "\"drawCalls\":%u,\"drawCallsMean\":%.2f,\"fps\":%.1f,\"cpuMsPerFrame\":%.3f,"
                    "\"renderFrames\":%lld,\"renderPeakRssKb\":%ld,\"allocsPerFrame\":%.3f,\"allocFrameShare\":%.4f,"
                    "\"cores\":%u,\"glRenderer\":\"%s\"}\n",
                    frames, worldUs, stepUs, ratio, stepUs0, stepUs20k, rssKb0, rssKb, peakRssKb, startupMs,
                    drawn.maxDrawCalls, drawn.meanDrawCalls, drawn.fps, drawn.cpuMsPerFrame, renderFrames,
                    sim::peakResidentKb(), allocsPerFrame, allocatingShare, usableCores(), drawn.glRenderer.c_str());
    } else {
        std::printf("{\"frames\":%lld,\"worldUs\":%.3f,\"stepUs\":%.3f,\"ratio\":%.4f,\"stepUs0\":%.3f,"
                    "\"stepUs20k\":%.3f,\"rssKb0\":%ld,\"rssKb\":%ld,\"peakRssKb\":%ld,\"startupMs\":%.1f,"
                    "\"allocsPerFrame\":%.3f,\"allocFrameShare\":%.4f,\"cores\":%u}\n",
                    frames, worldUs, stepUs, ratio, stepUs0, stepUs20k, rssKb0, rssKb, peakRssKb, startupMs,
                    allocsPerFrame, allocatingShare, usableCores());
    }
    std::fflush(stdout);
    return 0;
}
