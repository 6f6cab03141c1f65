#include "engine/app/FrameClock.h"
#include <cmath>

namespace engine {

namespace {
// A display frame this much of a step early still gets its game frame.
constexpr double kEarlyShare = 0.25;
}  // namespace

FrameClock::FrameClock(double step, int maxCatchUp)
    : _step(step > 0 ? step : kDefaultStep), _maxCatchUp(maxCatchUp >= 1 ? maxCatchUp : 1) {}

void FrameClock::setStep(double seconds) {
    if (seconds > 0) _step = seconds;
}

void FrameClock::setMaxCatchUp(int frames) { _maxCatchUp = frames >= 1 ? frames : 1; }

void FrameClock::restart() {
    _started = false;
    _carry = 0;
}

unsigned long long FrameClock::skippableAt(double now) const {
    if (!_started || !std::isfinite(now) || now <= _last) return 0;
    const double due = std::floor((_carry + (now - _last)) / _step + kEarlyShare);
    return due > 1 ? static_cast<unsigned long long>(due) - 1 : 0;
}

unsigned long long FrameClock::skipTo(double now) {
    const unsigned long long skipped = skippableAt(now);
    if (!_started || !std::isfinite(now) || now <= _last) return 0;
    _carry += (now - _last) - static_cast<double>(skipped) * _step;  // what advance(now) counts its frame from
    _last = now;
    _framesDue += skipped;
    return skipped;
}

double FrameClock::getFrameBlend() const {
    // After advance() the carry lies in [-kEarlyShare, 1 - kEarlyShare) steps.
    const double share = _carry / _step + kEarlyShare;
    return share < 0 ? 0 : (share > 1 ? 1 : share);
}

int FrameClock::advance(double now) {
    if (!std::isfinite(now)) return 0;
    if (!_started) {
        _started = true;
        _last = now;
        _carry = 0;
        ++_framesDue;
        return 1;
    }
    const double elapsed = now - _last;
    _last = now;
    if (elapsed > 0) _carry += elapsed;

    const double due = std::floor(_carry / _step + kEarlyShare);
    int frames = 0;
    if (due > _maxCatchUp) {
        // Too far behind: run what may be caught up and let the rest of the time go.
        frames = _maxCatchUp;
        _dropped += _carry - frames * _step;
        _carry = 0;
    } else if (due > 0) {
        frames = static_cast<int>(due);
        _carry -= frames * _step;
    }
    _framesDue += static_cast<unsigned long long>(frames);
    return frames;
}

}  // namespace engine
