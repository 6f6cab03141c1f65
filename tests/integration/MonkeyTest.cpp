// Thousands of seeded random taps (one finger or two, on buttons, on hidden buttons, anywhere,
// during fades), pedal holds and service answers across every scene, headless without GL. After every frame the progress must still make sense: the balance
// never goes below 0 and moves only by a reward, a run's credit, an upgrade or an unlock;
// levels stay 1-10; the stored ids stay in range; a scene is always running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "Car.h"
#include "CarData.h"
#include "CarSpecification.h"
#include "Coins.h"
#include "Control.h"
#include "GameMenu.h"
#include "HelloWorld.h"
#include "MenuGame.h"
#include "MenuTestSupport.h"
#include "Selected.h"
#include "StoreKeys.h"
#include "TerrainData.h"
#include "TerrainMenu.h"

using namespace menutest;

namespace {

const int kVideoPays = 777;  // what a video watched through the stand-in pays in this test

// The race of the running scene, also while a fade brings it in or takes it out.
HelloWorld* currentRace() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::vector<engine::Node*> scenes{scene};
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scenes = {fade->getInScene(), fade->getOutScene()};
    for (engine::Node* candidate : scenes) {
        if (!candidate) continue;
        for (engine::Node* child : candidate->getChildren())
            if (auto* race = dynamic_cast<HelloWorld*>(child)) return race;
    }
    return nullptr;
}

void collectButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled()) out.push_back(item);
    }
    for (engine::Node* child : node->getChildren()) collectButtons(child, out);
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : rng(seed) {}

    // One random action and the frames it takes; false once an invariant broke.
    bool act() {
        std::uniform_int_distribution<int> pick(0, 99);
        int roll = pick(rng);
        HelloWorld* race = currentRace();
        if (race && race->getControl() && roll < 40) return holdPedal(race);
        // A long drive in one go: the tank runs dry and the run ends on its own.
        if (race && race->getCar() && !race->isGameOver() && roll < 42) {
            race->getCar()->setFuelLiters(0.5f);
            return step(10);
        }
        if (roll < 60) return pressButton();
        if (roll < 64) return pressHiddenButton();
        if (roll < 70) return tapWithTwoFingers();
        if (roll < 92) return tapAnywhere();
        return answerAsTheVideoService();
    }

    bool ok() const { return !failed; }
    const std::string& failure() const { return message; }
    int frames() const { return frameCount; }
    int races() const { return raceCount; }
    int gameOvers() const { return gameOverCount; }
    int credits() const { return creditCount; }
    const std::map<std::string, int>& scenesSeen() const { return seen; }

    void begin() {
        lastBalance = balance();
        snapshot();
    }

