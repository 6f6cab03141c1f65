// What a read, a write and a write with its flush cost in the settings store. The game reads
// at every use and flushes after every write, so these are the figures that matter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "StoreKeys.h"
#include "VehicleRows.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;

// A store in a fresh folder holding about as many keys as a player who owns every vehicle.
class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        _dir = mkdtemp(pattern) ? pattern : "/tmp/velmora-bench";
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory(_dir);
        store = SettingsStore::getInstance();
        for (int id = 1; id <= vehicles::kCount; ++id) {
            for (storekeys::Upgrade upgrade : storekeys::kUpgrades)
                store->setIntegerForKey(storekeys::upgradeLevel(id, upgrade).c_str(), 5);
            store->setBoolForKey(storekeys::carLocked(id).c_str(), false);
        }
        store->setIntegerForKey(storekeys::balance(), 12345);
        store->flush();
    }
    void TearDown(const benchmark::State&) override {
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    SettingsStore* store = nullptr;

private:
    std::string _dir;
};

BENCHMARK_F(StoreFixture, ReadPresentKey)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(store->getIntegerForKey(storekeys::upgradeLevel(27, storekeys::Upgrade::Suspension).c_str(), 1));
}

BENCHMARK_F(StoreFixture, ReadAbsentKey)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(store->getBoolForKey(storekeys::terrainLocked(4).c_str(), true));
}

BENCHMARK_F(StoreFixture, WriteWithoutFlush)(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) store->setIntegerForKey(storekeys::balance(), ++value);
    store->flush();
}

// One durable commit: the cost of every Account::addCoins and every upgrade bought.
BENCHMARK_F(StoreFixture, WriteAndFlush)(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        store->setIntegerForKey(storekeys::balance(), ++value);
        store->flush();
    }
}

}  // namespace
