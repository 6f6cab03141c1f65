// velmora-sim soak: race after race with seeded random pedals (a new race at each game over),
// checking every frame that the physics stays finite and that the car never ends up far below
// the track under it, and that memory stays flat after the first race.
#include <cmath>
#include <cstdio>
#include <string>
#include <box2d/box2d.h>
#include "Car.h"
#include "Commands.h"
#include "Ground.h"
#include "HelloWorld.h"
#include "SimSupport.h"

namespace {

// Turns the command line into a race setup, starts a headless session, stores the selection and
// then plays races until one shared frame budget is spent. In each frame the driver queues a
// touch, the director runs once, every body is tested for finite values, and a vertical ray finds
// the track at the chassis. Failed checks are counted instead of ending the run, so the closing
// JSON covers all frames. The counters and the memory growth since the first race decide the exit
// code.
const char* const kCommand = "soak";
const char* const kHelp =
    "usage: velmora-sim soak [--frames N] [--seed S] [--vehicle V] [--terrain T] [--levels S,T,E,W]\n"
    "                        [--data-dir D]\n"
    "  --frames N   frames in all (default 1000000)\n"
    "  --seed S     seed of the random pedal presses (default 1); race k uses S + k\n"
    "  --vehicle V, --terrain T, --levels: as for drive (default vehicle 1, terrain 1, levels 1)\n"
    "The last line is one JSON object: frames, races, badFrames (a position or velocity not\n"
    "finite), fallThroughs (the chassis more than 50 m below the track under it), rssKbFirstRace,\n"
    "rssKb, rssGrowthKb, ok. Exit code 1 when a check failed.\n";

// A chassis at y = -60 under a surface at y = -5 is 55 m down and counts; exactly 50 m does not.
const float kFallLimit = 50.0f;       // metres below the surface
const long kGrowthLimitKb = 2048;

bool finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Walks every body in the world, not just the car's, and stops at the first bad one.
bool bodiesFinite(b2World* world) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (!finite(b->GetPosition()) || !finite(b->GetLinearVelocity()) || !std::isfinite(b->GetAngle()) ||
            !std::isfinite(b->GetAngularVelocity()))
            return false;
    }
    return true;
}

// The highest piece of track (ground edge or bridge plank) on a vertical line.
class TrackAbove : public b2RayCastCallback {
public:
    explicit TrackAbove(HelloWorld* race) : _race(race) {}
    // Box2D reports fixtures in no fixed order, and the return value steers the rest of the cast:
    // -1 skips this fixture, a fraction shortens the ray to this point. Later reports can then
    // only be nearer the start, so the last y stored is the top. With the chassis at y = 20 the
    // ray runs from 1020 to -980: ground at 10 gives 0.505 and a plank at 12 gives 0.504, so the
    // plank wins whichever comes first.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        b2Body* body = fixture->GetBody();
        bool track = body == _race->getGround()->getGroundBody();
        // Planks are bodies of their own, so the ground body alone would miss a bridge. The car
        // and loose objects match neither and are passed through.
        for (b2Body* p : _race->getGround()->getBridgeBodies()) track = track || p == body;
        if (!track) return -1;
        hit = true;
        y = point.y;
        return fraction;  // keep the nearest to the start, the top
    }
    bool hit = false;
    float y = 0;

private:
    HelloWorld* _race;
};

}  // namespace

