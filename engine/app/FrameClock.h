#pragma once
// The game's frame clock: game frames run at a fixed rate of wall time (60 per second), whatever
// rate the display presents at. The loop feeds it the wall time of each display frame and it
// answers how many game frames are due now:
//   - a 60 Hz display gets one game frame per display frame;
//   - a faster display (120, 144 Hz, or a browser calling back at that rate) gets 0 or 1, so
//     several display frames share one game frame;
//   - a slower display or a late frame gets 2 or more, up to `maxCatchUp`; a backlog beyond that
//     is dropped (time slips) so a slow machine never falls into a spiral of ever longer frames.
// The first display frame after construction or `restart()` runs one game frame at once.
// Over a long run the count averages exactly `step` seconds per game frame: the remainder is
// carried from one display frame to the next. A display frame that comes a little early (less
// than a quarter of a step) still gets its frame, and the next one gets less time: the jitter of a
// display that runs at the game's own rate gives one game frame per display frame, not 0, 2, 0, 2.
namespace engine {

class FrameClock {
public:
    static constexpr double kDefaultStep = 1.0 / 60;
    static constexpr int kDefaultMaxCatchUp = 4;

    explicit FrameClock(double step = kDefaultStep, int maxCatchUp = kDefaultMaxCatchUp);

    // `now`: the wall time of this display frame in seconds (any monotonic origin). Time that
    // goes backwards or is not finite counts as no time.
    int advance(double now);
    // Forget the last display frame (after the loop was stopped: the pause is not frame time).
    void restart();
    // The loop rested (ran no display frame while nothing could change) and runs one again at
    // `now`: the game frames due since the last display frame but one are handed out here, as
    // frames that went by without being run, and the next advance(now) hands out the one left.
    // Returns how many went by. Over the rest the count is what advance would have given,
    // without the catch-up limit (nothing runs in them). Nothing when not started.
    unsigned long long skipTo(double now);
    // What skipTo(now) would hand out, without handing it out.
    unsigned long long skippableAt(double now) const;

    void setStep(double seconds);  // ignored unless > 0
    double getStep() const { return _step; }
    void setMaxCatchUp(int frames);  // at least 1
    int getMaxCatchUp() const { return _maxCatchUp; }
    // How far the present display frame stands between the last two game states, 0-1: the
    // pictures are drawn at the blend previous + (last - previous) * share, that is one game frame
    // less the early share behind the wall time. Linear in the wall time from one display frame to
    // the next, so a display at any rate shows even motion; right after a restart 0.25.
    double getFrameBlend() const;
    // Game frames handed out and time dropped since construction (for tests and benchmarks).
    unsigned long long getFramesDue() const { return _framesDue; }
    double getDroppedSeconds() const { return _dropped; }

private:
    double _step;
    int _maxCatchUp;
    double _last = 0;
    bool _started = false;
    double _carry = 0;  // wall time not yet spent on game frames; may dip a little below 0
    unsigned long long _framesDue = 0;
    double _dropped = 0;
};

}  // namespace engine
