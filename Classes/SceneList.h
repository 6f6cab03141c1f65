#pragma once
// Installs every scene of the game into the scene flow (SceneFlow). Called at start-up, before
// the first scene is made; calling it again changes nothing.
void installScenes();
