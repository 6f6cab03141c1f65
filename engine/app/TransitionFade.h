#pragma once
// A scene change through black: the old scene fades out to black over half the duration,
// the new one fades in from black over the other half. The director dispatches no touches
// while it runs, and releases the old scene when it completes.
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    ~TransitionFade() override;
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }
    // driven by the director once per frame
    void step(float dt);
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    float _duration = 0;
    float _elapsed = 0;
    bool _finished = false;
    bool _inEntered = false;
};

}  // namespace engine
