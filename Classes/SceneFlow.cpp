/*
 * Keeps one table of scene factories indexed by scene id, filled through setFactory and read by
 * make.
 */
#include "SceneFlow.h"

namespace {

// SecondaryMenu must stay the last enumerator: its value 5 plus 1 gives six slots.
constexpr int kSceneCount = static_cast<int>(SceneId::SecondaryMenu) + 1;

sceneflow::Factory& factoryOf(SceneId id) {
    static sceneflow::Factory factories[kSceneCount] = {};
    return factories[static_cast<int>(id)];
}

}  // namespace

namespace sceneflow {

void setFactory(SceneId id, Factory factory) { factoryOf(id) = factory; }

engine::Scene* make(SceneId id) {
    if (Factory factory = factoryOf(id)) return factory();
    engine::log("no scene is installed for scene %d", static_cast<int>(id));
    return nullptr;
}

}  // namespace sceneflow
