/*
 * Keeps one factory per scene id and a list of work waiting for image files. Work handed to
 * whenFilesReady runs at once or is queued together with the scene running at that moment, and
 * filesArrived tries the queue again. A factory has to be set before make is called for its id.
 */
#include "SceneFlow.h"

namespace {

// Relies on SecondaryMenu staying the last enumerator: 5 + 1 = 6 slots for ids 0 to 5.
constexpr int kSceneCount = static_cast<int>(SceneId::SecondaryMenu) + 1;

sceneflow::Factory& factoryOf(SceneId id) {
    static sceneflow::Factory factories[kSceneCount] = {};
    return factories[static_cast<int>(id)];
}

struct Pending {
    std::vector<std::string> files;
    std::function<void()> then;
    engine::Scene* owner;  // the running scene when it was asked for (compared, never used)
};

sceneflow::AssetGate g_gate = nullptr;
std::vector<Pending>& pendingWaits() {
    static std::vector<Pending> pending;
    return pending;
}

}  // namespace

namespace sceneflow {

void setFactory(SceneId id, Factory factory) { factoryOf(id) = factory; }

int g_lastMade = -1;

engine::Scene* make(SceneId id) {
    // Recorded before the lookup, so lastMade() reports this id even when no factory is found and
    // null is returned.
    g_lastMade = static_cast<int>(id);
    if (Factory factory = factoryOf(id)) return factory();
    engine::log("no scene is installed for scene %d", static_cast<int>(id));
    return nullptr;
}

}  // namespace sceneflow

namespace sceneflow {

void setAssetGate(AssetGate gate) { g_gate = gate; }

void whenFilesReady(const std::vector<std::string>& files, std::function<void()> then) {
    if (!g_gate || g_gate(files)) {
        then();
        return;
    }
    pendingWaits().push_back({files, std::move(then), engine::Director::getInstance()->getRunningScene()});
}

void filesArrived() {
    // Taken out first: what runs may ask for more files (and so add to the list).
    std::vector<Pending> waiting;
    waiting.swap(pendingWaits());
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (Pending& p : waiting) {
        // The skipped entry is destroyed with the local list, its callback never run.
        if (p.owner != running) continue;
        if (!g_gate || g_gate(p.files))
            p.then();
        else
            pendingWaits().push_back(std::move(p));
    }
}

int lastMade() { return g_lastMade; }

int pendingFileWaits() { return int(pendingWaits().size()); }

}  // namespace sceneflow
