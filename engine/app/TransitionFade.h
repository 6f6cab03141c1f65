#pragma once
// A scene change through black: for the first half of the duration the old scene is drawn
// under a black overlay going from clear to opaque, for the second half the new scene under
// the overlay going from opaque to clear. The new scene enters (onEnter) when the transition
// starts, so its updates run throughout. The director dispatches no touches while it runs;
// on completion it runs the new scene directly and the old one leaves and is released.
// Once the new scene has been drawn, the images only the old one showed give up their copies
// on the GPU (the old scene still holds them until it is released, but draws no more).
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTransition.h"

namespace engine {

class TransitionFade : public Scene, public SceneTransition {
public:
    static TransitionFade* create(float duration, Scene* scene);
    ~TransitionFade() override;
    Scene* getInScene() const override { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    bool isFinished() const override { return _finished; }
    // How dark the overlay is now, 0 (clear) to 255 (black).
    uint8_t getOverlayOpacity() const;

    // --- driven by the director (SceneTransition) ---
    SceneTransition* asTransition() override { return this; }
    void setOutScene(Scene* scene) override;  // the scene running when the transition starts; retained
    void step(float dt) override;             // advances the clock; isFinished() once the duration is over
    // Ends the transition: the old scene leaves, is cleaned up and released. The new scene
    // stays entered; the caller takes it over.
    void finish() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Entering starts the new scene; leaving before the end takes both scenes out.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    void dropOutScene();
    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    float _duration = 0;
    double _elapsed = 0;
    bool _finished = false;
    bool _inEntered = false;
    unsigned _secondHalfRound = 0;  // the draw round that starts with the second half
    uint64_t _drawnAtMiddle = 0;    // frames the director had drawn by then
    bool _oldImagesLetGo = false;
};

}  // namespace engine
