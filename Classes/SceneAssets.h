#pragma once
// The image files each scene draws, for the selected vehicle and terrain as the store has them
// now. The browser build streams the game's images in after its first screen: a scene is made
// once its own files are in place (see sceneflow::whenFilesReady), not when all of them are.
#include <string>
#include <vector>
#include "SceneFlow.h"

std::vector<std::string> sceneAssetFiles(SceneId id);
