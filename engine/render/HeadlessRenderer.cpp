/*
 * Keeps the latest frame's fill callback and runs it once, at the first statistics request, so
 * that clear() can count what it queues.
 */
#include "engine/render/HeadlessRenderer.h"

namespace engine {

void HeadlessRenderer::drawFrame(int, int, const FrameFill& fill) {
    _lastFrame = fill;
    _counted = false;
}

const Renderer& HeadlessRenderer::statistics() const {
    if (!_counted) {
        auto* self = const_cast<HeadlessRenderer*>(this);
        self->_counted = true;
        if (_lastFrame) _lastFrame(self);
        self->clear();
    }
    return *this;
}

}  // namespace engine
