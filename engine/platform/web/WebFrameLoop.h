#pragma once
// The browser drives the frames: each animation-frame callback is one display frame of the
// director, whose frame clock runs the game frames due at a fixed 60 per second of wall time
// (none or one on a display faster than 60 Hz, one at 60 Hz, a few to catch up after a late
// callback), so a race plays the same at 60, 90, 120 or 144 Hz as on the desktop. While the
// page is hidden (or the page holds the game, e.g. a phone in portrait) the application is in
// the background and no callback is asked for at all.
//
// Tests can take the clock over: in stepping mode no callback runs frames, and each step runs
// exactly one game frame, so touches given between steps reach the same game frames as in a
// native headless run.
#include <cstdint>

namespace engine {

class Application;

class WebFrameLoop {
public:
    // Launches the application (context attributes, start-up sequence) and asks for the first
    // animation frame; returns at once. False when launching failed.
    static bool start(Application& app);

    // Held by the page (true) or not; hidden pages are held by the loop itself.
    static void setPageHold(bool held);
    // The WebGL context is lost (true) or back (false): while it is lost no frame runs, not
    // even a test's step, and the application stays where it was (a race is not paused; it
    // waits). The time waited is no frame time.
    static void setContextLost(bool lost);
    // Frames are being run (a callback is asked for, or the loop rests, the application is in
    // the foreground, the context is there).
    static bool isRunning();
    // Running, and resting: no callback is asked for until something can change.
    static bool isResting();
    static uint64_t rests();  // rests begun so far
    static double lastFrameSeconds();  // the animation-frame time of the last display frame
    // Ends a rest (does nothing otherwise): for host code that changes the game from outside a
    // frame, e.g. from a page's callback. Input and page events do it themselves.
    static void wake();

    // The page is being closed for good: the application's last word (a race under way is
    // credited, as when the desktop window is closed).
    static void pageClosing();

    static void setStepping(bool stepping);
    static void step(int gameFrames);

    // Counters for the page, its tests and the benchmark.
    static uint64_t callbacks();      // animation-frame callbacks served
    static uint64_t gameFrames();     // game frames run (at rest: and let go by so far)
    static double averageFrameMs();   // the game's own work (update + draw) per display frame
    static double totalWorkMs();      // all of it so far
    static uint64_t displayFrames();  // display frames run so far
};

}  // namespace engine
