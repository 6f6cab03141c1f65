#pragma once
// The game's scenes by name. A scene that leads to another asks for it here instead of
// including its class, so no scene depends on the scenes it leads to (and none on the scenes
// that lead back to it). The factories are installed once at start-up (installScenes in
// SceneList, which is the one place that knows every scene class).
#include <functional>
#include <string>
#include <vector>
#include "engine/engine.h"

enum class SceneId { VehicleSelection, TerrainSelection, Garage, Race, CoinShop, SecondaryMenu };

namespace sceneflow {

using Factory = engine::Scene* (*)();

void setFactory(SceneId id, Factory factory);
// A freshly made scene, or null (after a log line) when no factory is installed for `id`.
engine::Scene* make(SceneId id);
// The scene last made (the first one made when none was yet: -1).
int lastMade();

// Files a scene draws must be in place before it is made. Natively they always are; the
// browser build streams the images in and installs a gate that answers whether the files are
// in place, and when they are not asks for them before all others and shows that it is loading.
using AssetGate = bool (*)(const std::vector<std::string>& files);
void setAssetGate(AssetGate gate);
// Runs `then` at once when `files` are in place (always, without a gate), else once they are:
// the host calls filesArrived() as files come in. Work left pending by a scene that is no longer
// the running one when its files arrive is dropped.
void whenFilesReady(const std::vector<std::string>& files, std::function<void()> then);
void filesArrived();
// How many calls of whenFilesReady wait (tests).
int pendingFileWaits();

}  // namespace sceneflow
