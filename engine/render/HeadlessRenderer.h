#pragma once
// The renderer of a view without GL (headless tests, tools, the simulated races): a frame
// costs nothing, as nothing is drawn and the scene is not even visited. Its statistics are
// worked out only when they are asked for, by visiting the frame's scene then into the
// command queue and counting the batches a drawn frame would have had.
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    void drawFrame(int frameWidth, int frameHeight, const FrameFill& fill) override;

protected:
    const Renderer& statistics() const override;

private:
    FrameFill _lastFrame;  // what the last frame would have drawn
    bool _counted = true;
};

}  // namespace engine
