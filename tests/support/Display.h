#pragma once
// Whether this machine has a display for SDL's video at all (the tests run on its offscreen
// driver, which draws through EGL without a screen). Only a missing display lets a test that
// needs a window or a GL context skip: once the display is there, failing to make the window
// or the context is the fault under test and fails it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

// Starts SDL's video once, on the offscreen driver unless SDL_VIDEODRIVER names another (as the
// SDL backend starts it). False when there is no video driver.
inline bool startSDLVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Empty when SDL's video starts; otherwise why not, written to standard error once.
inline const std::string& displayMissing() {
    static const std::string why = [] {
        if (startSDLVideo()) return std::string();
        std::string reason = std::string("no display for SDL's video (") + SDL_GetError() + ")";
        std::fprintf(stderr, "%s: the tests that need a window or a GL context are skipped\n", reason.c_str());
        return reason;
    }();
    return why;
}

}  // namespace testsupport
