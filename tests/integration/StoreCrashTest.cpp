// The settings store under SIGKILL: a forked child plays a scripted stretch of a player's
// session (rewards, purchases, upgrades, unlocks, the share bonus, selections, run ends)
// through the game's own store wrappers, reporting each step through a pipe as it begins and
// once it has returned. The parent kills the child at a seeded random moment, reopens the store and checks
// that it opens in place and holds exactly the state after one of the steps: every reported
// one, and never half of a step. Each session continues from what the last one left, as a
// player relaunching the game would.
//
// The moment of each kill is a seeded point of the child's own progress plus a seeded share of
// the time the child takes for a step or two, so the kills land inside the session on a fast machine
// and a slow one alike, and the test requires enough kills inside a step (where its commit is).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "CarData.h"
#include "Progress.h"
#include "Selected.h"
#include "StoreKeys.h"
#include "TerrainData.h"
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

const int kCars[] = {1, 12, 51};

const std::vector<KeyInfo>& keys() {
    static const std::vector<KeyInfo> list = [] {
        std::vector<KeyInfo> k = {{storekeys::balance(), false, 0},
                                  {storekeys::selectedCar(), false, 1},
                                  {storekeys::selectedTerrain(), false, 1},
                                  {storekeys::shareActive(), true, 1}};
        for (int i = 0; i < 4; ++i) k.push_back({storekeys::bestDistance(i), false, 0});
        for (int car : kCars)
            for (storekeys::Upgrade upgrade : storekeys::kUpgrades)
                k.push_back({storekeys::upgradeLevel(car, upgrade), false, 1});
        for (int car : {2, 12, 51}) k.push_back({storekeys::carLocked(car), true, 1});
        for (int terrain : {2, 3, 4}) k.push_back({storekeys::terrainLocked(terrain), true, 1});
        return k;
    }();
    return list;
}

using State = std::map<std::string, int>;

const int kRunCoins = 37;        // what every scripted run wins
const int kShareBonus = 80000;   // what the share bonus pays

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
    enum Kind { Reward, Purchase, Upgrade, SelectCar, SelectTerrain, RunEnd, UnlockCar, UnlockTerrain, Share } kind;
    int amount = 0;  // coins, an id, a price or a distance
    int id = 0;      // the vehicle, terrain or terrain index the step is about
    storekeys::Upgrade upgrade = storekeys::Upgrade::Engine;

    std::string key() const {
        switch (kind) {
            case Upgrade: return storekeys::upgradeLevel(id, upgrade);
            case RunEnd: return storekeys::bestDistance(id);
            case UnlockCar: return storekeys::carLocked(id);
            case UnlockTerrain: return storekeys::terrainLocked(id);
            default: return {};
        }
    }
};

std::vector<Step> makeSession(std::mt19937& rng, int length) {
    std::vector<Step> steps;
    for (int i = 0; i < length; ++i) {
        Step s{Step::Reward};
        switch (rng() % 9) {
            case 0: s = {Step::Reward, int(rng() % 600)}; break;
            case 1: s = {Step::Purchase, int(rng() % 900)}; break;
            case 2: s = {Step::Upgrade, int(rng() % 400), kCars[rng() % 3], storekeys::kUpgrades[rng() % 4]}; break;
            case 3: s = {Step::SelectCar, kCars[rng() % 3]}; break;
            case 4: s = {Step::SelectTerrain, int(1 + rng() % 4)}; break;
            case 5: s = {Step::RunEnd, int(rng() % 3000), int(rng() % 4)}; break;
            case 6: s = {Step::UnlockCar, int(rng() % 700), kCars[1 + rng() % 2]}; break;
            case 7: s = {Step::UnlockTerrain, int(rng() % 700), int(2 + rng() % 3)}; break;
            default: s = {Step::Share}; break;
        }
        steps.push_back(s);
    }
    return steps;
}

int saturatedSum(int a, int b) { return int(std::min<long long>((long long)a + b, INT32_MAX)); }

// What a step leaves in the store, for the parent's bookkeeping. Every step is one commit:
// a purchase (level or flag with its price), the share bonus (flag with its payment) and the
// end of a run (best distance with the coins) are never stored half.
State effect(const State& before, const Step& s) {
    State after = before;
    int& balance = after[storekeys::balance()];
    switch (s.kind) {
        case Step::Reward: balance = saturatedSum(balance, s.amount); break;
        case Step::Purchase:
            if (balance >= s.amount) balance -= s.amount;
            break;
        case Step::Upgrade:
            if (balance < s.amount || after[s.key()] + 1 > 10) break;
            ++after[s.key()];
            balance -= s.amount;
            break;
        case Step::SelectCar: after[storekeys::selectedCar()] = s.amount; break;
        case Step::SelectTerrain: after[storekeys::selectedTerrain()] = s.amount; break;
        case Step::RunEnd:
            balance = saturatedSum(balance, kRunCoins);
            if (s.amount > after[s.key()]) after[s.key()] = s.amount;
            break;
        case Step::UnlockCar:
        case Step::UnlockTerrain:
            // The dialog unlocks only a locked item whose price the balance covers.
            if (after[s.key()] == 0 || balance < s.amount) break;
            after[s.key()] = 0;
            balance -= s.amount;
            break;
        case Step::Share:
            if (after[storekeys::shareActive()] == 0) break;
            after[storekeys::shareActive()] = 0;
            balance = saturatedSum(balance, kShareBonus);
            break;
    }
    return after;
}

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the child writes to the pipe: -1 once the store is open, then 2 i as step i begins and
// 2 i + 1 once it has returned, each with the child's own clock.
struct Report {
    int32_t code;
    int64_t nanos;
};
const int32_t kOpened = -1;

