#pragma once
// The actions that change a node itself: MoveBy (by a distance), FadeTo and its FadeIn (to
// opacity 255) and FadeOut (to 0).
#include <cstdint>
#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

class Node;

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(FrameTarget* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start, _previous;
};

// Fades from the opacity the target has when the action starts to a fixed one.
class FadeTo : public FiniteTimeAction {
public:
    void startWithTarget(FrameTarget* target) override;
    void update(float t) override;

protected:
    explicit FadeTo(uint8_t to) : _to(to) {}
    uint8_t _from = 0;
    uint8_t _to;
};

class FadeIn : public FadeTo {   // to opacity 255
public:
    static FadeIn* create(float duration);

protected:
    friend class Creation;
    FadeIn() : FadeTo(255) {}
};

class FadeOut : public FadeTo {  // to opacity 0
public:
    static FadeOut* create(float duration);

protected:
    friend class Creation;
    FadeOut() : FadeTo(0) {}
};

}  // namespace engine
