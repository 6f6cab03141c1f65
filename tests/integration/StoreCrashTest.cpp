// The settings store under SIGKILL: a forked child plays a scripted stretch of a player's
// session (rewards, purchases, selections, run ends, unlocks) through the game's own store
// wrappers, reporting each value through a pipe once the call that flushed it has returned.
// The parent kills the child at a seeded random moment, reopens the store and checks that it
// opens in place and holds every reported value. Each session continues from what the last
// one left, as a player relaunching the game would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Account.h"
#include "Selected.h"
#include "engine/store/SettingsStore.h"
#include "support/Headless.h"

namespace {

using engine::SettingsStore;

// The keys a session touches, with their defaults; booleans are kept as 0 / 1.
struct KeyInfo {
    std::string key;
    bool isBool;
    int defaultValue;
};

const std::vector<KeyInfo>& keys() {
    static const std::vector<KeyInfo> list = [] {
        std::vector<KeyInfo> k = {{"10COINS10", false, 0}, {"CAR_ID", false, 1}, {"TERRAIN_ID", false, 1}};
        for (int i = 0; i < 4; ++i) k.push_back({"STAGE_" + std::to_string(i), false, 0});
        for (int car : {1, 12, 51})
            for (const char* part : {"_ENGINE", "_SUSPENSION", "_TYRE", "_4WD"})
                k.push_back({"CAR_" + std::to_string(car) + part, false, 1});
        for (int car : {2, 12, 51}) k.push_back({"CAR_LOCKED_NR_" + std::to_string(car), true, 1});
        for (int terrain : {2, 3, 4}) k.push_back({"TERRAIN_LOCKED_NR_" + std::to_string(terrain), true, 1});
        return k;
    }();
    return list;
}

using State = std::map<std::string, int>;

const int kRunCoins = 37;  // what every scripted run wins

State readState() {
    State s;
    SettingsStore* store = SettingsStore::getInstance();
    for (const KeyInfo& k : keys())
        s[k.key] = k.isBool ? int(store->getBoolForKey(k.key.c_str(), k.defaultValue != 0))
                            : store->getIntegerForKey(k.key.c_str(), k.defaultValue);
    return s;
}

// One step of a session. Each is what one of the game's handlers does to the store.
struct Step {
    enum Kind { Reward, Purchase, Upgrade, SelectCar, SelectTerrain, RunEnd, UnlockCar, UnlockTerrain } kind;
    int amount = 0;   // coins, an id or a distance
    std::string key;  // the upgrade, stage or lock key
    Step(Kind k, int a, std::string name = {}) : kind(k), amount(a), key(std::move(name)) {}
};

std::vector<Step> makeSession(std::mt19937& rng, int length) {
    static const int cars[] = {1, 12, 51};
    static const char* const parts[] = {"_ENGINE", "_SUSPENSION", "_TYRE", "_4WD"};
    std::vector<Step> steps;
    for (int i = 0; i < length; ++i) {
        Step s{Step::Reward, 0};
        switch (rng() % 8) {
            case 0: s = {Step::Reward, int(rng() % 600)}; break;
            case 1: s = {Step::Purchase, int(rng() % 900)}; break;
            case 2: {
                int car = cars[rng() % 3];
                s = {Step::Upgrade, int(rng() % 400), "CAR_" + std::to_string(car) + parts[rng() % 4]};
                break;
            }
            case 3: s = {Step::SelectCar, cars[rng() % 3]}; break;
            case 4: s = {Step::SelectTerrain, int(1 + rng() % 4)}; break;
            case 5: s = {Step::RunEnd, int(rng() % 3000), "STAGE_" + std::to_string(rng() % 4)}; break;
            case 6: s = {Step::UnlockCar, 0, "CAR_LOCKED_NR_" + std::to_string(cars[1 + rng() % 2])}; break;
            default: s = {Step::UnlockTerrain, 0, "TERRAIN_LOCKED_NR_" + std::to_string(2 + rng() % 3)}; break;
        }
        steps.push_back(s);
    }
    return steps;
}

// What a step should leave in the store, for the parent's bookkeeping. Buying an upgrade
// and ending a run with a new best are two flushes each (the level or the distance, then the
// balance), so a kill may fall between them: they are modelled as two states.
std::vector<State> effects(const State& before, const Step& s) {
    State after = before;
    int& balance = after["10COINS10"];
    switch (s.kind) {
        case Step::Reward: {
            long long sum = (long long)balance + s.amount;
            balance = sum > INT32_MAX ? INT32_MAX : int(sum);
            break;
        }
        case Step::Purchase:
            if (balance >= s.amount) balance -= s.amount;
            break;
        case Step::Upgrade: {
            if (balance < s.amount || after[s.key] + 1 > 10) break;
            ++after[s.key];
            State levelOnly = after;
            levelOnly["10COINS10"] = before.at("10COINS10");
            balance -= s.amount;
            return {levelOnly, after};
        }
        case Step::SelectCar: after["CAR_ID"] = s.amount; break;
        case Step::SelectTerrain: after["TERRAIN_ID"] = s.amount; break;
        case Step::RunEnd: {
            balance = int(std::min<long long>((long long)balance + kRunCoins, INT32_MAX));
            if (s.amount <= after[s.key]) break;
            after[s.key] = s.amount;
            State distanceOnly = after;
            distanceOnly["10COINS10"] = before.at("10COINS10");
            return {distanceOnly, after};
        }
        case Step::UnlockCar:
        case Step::UnlockTerrain: after[s.key] = 0; break;
    }
    return {after};
}

// Runs in the child: the same store calls the scenes make, each followed by its report.
[[noreturn]] void playSession(const std::string& dataDir, const std::vector<Step>& steps, int reportFd) {
    SettingsStore::setDataDirectory(dataDir);
    SettingsStore* store = SettingsStore::getInstance();
    Account account;
    Selected selected;
    // A report is 2 * step + 1 once the step is done, 2 * step for the first of a step's two
    // flushes, and -1 once the store is open.
    auto report = [&](int32_t code) {
        if (::write(reportFd, &code, sizeof code) != sizeof code) ::_exit(3);
    };
    report(-1);
    for (int32_t i = 0; i < int32_t(steps.size()); ++i) {
        const Step& s = steps[i];
        switch (s.kind) {
            case Step::Reward: account.addCoins(s.amount); break;
            case Step::Purchase: account.subtractCoins(s.amount); break;
            case Step::Upgrade: {
                // The upgrade scene: the level first, then the price.
                int level = store->getIntegerForKey(s.key.c_str(), 1);
                if (account.getNumberOfCoins() < s.amount || level + 1 > 10) break;
                store->setIntegerForKey(s.key.c_str(), level + 1);
                store->flush();
                report(2 * i);
                account.subtractCoins(s.amount);
                break;
            }
            case Step::SelectCar: selected.setSelectedCarId(s.amount); break;
            case Step::SelectTerrain: selected.setSelectedTerrainId(s.amount); break;
            case Step::RunEnd:
                // The race at the end of a run: the best distance when beaten, then the coins.
                if (s.amount > store->getIntegerForKey(s.key.c_str(), 0)) {
                    store->setIntegerForKey(s.key.c_str(), s.amount);
                    store->flush();
                    report(2 * i);
                }
                account.addCoins(kRunCoins);
                break;
            case Step::UnlockCar:
            case Step::UnlockTerrain:
                store->setBoolForKey(s.key.c_str(), false);
                store->flush();
                break;
        }
        report(2 * i + 1);
    }
    ::_exit(0);
}

std::string describe(const State& s) {
    std::string text;
    for (const auto& [k, v] : s) text += k + "=" + std::to_string(v) + " ";
    return text;
}

TEST(StoreCrashTest, EveryFlushedValueSurvivesSigkillAtRandomMoments) {
    const std::string dataDir = testsupport::makeFreshDataDir();
    ASSERT_FALSE(dataDir.empty());
    SettingsStore::destroyInstance();
    SettingsStore::setDataDirectory(dataDir);

    std::mt19937 rng(20240607u);
    State known = readState();  // a fresh installation: every default
    SettingsStore::destroyInstance();
    const int kKills = 200;
    const int kSessionLength = 40;
    int killedMidSession = 0;

    for (int round = 0; round < kKills; ++round) {
        std::vector<Step> steps = makeSession(rng, kSessionLength);
        // Every state the store may hold once the child is gone: after each effect in order.
        std::vector<State> states = {known};
        std::vector<int> lastStateOfStep;  // index into states of the end of each step
        for (const Step& s : steps) {
            for (State& e : effects(states.back(), s)) states.push_back(e);
            lastStateOfStep.push_back(int(states.size()) - 1);
        }
        // Kill after a random number of reports, plus a random pause, so the signal lands
        // before, inside and after commits alike.
        const int killAfterReports = int(rng() % (kSessionLength + 2));
        const int pauseMicros = int(rng() % 3000);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        SettingsStore::destroyInstance();  // no open connection may cross the fork
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            playSession(dataDir, steps, fds[1]);
        }
        ::close(fds[1]);

        int reached = 0;  // index into states: the last one known to be flushed
        int reports = 0;
        bool opened = false;
        auto take = [&](int32_t code) {
            ++reports;
            if (code < 0) {
                opened = true;
                return;
            }
            int last = lastStateOfStep[code / 2];
            reached = code % 2 ? last : last - 1;
        };
        int32_t code = 0;
        while (reports < killAfterReports && ::read(fds[0], &code, sizeof code) == sizeof code) take(code);
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pauseMicros);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports written before the kill that were not read yet count as well.
        const int reportsBeforeKill = reports;
        while (::read(fds[0], &code, sizeof code) == sizeof code) take(code);
        ::close(fds[0]);
        if (WIFSIGNALED(status)) {
            ++killedMidSession;
        } else {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": the session failed";
        }

