#pragma once
// The game's scenes by name. A scene that leads to another asks for it here instead of
// including its class, so no scene depends on the scenes it leads to (and none on the scenes
// that lead back to it). The factories are installed once at start-up (installScenes in
// SceneList, which is the one place that knows every scene class).
#include "engine/engine.h"

enum class SceneId { VehicleSelection, TerrainSelection, Garage, Race, CoinShop, SecondaryMenu };

namespace sceneflow {

using Factory = engine::Scene* (*)();

void setFactory(SceneId id, Factory factory);
// A freshly made scene, or null (after a log line) when no factory is installed for `id`.
engine::Scene* make(SceneId id);

}  // namespace sceneflow
