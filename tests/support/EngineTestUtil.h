#pragma once
// Small helpers shared by the engine tests: nodes that record what happens to them.
#include <functional>
#include <string>
#include <vector>
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// Appends its name to a shared log when drawn, updated or destroyed.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new ProbeNode();
        node->setName(name);
        node->_log = log;
        node->autorelease();
        return node;
    }
    ~ProbeNode() override {
        if (_log && logDestruction) _log->push_back("~" + getName());
    }
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override {
        if (_log) _log->push_back(getName());
    }
    void update(float dt) override {
        ++updates;
        if (onUpdate) onUpdate(dt);
    }
    int updates = 0;
    bool logDestruction = false;
    std::function<void(float)> onUpdate;

private:
    std::vector<std::string>* _log = nullptr;
};

// A scene that has entered, as if the director ran it; left and released by the destructor.
struct RunningScene {
    engine::Scene* scene;
    RunningScene() : scene(engine::Scene::create()) {
        scene->retain();
        scene->onEnter();
    }
    ~RunningScene() {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    engine::Scene* operator->() const { return scene; }
};

}  // namespace enginetest
