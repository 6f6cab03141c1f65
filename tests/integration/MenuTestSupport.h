#pragma once
// Helpers for playing the menus headless: find a button by its caption or image, tap it where
// it is drawn, wait for a scene, and read what the store holds.
#include <gtest/gtest.h>

#include <string>

#include "StoreKeys.h"
#include "engine/engine.h"
#include "services/RewardedVideo.h"
#include "support/Headless.h"

namespace menutest {

// The layer of the running scene when it is a T and no scene change is under way.
template <class T>
T* sceneLayer() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isInTransition() || director->getNextScene()) return nullptr;
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Runs frames until the running scene is a T (a 2 s fade takes 120 frames); null on time-out.
template <class T>
T* waitFor(int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
        if (T* layer = sceneLayer<T>()) return layer;
        testsupport::runFrames(1);
    }
    return sceneLayer<T>();
}

inline bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A visible menu item under `root` whose caption reads `name` or whose normal image is the file `name`.
inline engine::MenuItem* findButton(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (auto* item = dynamic_cast<engine::MenuItem*>(root)) {
        if (item->isVisibleInTree()) {
            for (engine::Node* child : item->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    if (label->getString() == name) return item;
            if (auto* image = dynamic_cast<engine::MenuItemImage*>(item)) {
                engine::Sprite* normal = image->getNormalImage();
                if (normal && normal->getTexture()) {
                    const std::string& path = normal->getTexture()->getPath();
                    if (path == name || endsWith(path, "/" + name)) return item;
                }
            }
        }
    }
    for (engine::Node* child : root->getChildren())
        if (engine::MenuItem* found = findButton(child, name)) return found;
    return nullptr;
}

// Centre of a node's box in design points.
inline engine::Vec2 centreOf(engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    engine::Vec2 centre(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

// Taps the button where it is drawn and lets the frame that handles it run.
inline void tapButton(engine::Node* root, const std::string& name) {
    engine::MenuItem* item = findButton(root, name);
    ASSERT_NE(item, nullptr) << "no visible button " << name;
    testsupport::tap(centreOf(item));
    testsupport::runFrames(1);
}

inline engine::Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

inline int storedInt(const char* key, int fallback) {
    return engine::SettingsStore::getInstance()->getIntegerForKey(key, fallback);
}
inline bool storedBool(const char* key, bool fallback) {
    return engine::SettingsStore::getInstance()->getBoolForKey(key, fallback);
}
inline void storeInt(const char* key, int value) {
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}
inline int balance() { return storedInt(storekeys::balance(), 0); }

// What the video service reports once a video has been watched (to the current listener).
inline void reward(const std::string& currency, int amount, bool success) {
    services::RewardedVideoListener* listener = services::RewardedVideo::getListener();
    ASSERT_NE(listener, nullptr);
    services::AdInfo info;
    listener->onReward(info, currency, amount, success);
}

// A restart of the game on the same installation: everything in memory goes, the store is
// closed and opened again from the same folder.
inline void restartGame(const std::string& dataDir) {
    testsupport::stopHeadless();
    testsupport::startHeadless(false);
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDataDirectory(dataDir);
}

// Starts the game headless on the scene `makeScene` builds and lets it settle.
inline void startOn(engine::Scene* (*makeScene)()) {
    engine::Director::getInstance()->runWithScene(makeScene());
    testsupport::runFrames(2);
}

}  // namespace menutest
