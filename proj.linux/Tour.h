#pragma once
// `velmora --headless --tour DIR`: walks through every screen of the game without a window
// and writes one PNG per screen into DIR. Runs on a throw-away settings store, so the
// player's progress is neither read nor changed. Returns the process exit code (0 when every
// picture was written).
#include <string>

int runTour(const std::string& dir);
