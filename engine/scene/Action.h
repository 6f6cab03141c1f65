#pragma once
// Timed changes that the action manager steps each frame on their target: the action and its
// timing, DelayTime, CallFunc, and the composites Sequence (one after another) and Spawn
// (together). The actions that move or fade a node are in NodeActions.h.
#include <functional>
#include <vector>
#include "engine/base/Ref.h"
#include "engine/scene/FrameTarget.h"

namespace engine {

class Action : public Ref {
public:
    virtual void startWithTarget(FrameTarget* target) { _target = target; }
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const = 0;
    virtual void step(float dt) = 0;   // advance by dt seconds
    FrameTarget* getTarget() const { return _target; }

protected:
    FrameTarget* _target = nullptr;  // not retained; the action manager forgets actions of dead nodes
};

// Time is kept in double and compared with a tiny slack, so that under a fixed 1/60 s clock
// an action of n frames' length completes exactly on its n-th step.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // t from 0 to 1: the state of the action at that fraction of its duration.
    virtual void update(float t) = 0;
    bool isDone() const override { return _started && _elapsed >= _duration - kTimeSlack; }
    void startWithTarget(FrameTarget* target) override;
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
    void startWithTarget(FrameTarget* target) override;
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
    void startWithTarget(FrameTarget* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<FiniteTimeAction*> _actions;  // retained
    double _consumed = 0;
};

}  // namespace engine
