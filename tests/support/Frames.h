#pragma once
// The director's frames, run one after another (its view and clock set up by the test).
#include "engine/app/Director.h"

namespace testsupport {

inline void runFrames(int n) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < n; ++i) director->mainLoop();
}

}  // namespace testsupport
