#pragma once
// Small helpers shared by the engine tests: nodes that record what happens to them, a log of the
// touches a dispatcher delivers, and menus that count themselves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Menu.h"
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

// Every touch an all-at-once listener of fixed priority 1 gets, in order: its phase ("began",
// "moved", "ended"), id and location in design points.
struct TouchLog {
    struct Seen {
        std::string phase;
        intptr_t id;
        engine::Vec2 at;
    };
    std::vector<Seen> seen;
    void listenOn(engine::EventDispatcher* dispatcher) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
                for (engine::Touch* t : touches) seen.push_back({phase, t->getID(), t->getLocation()});
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }
};

// A menu that counts the menus alive (CountedMenu::alive).
class CountedMenu : public engine::Menu {
public:
    static CountedMenu* create() {
        auto* menu = new CountedMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
    CountedMenu() { ++alive; }
    ~CountedMenu() override { --alive; }
    static inline int alive = 0;
};

// A 40 x 20 button whose centre is at `centre` in its menu; a tap appends the item to `senders`.
inline engine::MenuItem* makeItem(const engine::Vec2& centre, std::vector<engine::Ref*>* senders) {
    auto* item = new engine::MenuItem();
    item->init();
    item->autorelease();
    item->setContentSize(engine::Size(40, 20));
    item->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    item->setPosition(centre);
    item->setCallback([senders](engine::Ref* sender) { senders->push_back(sender); });
    return item;
}

}  // namespace enginetest