        SettingsStore* store = SettingsStore::getInstance();
        ASSERT_TRUE(store->isPersistent()) << "round " << round << ": the store did not open";
        ASSERT_TRUE(store->getMovedAsidePath().empty())
            << "round " << round << ": the store was taken for damaged and moved aside";
        State now = readState();
        SettingsStore::destroyInstance();

        // The store holds the last reported state, or one of the later ones the child flushed
        // before it could report (at most the one step in flight).
        int match = -1;
        for (int i = reached; i < int(states.size()) && match < 0; ++i)
            if (states[i] == now) match = i;
        ASSERT_GE(match, 0) << "round " << round << " (killed after " << reportsBeforeKill << " reports, " << pauseMicros
                            << " us): the store lost flushed values or holds unknown ones\n  stored:   "
                            << describe(now) << "\n  expected: " << describe(states[reached]);
        ASSERT_LE(match - reached, 2) << "round " << round << ": more than the step in flight was stored";
        if (!opened) {
            EXPECT_EQ(match, 0) << "round " << round << ": values appeared before the store was open";
        }
        known = now;
    }
    // The seeded moments must really interrupt sessions, not only let them finish.
    EXPECT_GT(killedMidSession, kKills / 2);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    SettingsStore::setDataDirectory("");
}

}  // namespace
