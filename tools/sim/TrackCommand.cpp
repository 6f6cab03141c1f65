// velmora-sim track --terrain T --points N
// Drives only the terrain's own per-frame generation, seeded as a race on terrain T seeds it,
// and prints one JSON line per thing that happens, in the order it happens: every surface
// point (the first 48 too), bridges, coefficient re-draws, fuel cans, coins and teardowns.
#include <cstdio>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "Commands.h"
#include "SimSupport.h"
#include "Ground.h"
#include "Random.h"
#include "TerrainRows.h"

namespace {

// Prints the events and counts the points generated after the first 48.
class TrackPrinter : public GroundObserver {
public:
    long long generated = 0;   // points after the first 48
    int initialPoints = 0;

    void onPoint(int x, float y) override {
        std::printf("{\"type\":\"point\",\"x\":%d,\"y\":%.9g}\n", x, y);
        if (initialPoints < Ground::kPointCount) {
            ++initialPoints;
        } else {
            ++generated;
        }
    }
    void onBridge(float x, float y, int planks) override {
        std::printf("{\"type\":\"bridge\",\"x\":%.9g,\"y\":%.9g,\"planks\":%d}\n", x, y, planks);
    }
    void onRedraw(float x, const float* k) override {
        std::printf("{\"type\":\"redraw\",\"x\":%.9g,\"k\":[%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g]}\n", x, k[0],
                    k[1], k[2], k[3], k[4], k[5], k[6]);
    }
    void onTank(float x) override { std::printf("{\"type\":\"tank\",\"x\":%.9g}\n", x); }
    void onCoin(float x, int idx, int value) override {
        std::printf("{\"type\":\"coin\",\"x\":%.9g,\"idx\":%d,\"value\":%d}\n", x, idx, value);
    }
    void onTeardown(float x) override { std::printf("{\"type\":\"teardown\",\"x\":%.9g}\n", x); }
};

}  // namespace

int runTrackCommand(const SimArgs& args) {
    const char* command = "track";
    sim::Args reader;
    if (!reader.parse(args, {"--terrain", "--points", "--resources"}, {}, command)) return 2;
    if (reader.has("--help")) {
        std::printf(
            "usage: velmora-sim track [--terrain T] [--points N] [--resources DIR]\n"
            "  Generates the track of terrain T (%s, default 1) as a race seeds it, until N points\n"
            "  (default 1000) have been generated after the first 48, and prints one JSON line per\n"
            "  event: point, bridge, redraw, tank, coin, teardown.\n",
            sim::terrainRange().c_str());
        return 0;
    }

    long long terrain = 1;
    if (reader.has("--terrain") && !sim::parseTerrainId(reader.get("--terrain"), &terrain)) {
        return sim::usageError(command,
                               "unknown terrain '" + reader.get("--terrain") + "' (use " + sim::terrainChoices() + ")");
    }
    long long pointCount = 1000;
    if (reader.has("--points") &&
        !sim::parseIntInRange(reader.get("--points"), 0, 1000000000LL, &pointCount)) {
        return sim::usageError(command, "--points wants a whole number from 0 to 1000000000, not '" +
                                            reader.get("--points") + "'");
    }

    // The style's images are loaded as in a race (they size the pickups); the track itself
    // depends only on the seed.
    sim::Session session;
    sim::SessionOptions options;
    options.resources = reader.get("--resources");
    if (!session.start(options)) return 1;

    // Seeded as the race seeds it: a new generator, then the terrain's own seed.
    std::unique_ptr<Random> generator(new Random());
    Random::setSeed(terrains::kRows[terrain - 1].seed);

    TrackPrinter printer;
    b2World world(b2Vec2(0.0f, -10.0f));
    Ground* ground = Ground::create();
    ground->retain();
    Random* source = generator.get();
    ground->setRandomSource([source](int a, int b) { return source->rand(a, b); });
    ground->setObserver(&printer);
    ground->setGround(static_cast<int>(terrain) - 1);
    ground->initWorld(&world);
    ground->generateMeshes(0);

    const float dt = 1.0f / 60.0f;
    while (printer.generated < pointCount) {
        // Keep the newest point on screen so that every frame may generate one.
        ground->setPosition(-ground->getPoints().back().x, 0.0f);
        ground->update(dt);
    }
    std::fflush(stdout);

    ground->setObserver(nullptr);
    ground->release();
    session.stop();
    return 0;
}
