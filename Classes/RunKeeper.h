#pragma once
// Keeps a race under way in the settings store, so that no ending of the game loses it.
//
// While the race runs, its figures (the coins not credited yet, the distance, the fuel cans)
// are written as a pending run, at most once a second of play and only when they changed, in
// one commit. The race's own end, the pause panel's RESTART and EXIT and a closing game
// credit the coins and clear the pending run in one commit. A session that ended any other
// way (killed, crashed, the power gone) leaves the pending run in the file, and the next start
// credits it, once: crediting and clearing are one commit, so no ordering of kills and
// restarts can pay a run twice or drop it.
#include <string>

class RunKeeper {
public:
    // Seconds of play between two writes of the pending run.
    static constexpr float kKeepInterval = 1.0f;

    struct Figures {
        int coins = 0;     // collected in this run so far
        int distance = 0;  // shown metres from the start
        int cans = 0;      // fuel cans taken
    };

    explicit RunKeeper(int terrainIndex = 0) : terrainIndex(terrainIndex) {}

    // Every race step: writes the pending run when its figures changed and a second of play
    // has passed since the last write (or the start of the run).
    void track(float dt, const Figures& run);
    // Credits the coins collected since the last credit and clears the pending run, as one
    // commit (or as part of the caller's batch). Returns the coins credited now.
    int credit(int coinsSoFar);

    int getCreditedCoins() const { return credited; }
    int getWrites() const { return writes; }

    // What a start found and credited of a run left pending.
    struct Kept {
        bool found = false;
        int coins = 0;
        int distance = 0;
        int terrainIndex = -1;  // -1 when the stored index was not one of the four terrains
        bool newBest = false;
    };
    // At start: credits a run left pending by an earlier session (its coins, and its distance
    // when it beats the best), clears it, one commit, with a log line. Does nothing when the
    // store cannot be written (another copy of the game may own that run).
    static Kept creditLeftRun();
    // The line for the next menu after creditLeftRun found coins ("Your last run was kept:
    // +525 coins"); empty when there is none. Given once.
    static std::string takeKeptNote();

private:
    bool same(const Figures& a, const Figures& b) const {
        return a.coins == b.coins && a.distance == b.distance && a.cans == b.cans;
    }

    int terrainIndex = 0;
    int credited = 0;     // coins of this run already in the balance
    float sinceWrite = 0;  // seconds of play since the last write
    Figures written;       // what the pending run holds (coins: those not credited)
    int writes = 0;
};
