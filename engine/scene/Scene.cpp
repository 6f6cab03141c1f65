/*
 * Builds an autoreleased scene that fills the design size, with a middle anchor that is ignored
 * when it is positioned.
 */
#include "engine/scene/Scene.h"
#include <new>
#include "engine/scene/FrameServices.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(FrameServices::current().getDesignSize());
    return true;
}

}  // namespace engine