private:
    bool pressButton() {
        std::vector<engine::MenuItem*> buttons;
        collectButtons(engine::Director::getInstance()->getRunningScene(), buttons);
        if (buttons.empty()) return step(1);
        std::uniform_int_distribution<size_t> which(0, buttons.size() - 1);
        engine::MenuItem* button = buttons[which(rng)];
        engine::Vec2 at = centreOf(button);
        // Sometimes twice in a row, as an impatient finger does.
        int presses = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 2 : 1;
        for (int i = 0; i < presses; ++i) {
            testsupport::view()->touchBegan(1, at);
            if (!step(1)) return false;
            testsupport::view()->touchEnded(1, at);
            if (!step(1)) return false;
        }
        return step(std::uniform_int_distribution<int>(0, 30)(rng));
    }

    // Where a hidden or disabled button sits (the like buttons, UNLOCK under COINS, a menu
    // under the dialog): nothing there may react.
    bool pressHiddenButton() {
        std::vector<engine::MenuItem*> all;
        collectAllButtons(engine::Director::getInstance()->getRunningScene(), all);
        if (all.empty()) return step(1);
        engine::Vec2 at = centreOf(all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]);
        testsupport::view()->touchBegan(4, at);
        if (!step(1)) return false;
        testsupport::view()->touchEnded(4, at);
        return step(1);
    }

    bool tapWithTwoFingers() {
        auto point = [this] {
            return engine::Vec2(std::uniform_real_distribution<float>(0, 480)(rng),
                                std::uniform_real_distribution<float>(0, 320)(rng));
        };
        std::vector<std::pair<intptr_t, engine::Vec2>> fingers{{5, point()}, {6, point()}};
        testsupport::view()->touchesPhase(static_cast<int>(engine::EventTouch::EventCode::BEGAN), fingers);
        if (!step(std::uniform_int_distribution<int>(1, 10)(rng))) return false;
        testsupport::view()->touchesPhase(static_cast<int>(engine::EventTouch::EventCode::ENDED), fingers);
        return step(1);
    }

    static void collectAllButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
        if (!node) return;
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) out.push_back(item);
        for (engine::Node* child : node->getChildren()) collectAllButtons(child, out);
    }

    bool tapAnywhere() {
        engine::Vec2 at(std::uniform_real_distribution<float>(0, 480)(rng),
                        std::uniform_real_distribution<float>(0, 320)(rng));
        testsupport::view()->touchBegan(2, at);
        if (!step(1)) return false;
        testsupport::view()->touchEnded(2, at);
        return step(std::uniform_int_distribution<int>(1, 20)(rng));
    }

    bool holdPedal(HelloWorld* race) {
        Control* pedals = race->getControl();
        bool forward = std::uniform_int_distribution<int>(0, 3)(rng) != 0;
        engine::Sprite* pedal = forward ? pedals->getAccelPedal() : pedals->getReversePedal();
        if (!pedal) return step(1);
        engine::Vec2 at = centreOf(pedal);
        testsupport::view()->touchBegan(3, at);
        if (!step(std::uniform_int_distribution<int>(5, 300)(rng))) return false;
        testsupport::view()->touchEnded(3, at);
        return step(1);
    }

    // What the video service might report at any moment: coins, an unlock, or a failure.
    bool answerAsTheVideoService() {
        services::RewardedVideoListener* listener = services::RewardedVideo::getListener();
        if (!listener) return step(1);
        static const char* const kCurrencies[] = {"Coins", "Vehicle", "Terrain"};
        std::string currency = kCurrencies[std::uniform_int_distribution<int>(0, 2)(rng)];
        static const int kAmounts[] = {1, 500, 50000, 250000};
        int amount = kAmounts[std::uniform_int_distribution<int>(0, 3)(rng)];
        bool success = std::uniform_int_distribution<int>(0, 4)(rng) != 0;
        injected = success ? amount : 0;
        listener->onReward(services::AdInfo{}, currency, amount, success);
        bool fine = audit("reward " + currency);
        injected = 0;
        return fine && step(1);
    }

    bool step(int n) {
        for (int i = 0; i < n; ++i) {
            testsupport::runFrames(1);
            ++frameCount;
            if (!audit("frame")) return false;
        }
        return true;
    }

    // Levels of the selected vehicle and lock flags of the selected items: the only ones that
    // can change, since upgrades and unlocks act on what is shown and stored as selected.
    struct Snapshot {
        int carId = 1, terrainId = 1;
        int levels[4] = {1, 1, 1, 1};
        bool carLocked = true, terrainLocked = true;
    };

    Snapshot read() const {
        Snapshot s;
        s.carId = storedInt(storekeys::selectedCar(), 1);
        s.terrainId = storedInt(storekeys::selectedTerrain(), 1);
        for (int i = 0; i < 4; ++i)
            s.levels[i] = storedInt(storekeys::upgradeLevel(s.carId, storekeys::kUpgrades[i]).c_str(), 1);
        s.carLocked = CarData().isCarLocked(s.carId);
        s.terrainLocked = TerrainData().isTerrainLocked(s.terrainId);
        return s;
    }

    void snapshot() { last = read(); }

    bool fail(const std::string& what) {
        failed = true;
        message = what;
        return false;
    }

    bool audit(const std::string& context) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return fail(context + ": no running scene");
        noteScene();

        HelloWorld* race = currentRace();
        if (race != lastRace) {
            lastRace = race;
            raceCredited = false;
            if (race) ++raceCount;
        }
        if (race) {
            raceCoins = race->getNewCoins();
            if (race->isGameOver() && race != lastEnded) {
                lastEnded = race;
                ++gameOverCount;
            }
        }

        Snapshot now = read();
        int b = balance();
        int delta = b - lastBalance;
        std::ostringstream where;
        where << context << " after " << frameCount << " frames: balance " << lastBalance << " -> " << b;

        if (b < 0) return fail(where.str() + " is negative");
        if (now.carId < 1 || now.carId > Selected::kCarCount) return fail(where.str() + ", CAR_ID out of range");
        if (now.terrainId < 1 || now.terrainId > Selected::kTerrainCount)
            return fail(where.str() + ", TERRAIN_ID out of range");
        for (int level : now.levels)
            if (level < 1 || level > 10) return fail(where.str() + ", a level out of range");

        bool sameCar = now.carId == last.carId, sameTerrain = now.terrainId == last.terrainId;
        int raised = -1;
        if (sameCar) {
            for (int i = 0; i < 4; ++i) {
                int change = now.levels[i] - last.levels[i];
                if (change == 0) continue;
                if (change != 1 || raised != -1) return fail(where.str() + ", levels jumped");
                raised = i;
            }
        }
        bool carUnlocked = sameCar && last.carLocked && !now.carLocked;
        bool terrainUnlocked = sameTerrain && last.terrainLocked && !now.terrainLocked;
        if ((sameCar && !last.carLocked && now.carLocked) || (sameTerrain && !last.terrainLocked && now.terrainLocked))
            return fail(where.str() + ", an item was locked again");

        static const int kUpgradePrices[] = {4000, 3000, 5000, 5000};  // in the order of storekeys::kUpgrades
        int charge = 0;
        if (raised != -1) charge += kUpgradePrices[raised];
        if (carUnlocked) charge += CarData().getCarPrice(now.carId);
        if (terrainUnlocked) charge += TerrainData().getTerrainPrice(now.terrainId);

        int credit = delta + charge;  // what came in besides the charges
        bool explained = credit == 0 || (injected > 0 && credit == injected) || credit == kVideoPays;
        if (!explained && race && !raceCredited && credit == raceCoins) {
            explained = true;
            raceCredited = true;
            if (credit > 0) ++creditCount;
        }
        if (!explained) {
            std::ostringstream why;
            why << where.str() << ", charges " << charge << ", unexplained " << credit << " (run coins " << raceCoins
                << ")";
            return fail(why.str());
        }
        lastBalance = b;
        last = now;
        return true;
    }

    void noteScene() {
        const char* name = "transition";
        if (sceneLayer<GameMenu>()) name = "vehicles";
        else if (sceneLayer<TerrainMenu>()) name = "terrains";
        else if (sceneLayer<CarSpecification>()) name = "garage";
        else if (sceneLayer<Coins>()) name = "shop";
        else if (sceneLayer<MenuGame>()) name = "menu";
        else if (sceneLayer<HelloWorld>()) name = "race";
        ++seen[name];
    }

    std::mt19937 rng;
    Snapshot last;
    int lastBalance = 0;
    int injected = 0;
    HelloWorld* lastRace = nullptr;
    bool raceCredited = false;
    int raceCoins = 0;
    int frameCount = 0;
    int raceCount = 0;
    HelloWorld* lastEnded = nullptr;
    int gameOverCount = 0;
    int creditCount = 0;
    bool failed = false;
    std::string message;
    std::map<std::string, int> seen;
};

