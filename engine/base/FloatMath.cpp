// The float trigonometry the race is stepped with, the same on every platform. Box2D turns
// every body's angle into a rotation with sinf/cosf (and back with atan2f) each step, and the
// track's profile is a sum of cosines; the C libraries' own float versions differ between the
// desktop (glibc) and the browser (musl) in the last bit now and then, and a race is chaotic
// enough that one such bit sends the same touches to a different distance. Each function here
// is its double counterpart rounded to float: both libraries compute those to well within a
// float's last bit, so every build rounds to the same float.
//
// These definitions stand in for the C library's wherever the game is linked, also for the
// Box2D shared library natively (an executable's definition comes first in symbol lookup).
#include <cmath>

namespace {
// Through a volatile, so the compiler cannot narrow the double call back into the float one.
inline float narrowed(double value) {
    volatile double v = value;
    return static_cast<float>(v);
}
}  // namespace

extern "C" {
float sinf(float x) { return narrowed(std::sin(static_cast<double>(x))); }
float cosf(float x) { return narrowed(std::cos(static_cast<double>(x))); }
void sincosf(float x, float* s, float* c) {
    *s = sinf(x);
    *c = cosf(x);
}
float atan2f(float y, float x) { return narrowed(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float expf(float x) { return narrowed(std::exp(static_cast<double>(x))); }
}
