#pragma once
// The root of what the director shows. Its content size is the design size (480 x 320).
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
