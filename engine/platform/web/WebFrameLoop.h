#pragma once
// The browser drives the frames: each animation-frame callback runs as many game frames as the
// fixed 60 Hz clock owes (none on a display faster than 60 Hz when the last one was recent, one
// at 60 Hz, a few to catch up after a late callback, after which time slips), each with exactly
// 1/60 s of delta time, so a race plays the same at 60, 90, 120 or 144 Hz and the same as on
// the desktop. While the page is hidden (or the page holds the game, e.g. a phone in portrait)
// the application is in the background and no callback is asked for at all.
#include <cstdint>

namespace engine {

class Application;

class WebFrameLoop {
public:
    // Game frames run at most per callback before the clock gives up the time it is behind.
    static constexpr int kMaxCatchUpFrames = 4;

    // Launches the application (context attributes, start-up sequence) and asks for the first
    // animation frame; returns at once. False when launching failed.
    static bool start(Application& app);

    // Held by the page (true) or not; hidden pages are held by the loop itself.
    static void setPageHold(bool held);
    static bool isRunning();

    // Counters for the page, its tests and the benchmark.
    static uint64_t callbacks();       // animation-frame callbacks served
    static uint64_t gameFrames();      // game frames run (the director's frame count)
    static double lastFrameMs();       // wall time of the last game frame's work (update + draw)
    static double averageFrameMs();    // over the game frames run so far

    // The pure clock: how many game frames a callback at `nowMs` runs, given the time owed.
    struct Clock {
        double owedMs = -1;   // -1 until the first callback
        double lastMs = 0;
        int framesFor(double nowMs);
        void reset() { owedMs = -1; }
    };
};

}  // namespace engine
