#pragma once
// Timed changes of a node: MoveBy, FadeIn, FadeOut, DelayTime, CallFunc, and the composites
// Sequence (one after another) and Spawn (together). The action manager steps them each frame.
#include <functional>
#include <vector>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { _target = target; }
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;   // advance by dt seconds
    Node* getTarget() const { return _target; }

protected:
    Node* _target = nullptr;  // not retained; the action manager forgets actions of dead nodes
};

// Time is kept in double and compared with a tiny slack, so that under a fixed 1/60 s clock
// an action of n frames' length completes exactly on its n-th step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // t from 0 to 1: the state of the action at that fraction of its duration.
    virtual void update(float t) = 0;
    bool isDone() const override { return _started && _elapsed >= _duration - kTimeSlack; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }
    double getElapsedTime() const { return _elapsed; }

protected:
    static constexpr double kTimeSlack = 1e-5;
    void setDuration(float duration) { _duration = duration > 0 ? duration : 0; }
    float _duration = 0;
    double _elapsed = 0;
    bool _started = false;
};

class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start, _previous;
};

// Fades from the opacity the target has when the action starts to a fixed one.
class FadeTo : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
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

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float duration);
    void update(float t) override {}
};

class CallFunc : public FiniteTimeAction {  // zero duration; calls once
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;

protected:
    std::function<void()> _function;
    bool _called = false;
};

class Sequence : public FiniteTimeAction {
public:
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return createWithArray(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // Runs the children for `time` seconds, each next one getting what the previous left over.
    void advance(double time, bool toEnd);
    std::vector<FiniteTimeAction*> _actions;  // retained
    size_t _current = 0;
    bool _currentStarted = false;
    double _consumed = 0;
};

class Spawn : public FiniteTimeAction {
public:
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return createWithArray(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<FiniteTimeAction*> _actions;  // retained
    double _consumed = 0;
};

}  // namespace engine