int runSoakCommand(const SimArgs& argv) {
    sim::Args args;
    if (!args.parse(argv, {"--frames", "--seed", "--vehicle", "--terrain", "--levels", "--data-dir"}, {}, kCommand))
        return 2;
    if (args.has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    long long frames = 1000000, seed = 1, value = 0;
    sim::RaceSetup setup;
    // The lower bound of 1 makes the loop below play at least one race, which the memory baseline
    // relies on.
    if (args.has("--frames") && !sim::parseIntInRange(args.get("--frames"), 1, 100000000000LL, &frames))
        return sim::usageError(kCommand, "bad frame count '" + args.get("--frames") + "'");
    if (args.has("--seed") && !sim::parseIntInRange(args.get("--seed"), 0, 4294967295LL, &seed))
        return sim::usageError(kCommand, "bad seed '" + args.get("--seed") + "' (0-4294967295)");
    if (args.has("--vehicle")) {
        if (!sim::parseVehicleId(args.get("--vehicle"), &value))
            return sim::usageError(kCommand, "unknown vehicle '" + args.get("--vehicle") + "' (vehicles are " +
                                                 sim::vehicleRange() + ")");
        setup.vehicle = static_cast<int>(value);
    }
    if (args.has("--terrain")) {
        if (!sim::parseTerrainId(args.get("--terrain"), &value))
            return sim::usageError(kCommand, "unknown terrain '" + args.get("--terrain") + "' (terrains are " +
                                                 sim::terrainRange() + ")");
        setup.terrain = static_cast<int>(value);
    }
    if (args.has("--levels") && !sim::parseLevels(args.get("--levels"), setup.levels))
        return sim::usageError(kCommand, "bad levels '" + args.get("--levels") + "' (four levels 1-10 as S,T,E,W)");

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    sim::Session session;
    if (!session.start(options)) return 1;
    // startRace takes no setup, so the choice reaches the race through the store and has to be
    // written before the first one.
    sim::storeSelection(setup);
    engine::Director* director = engine::Director::getInstance();

    long long frame = 0, badFrames = 0, fallThroughs = 0;
    int races = 0;
    long rssFirstRace = 0;
    while (frame < frames) {
        // as the game does on every way out of a race
        if (races > 0) director->purgeCachedData();
        HelloWorld* race = sim::startRace();
        if (!race) {
            std::fprintf(stderr, "velmora-sim soak: the race scene could not be built\n");
            return 1;
        }
        // The loop still reads the race after mainLoop, so it holds its own reference in case the
        // director lets go of the scene. The release below pairs with it.
        race->retain();
        ++races;
        // races is already incremented, so the first race gets the seed itself and the race
        // reported as 3 gets S + 2. The cast wraps: S = 4294967295 gives 0 for the second race.
        sim::PedalDriver driver(sim::Policy::Random, static_cast<uint32_t>(seed + races - 1));
        // The budget can also end a race midway; that race is still counted.
        while (frame < frames && !race->isGameOver()) {
            // Must come before mainLoop, because the touches are queued for the frame about to
            // run.
            driver.apply(session.view(), race);
            director->mainLoop();
            ++frame;
            if (!bodiesFinite(race->getWorld())) {
                // Only the first bad frame of the whole run is printed; later ones are just
                // counted.
                if (badFrames++ == 0) std::fprintf(stderr, "soak: a body is not finite at frame %lld (race %d)\n", frame, races);
                // A position that is not finite must not reach the ray cast. The frame is already
                // counted, so skipping ahead cannot stall the loop.
                continue;
            }
            b2Vec2 at = race->getCar()->getBody()->GetPosition();
            // A new callback each frame, so a hit from the previous frame cannot carry over.
            TrackAbove track(race);
            race->getWorld()->RayCast(&track, b2Vec2(at.x, at.y + 1000), b2Vec2(at.x, at.y - 1000));
            if (track.hit && at.y < track.y - kFallLimit) {
                if (fallThroughs++ == 0)
                    std::fprintf(stderr, "soak: the car is %.1f m below the track at x %.1f m (frame %lld, race %d)\n",
                                 track.y - at.y, at.x, frame, races);
            }
        }
        driver.release(session.view());
        race->release();
        // Read after the first race so that what it loads once belongs to the baseline. The final
        // reading is taken at the same point of a race's cycle, before any purge.
        if (races == 1) rssFirstRace = sim::residentKb();
    }
    long rss = sim::residentKb();
    long growth = rss - rssFirstRace;
    // One race has no later race to compare with, so growth is ignored then. From 51200 kB, 53000
    // passes (1800) and 53248 fails (2048).
    bool ok = badFrames == 0 && fallThroughs == 0 && (races < 2 || growth < kGrowthLimitKb);
    std::printf("{\"frames\":%lld,\"races\":%d,\"badFrames\":%lld,\"fallThroughs\":%lld,\"rssKbFirstRace\":%ld,"
                "\"rssKb\":%ld,\"rssGrowthKb\":%ld,\"ok\":%s}\n",
                frame, races, badFrames, fallThroughs, rssFirstRace, rss, growth, ok ? "true" : "false");
    std::fflush(stdout);
    session.stop();
    return ok ? 0 : 1;
}
