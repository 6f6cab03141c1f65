// Every test program of the game installs the game's scenes into the scene flow before its
// first test, as the application does at start-up, so that a button leads where it leads in
// the game.
#include <gtest/gtest.h>

#include "SceneList.h"

namespace {

class GameScenes : public ::testing::Environment {
public:
    void SetUp() override { installScenes(); }
};

const ::testing::Environment* const gameScenes = ::testing::AddGlobalTestEnvironment(new GameScenes);

}  // namespace
