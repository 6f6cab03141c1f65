// velmora-sim drive: one whole race through the real race scene, headless, with the pedals
// pressed by injected touches; prints one JSON line of the race's figures.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Car.h"
#include "Commands.h"
#include "Ground.h"
#include "HelloWorld.h"
#include "Hud.h"
#include "Progress.h"
#include "SimSupport.h"

namespace {

const char* const kCommand = "drive";
const char* const kHelp =
    "usage: velmora-sim drive --vehicle V --terrain T [--levels S,T,E,W] [--frames N]\n"
    "                         [--policy hold|auto|random] [--seed S] [--data-dir D]\n"
    "  --vehicle V     vehicle id, 1-51\n"
    "  --terrain T     terrain id, 1-4\n"
    "  --levels        suspension, tyre, engine and 4WD levels, each 1-10 (default 1,1,1,1)\n"
    "  --frames N      stop after N frames if the fuel has not run out (default 36000)\n"
    "  --policy        hold: accelerator always; auto: lifts off when the nose points up\n"
    "                  steeply; random: seeded random presses (default hold)\n"
    "  --seed S        seed of the random policy (default 1)\n"
    "  --data-dir D    settings folder (default: a fresh temporary one)\n"
    "Prints {\"frames\",\"distance\",\"farthest\",\"coins\",\"cans\",\"bridges\",\"gameOver\",\"fuel\",\n"
    "\"best\",\"usMean\",\"usP99\"} on one line.\n";

}  // namespace

int runDriveCommand(const SimArgs& argv) {
    sim::Args args;
    if (!args.parse(argv, {"--vehicle", "--terrain", "--levels", "--frames", "--policy", "--seed", "--data-dir"}, {},
                    kCommand))
        return 2;
    if (args.has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }

    sim::RaceSetup setup;
    long long value = 0;
    if (!args.has("--vehicle")) return sim::usageError(kCommand, "--vehicle is required (1-51)");
    if (!sim::parseIntInRange(args.get("--vehicle"), 1, 51, &value))
        return sim::usageError(kCommand, "unknown vehicle '" + args.get("--vehicle") + "' (vehicles are 1-51)");
    setup.vehicle = static_cast<int>(value);
    if (!args.has("--terrain")) return sim::usageError(kCommand, "--terrain is required (1-4)");
    if (!sim::parseIntInRange(args.get("--terrain"), 1, 4, &value))
        return sim::usageError(kCommand, "unknown terrain '" + args.get("--terrain") + "' (terrains are 1-4)");
    setup.terrain = static_cast<int>(value);
    if (args.has("--levels") && !sim::parseLevels(args.get("--levels"), setup.levels))
        return sim::usageError(kCommand, "bad levels '" + args.get("--levels") +
                                             "' (four levels 1-10 as S,T,E,W, e.g. 1,1,1,1)");
    long long frames = 36000;
    if (args.has("--frames") && !sim::parseIntInRange(args.get("--frames"), 1, 1000000000LL, &frames))
        return sim::usageError(kCommand, "bad frame count '" + args.get("--frames") + "' (1-1000000000)");
    sim::Policy policy = sim::Policy::Hold;
    if (args.has("--policy") && !sim::parsePolicy(args.get("--policy"), &policy))
        return sim::usageError(kCommand, "unknown policy '" + args.get("--policy") + "' (hold, auto or random)");
    long long seed = 1;
    if (args.has("--seed") && !sim::parseIntInRange(args.get("--seed"), 0, 4294967295LL, &seed))
        return sim::usageError(kCommand, "bad seed '" + args.get("--seed") + "' (0-4294967295)");

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    sim::Session session;
    if (!session.start(options)) return 1;
    sim::storeSelection(setup);

    sim::StepTimer timer;
    HelloWorld::setStepProbe(&timer);
    HelloWorld* race = sim::startRace();
    if (!race) {
        HelloWorld::setStepProbe(nullptr);
        std::fprintf(stderr, "velmora-sim drive: the race scene could not be built\n");
        return 1;
    }
    race->retain();  // kept past the end of the run to read its figures

    sim::BridgeCounter bridges;
    if (race->getGround()) race->getGround()->setObserver(&bridges);
    sim::PedalDriver driver(policy, static_cast<uint32_t>(seed));
    std::vector<double> stepTimes;
    stepTimes.reserve(static_cast<size_t>(frames < 200000 ? frames : 200000));

    long long frame = 1;  // the frame that started the race
    if (timer.stepped) stepTimes.push_back(timer.stepUs);
    engine::Director* director = engine::Director::getInstance();
    while (frame < frames && !race->isGameOver()) {
        driver.apply(session.view(), race);
        timer.stepped = false;
        director->mainLoop();
        ++frame;
        if (timer.stepped) stepTimes.push_back(timer.stepUs);
        if (race->getCar() && race->getCar()->getBody()) bridges.update(race->getCar()->getBody()->GetPosition().x);
    }

    HelloWorld::setStepProbe(nullptr);
    if (race->getGround()) race->getGround()->setObserver(nullptr);

    Car* car = race->getCar();
    int distance = (car->getPosition() - 200) / 100;
    int best = Progress().getBestDistance(race->getTerrainIndex());
    double usMean = sim::mean(stepTimes);
    double usP99 = sim::percentile(stepTimes, 99.0);
    std::printf("{\"frames\":%lld,\"distance\":%d,\"farthest\":%d,\"coins\":%d,\"cans\":%d,\"bridges\":%d,"
                "\"gameOver\":%s,\"fuel\":%.9g,\"best\":%d,\"usMean\":%.3f,\"usP99\":%.3f}\n",
                frame, distance, race->getHud()->getMaxMeters(), race->getNewCoins(), timer.cans, bridges.crossed,
                race->isGameOver() ? "true" : "false", car->getFuelLiters(), best, usMean, usP99);
    std::fflush(stdout);
    race->release();
    session.stop();
    return 0;
}
