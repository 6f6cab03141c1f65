#pragma once
// Whether this machine has a display for SDL's video at all (the tests run on its offscreen
// driver, which draws through EGL without a screen). Only a missing display lets a test that
// needs a window or a GL context skip: once the display is there, failing to make the window
// or the context is the fault under test and fails it.
#include <cstdio>
#include <string>

#include "engine/platform/sdl/GLSetup.h"
#include <SDL.h>

namespace testsupport {

// Empty when SDL's video starts; otherwise why not, written to standard error once.
inline const std::string& displayMissing() {
    static const std::string why = [] {
        if (engine::platform::initSDLVideo("offscreen")) return std::string();
        std::string reason = std::string("no display for SDL's video (") + SDL_GetError() + ")";
        std::fprintf(stderr, "%s: the tests that need a window or a GL context are skipped\n", reason.c_str());
        return reason;
    }();
    return why;
}

}  // namespace testsupport
