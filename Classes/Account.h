#pragma once
// The coin balance in the settings store. No state of its own, so no object either: every
// call reads the store, every write is flushed at once. A negative stored balance (a damaged or edited file) counts
// as 0 coins.

class Account {
public:
    static int getNumberOfCoins();
    // Adds n (a balance that would pass INT_MAX stays at INT_MAX) and flushes.
    static void addCoins(int n);
    // Takes n when the balance covers it and flushes; otherwise does nothing at all.
    static void subtractCoins(int n);
};
