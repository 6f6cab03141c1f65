#pragma once
// The root of what the director shows. Its content size is the design size (480 x 320).
#include "engine/scene/Node.h"

namespace engine {

class SceneTransition;

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    Scene* asScene() override { return this; }
    // A scene that is a change from one scene to another (SceneTransition.h) says so here.
    virtual SceneTransition* asTransition() { return nullptr; }
};

}  // namespace engine
