#pragma once
// Pixels of a frame drawn by the director in its view's GL context.
#include "engine/app/Director.h"
#include "engine/render/FrameCapture.h"
#include "support/Frames.h"
#include "support/Pixels.h"

namespace testsupport {

// Runs one frame and reads it right after drawing, before the buffers are swapped.
inline Frame drawFrame() {
    Frame frame;
    engine::Director* director = engine::Director::getInstance();
    director->setAfterDrawHook([&frame](uint64_t) { engine::readFramePixels(frame.width, frame.height, frame.rgba); });
    runFrames(1);
    director->setAfterDrawHook(nullptr);
    return frame;
}

}  // namespace testsupport
