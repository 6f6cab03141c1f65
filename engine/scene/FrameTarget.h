#pragma once
// What the frame loop runs of a node: whether it is in the running scene, and its per-frame
// update. The scheduler, the action manager and the actions see nodes only as this, so they
// sit below Node in the scene floor and need no node to be built or tested. Node is the one
// kind of frame target (the constructor is Node's alone), so an action that moves or fades
// its target may take it for the Node it is.
#include "engine/base/Ref.h"

namespace engine {

class FrameTarget : public Ref {
public:
    bool isRunning() const { return _running; }
    // Called once per frame while the update is scheduled (Node::scheduleUpdate).
    virtual void update(float dt) {}

protected:
    bool _running = false;

private:
    friend class Node;
    FrameTarget() = default;
};

}  // namespace engine
