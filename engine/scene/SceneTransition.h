#pragma once
// What the director needs of a scene change that takes frames (a fade): a scene that brings
// another one in. The director starts it with the scene that was running, steps it every game
// frame, dispatches no touches while it runs, and once it is finished (or another change is
// asked for) ends it and runs the scene it brought in directly.
namespace engine {

class Scene;

class SceneTransition {
public:
    virtual ~SceneTransition() = default;
    virtual Scene* getInScene() const = 0;
    // The scene running when the transition starts (retained by the transition).
    virtual void setOutScene(Scene* scene) = 0;
    // Advances the transition's clock by one game frame.
    virtual void step(float dt) = 0;
    virtual bool isFinished() const = 0;
    // Ends it: the old scene leaves, is cleaned up and released. The new scene stays entered;
    // the caller takes it over.
    virtual void finish() = 0;
};

}  // namespace engine
