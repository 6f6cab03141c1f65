#pragma once
// The desktop window's size and fullscreen state, remembered between launches in a small text
// file beside the settings store ("window.conf"). It is the host's own file: the game's
// progress keys never go here.
#include <string>

#include "engine/platform/sdl/GLViewSDL.h"

struct WindowSettings {
    int width = 1000;
    int height = 600;
    bool fullscreen = false;

    // Reads DIR/window.conf; missing or malformed values keep their defaults, and so does a
    // size below the smallest window (with a log line); a larger size is cut to kMaxSize (the
    // window is fitted to the screen when it opens). Anything but a small regular file (a FIFO, a device, a huge file) is
    // not read at all: the defaults, with one log line.
    static WindowSettings load(const std::string& directory);
    // The settings a window.conf with this text gives.
    static WindowSettings parse(const std::string& text);
    // Writes DIR/window.conf atomically (a fresh temporary file + rename). False when it cannot.
    bool save(const std::string& directory) const;

    // The smallest window: the SDL view's.
    static constexpr int kMinWidth = engine::GLViewSDL::kMinWidth;
    static constexpr int kMinHeight = engine::GLViewSDL::kMinHeight;
    static constexpr int kMaxSize = 16384;
    // Three short lines; anything much larger is not ours.
    static constexpr size_t kMaxFileBytes = 4096;
};