TEST(MonkeyTest, TwentyThousandRandomActionsKeepTheProgressConsistent) {
    std::string dataDir = testsupport::startHeadless(false);
    // Short videos with a payment of their own, so the audit can tell them apart.
    {
        std::ofstream conf(dataDir + "/services.conf");
        conf << "reward.v4vc = Coins " << kVideoPays << "\ncountdown = 0\n";
    }
    services::SocialNetwork::init();
    services::RewardedVideo::init();
    startOn(&GameMenu::createScene);

    // VELMORA_MONKEY_SEED explores other walks; the default one is what CI plays.
    unsigned seed = 20261223;
    if (const char* chosen = std::getenv("VELMORA_MONKEY_SEED")) seed = static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
    RecordProperty("seed", static_cast<int>(seed));
    Monkey monkey(seed);
    monkey.begin();
    const int kActions = 20000;
    for (int i = 0; i < kActions && monkey.ok(); ++i) monkey.act();
    EXPECT_TRUE(monkey.ok()) << monkey.failure();

    std::ostringstream visits;
    for (const auto& entry : monkey.scenesSeen()) visits << entry.first << " " << entry.second << "  ";
    RecordProperty("frames", monkey.frames());
    RecordProperty("races", monkey.races());
    std::cout << "monkey: " << monkey.frames() << " frames, " << monkey.races() << " races, " << monkey.gameOvers()
              << " ended, " << monkey.credits() << " runs credited; frames per scene: "
              << visits.str() << "\n";
    // The walk must really have gone everywhere, or the checks above prove little.
    for (const char* scene : {"vehicles", "terrains", "garage", "shop", "menu", "race"})
        EXPECT_GT(monkey.scenesSeen().count(scene), 0u) << "never reached " << scene;
    EXPECT_GT(monkey.gameOvers(), 0) << "no run ever ended";
    testsupport::stopHeadless();
}

}  // namespace