// Runs in the child: the calls the scenes make, through the game's own store wrappers, each
// between its two reports.
[[noreturn]] void playSession(const std::string& dataDir, const std::vector<Step>& steps, int reportFd) {
    SettingsStore::setDataDirectory(dataDir);
    SettingsStore* store = SettingsStore::getInstance();
    Account account;
    Selected selected;
    Progress progress;
    auto report = [&](int32_t code) {
        const Report r{code, nowNanos()};
        if (::write(reportFd, &r, sizeof r) != sizeof r) ::_exit(3);
    };
    report(kOpened);
    for (int32_t i = 0; i < int32_t(steps.size()); ++i) {
        const Step& s = steps[i];
        report(2 * i);
        switch (s.kind) {
            case Step::Reward: account.addCoins(s.amount); break;
            case Step::Purchase: account.subtractCoins(s.amount); break;
            case Step::Upgrade: progress.buyUpgrade(s.id, s.upgrade, s.amount); break;
            case Step::SelectCar: selected.setSelectedCarId(s.amount); break;
            case Step::SelectTerrain: selected.setSelectedTerrainId(s.amount); break;
            case Step::RunEnd: {
                // The race at the end of a run: the best distance when beaten, then the coins.
                SettingsStore::Batch runCredit(store);
                progress.storeBestDistance(s.id, s.amount);
                account.addCoins(kRunCoins);
                break;
            }
            case Step::UnlockCar:
                if (CarData().isCarLocked(s.id) && account.getNumberOfCoins() >= s.amount)
                    progress.unlockCar(s.id, s.amount);
                break;
            case Step::UnlockTerrain:
                if (TerrainData().isTerrainLocked(s.id) && account.getNumberOfCoins() >= s.amount)
                    progress.unlockTerrain(s.id, s.amount);
                break;
            case Step::Share: progress.claimShareBonus(kShareBonus); break;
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
    int killedMidSession = 0;   // the session had steps left
    int killedInsideStep = 0;   // a step had begun and not returned: its commit under way or ahead
    int killedAfterCommit = 0;  // the step in flight was already stored (its commit under way), not reported
    // The child's time per step, from its own clock in the sessions so far.
    double stepMicros = 200;

    for (int round = 0; round < kKills; ++round) {
        std::vector<Step> steps = makeSession(rng, kSessionLength);
        // Every state the store may hold once the child is gone: after each effect in order.
        std::vector<State> states = {known};  // states[i + 1]: after step i
        for (const Step& s : steps) states.push_back(effect(states.back(), s));
        // The kill comes a random pause of up to two of the child's steps after a random point
        // of its progress: the fork (0), the beginning of step i (i + 1), or the end of the
        // session; so it lands before the store is open, inside steps and between them. Waiting
        // for the child's own report of a step's beginning keeps the kills inside the session
        // however fast the machine is and however the child and the parent are scheduled.
        const int killPoint = int(rng() % (kSessionLength + 2));
        const double pauseShare = double(rng()) / 4294967296.0;
        const int pauseMicros = int(pauseShare * 2 * stepMicros);
        const int32_t waitFor = killPoint == 0                    ? INT32_MIN
                                : killPoint <= kSessionLength ? 2 * (killPoint - 1)
                                                              : 2 * kSessionLength - 1;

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
        int begun = 0;    // steps whose beginning was reported
        int messages = 0;
        bool opened = false;
        int64_t openedNanos = 0, lastDoneNanos = 0;
        auto take = [&](const Report& r) {
            ++messages;
            if (r.code == kOpened) {
                opened = true;
                openedNanos = r.nanos;
            } else if (r.code % 2 == 0) {
                begun = r.code / 2 + 1;
            } else {
                reached = r.code / 2 + 1;
                lastDoneNanos = r.nanos;
            }
        };
        Report r{};
        bool seen = waitFor == INT32_MIN;
        while (!seen && ::read(fds[0], &r, sizeof r) == sizeof r) {
            take(r);
            seen = r.code == waitFor;
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pauseMicros);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports written before the kill that were not read yet count as well.
        const int messagesBeforeKill = messages;
        while (::read(fds[0], &r, sizeof r) == sizeof r) take(r);
        ::close(fds[0]);
        if (!WIFSIGNALED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": the session failed";
        }
        if (WIFSIGNALED(status) && reached < kSessionLength) ++killedMidSession;
        if (WIFSIGNALED(status) && begun > reached) ++killedInsideStep;
        if (reached > 0 && openedNanos > 0) {
            const double sample = double(lastDoneNanos - openedNanos) / 1000.0 / reached;
            stepMicros = 0.7 * stepMicros + 0.3 * std::max(sample, 1.0);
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
        ASSERT_GE(match, 0) << "round " << round << " (killed after " << messagesBeforeKill << " reports, " << pauseMicros
                            << " us): the store lost flushed values or holds unknown ones\n  stored:   "
                            << describe(now) << "\n  expected: " << describe(states[reached]);
        ASSERT_LE(match - reached, 1) << "round " << round << ": more than the step in flight was stored";
        if (match > reached) ++killedAfterCommit;
        if (!opened) {
            EXPECT_EQ(match, 0) << "round " << round << ": values appeared before the store was open";
        }
        known = now;
    }
    // The seeded moments must really interrupt sessions, most of them inside a step, not only
    // let them finish.
    EXPECT_GT(killedMidSession, kKills / 2);
    EXPECT_GT(killedInsideStep, kKills / 3);
    std::printf("%d kills: %d mid-session, %d inside a step, %d with the step in flight already stored "
                "(%.0f us a step)\n",
                kKills, killedMidSession, killedInsideStep, killedAfterCommit, stepMicros);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    SettingsStore::setDataDirectory("");
}

}  // namespace
