#pragma once
// The game's own pseudo-random generator: a linear congruential sequence on one seed shared by
// every Random object. The race seeds it with a fixed value, so the whole track (hills,
// bridges, coins, fuel cans) depends only on that seed and on the number of draws made.
// Main thread only; the shared seed needs no lock.

class Random {
public:
    // Resets the shared seed to 5: every new race starts the same sequence.
    Random();

    // seed = s with bit 31 cleared.
    static void setSeed(long s);
    // Advances the shared seed and returns it (0 ... 2147483647).
    static long next();
    // A value from min to max, both included; exactly one step of the sequence per call.
    // For min > max (never asked by the game) the range is taken as empty and min comes back,
    // still advancing the sequence.
    int rand(int min, int max);

    static int getSeed() { return seed; }

private:
    static int seed;
};
