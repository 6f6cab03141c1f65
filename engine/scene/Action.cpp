/*
 * Turns elapsed seconds into a fraction from 0 to 1 that update acts on. A Sequence or Spawn turns
 * its fraction back into seconds, subtracts what it has already handed out and steps its children
 * with the difference, so composites can nest. Children stay retained until the composite is
 * destroyed, while the target is a plain pointer that stop clears. A callback may stop the
 * composite that is running it, so _target is checked again between child steps.
 */
#include "engine/scene/Action.h"
#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

// The actions a Sequence or Spawn holds: the non-null ones, in order, each retained.
std::vector<FiniteTimeAction*> retainedActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

}  // namespace

// --- FiniteTimeAction ---

void FiniteTimeAction::startWithTarget(FrameTarget* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _started = true;
}

// A step before startWithTarget is ignored. The final step passes exactly 1 however far dt
// overshoots, and a zero duration gets there on its first step. With 2 s and steps of 0.5 s,
// update gets 0.25, 0.5, 0.75 and 1.
void FiniteTimeAction::step(float dt) {
    if (!_started) return;
    _elapsed += dt;
    const bool end = _duration <= 0 || _elapsed >= _duration - kTimeSlack;
    update(end ? 1.0f : static_cast<float>(_elapsed / _duration));
}

// --- DelayTime / CallFunc ---

DelayTime* DelayTime::create(float duration) {
    return createAutoreleasedWith<DelayTime>([&](DelayTime* a) {
        a->setDuration(duration);
        return true;
    });
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleasedWith<CallFunc>([&](CallFunc* a) {
        a->_function = function;
        return true;
    });
}

void CallFunc::update(float t) {
    if (_called || t < 1) return;
    // Set before the call, so a function that steps this action again is not entered twice.
    _called = true;
    if (!_function) return;
    // The function may stop this action or destroy its target: keep both the action and a copy
    // of the function alive until it returns.
    retain();
    std::function<void()> function = _function;
    function();
    release();
}

// --- Sequence ---

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Sequence>([&](Sequence* s) {
        s->_actions = retainedActions(actions);
        float duration = 0;
        for (FiniteTimeAction* a : s->_actions) duration += a->getDuration();
        s->setDuration(duration);
        return true;
    });
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Sequence::startWithTarget(FrameTarget* target) {
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _consumed = 0;
}

void Sequence::stop() {
    // Children before this one were stopped by advance, and those after it have not begun.
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    FiniteTimeAction::stop();
}

void Sequence::update(float t) {
    const bool end = t >= 1;
    const double reached = end ? _duration : t * static_cast<double>(_duration);
    const double time = std::max(0.0, reached - _consumed);
    _consumed = reached;
    advance(time, end);
}

void Sequence::advance(double time, bool toEnd) {
    // Children start only when reached, so a MoveBy starts from where the previous one left the node.
    while (_current < _actions.size() && _target) {
        FiniteTimeAction* a = _actions[_current];
        if (!_currentStarted) {
            a->startWithTarget(_target);
            _currentStarted = true;
        }
        const double before = a->getElapsedTime();
        // The fraction went through a float, so time may fall just short at the end; each child
        // left then gets at least the rest of its own duration.
        const double step = toEnd ? std::max(time, a->getDuration() - before) : time;
        a->step(static_cast<float>(step));
        if (!_target) return;  // stopped (or its target destroyed) from inside the step
        if (!a->isDone()) return;
        // A child can finish up to kTimeSlack early, which would make the rest negative.
        time = std::max(0.0, before + step - a->getDuration());
        a->stop();
        ++_current;
        _currentStarted = false;
    }
}

// --- Spawn ---

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Spawn>([&](Spawn* s) {
        s->_actions = retainedActions(actions);
        float duration = 0;
        for (FiniteTimeAction* a : s->_actions) duration = std::max(duration, a->getDuration());
        s->setDuration(duration);
        return true;
    });
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

void Spawn::startWithTarget(FrameTarget* target) {
    FiniteTimeAction::startWithTarget(target);
    _consumed = 0;
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* a : _actions) a->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    const bool end = t >= 1;
    const double reached = end ? _duration : t * static_cast<double>(_duration);
    const double time = std::max(0.0, reached - _consumed);
    _consumed = reached;
    for (FiniteTimeAction* a : _actions) {
        // A child's step may have stopped the whole Spawn, and the children after it with it.
        if (!_target) return;
        if (a->isDone()) continue;
        // What the child still lacks; at the end it makes up for rounding in t.
        const double need = a->getDuration() - a->getElapsedTime();
        a->step(static_cast<float>(end ? std::max(time, need) : time));
    }
}

}  // namespace engine
