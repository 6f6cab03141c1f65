#include "engine/scene/NodeActions.h"
#include <cmath>
#include <new>
#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t lerpOpacity(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

// An action's target is the node it runs on: nodes are the only frame targets.
Node* nodeOf(FrameTarget* target) { return static_cast<Node*>(target); }

}  // namespace

// --- MoveBy ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleasedWith<MoveBy>([&](MoveBy* a) {
        a->setDuration(duration);
        a->_delta = delta;
        return true;
    });
}

void MoveBy::startWithTarget(FrameTarget* target) {
    FiniteTimeAction::startWithTarget(target);
    _start = _previous = nodeOf(target)->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Moves made by others meanwhile (another action, the game) are kept, not overwritten.
    Node* node = nodeOf(_target);
    const Vec2 current = node->getPosition();
    _start += current - _previous;
    const Vec2 next = _start + _delta * t;
    node->setPosition(next);
    _previous = next;
}

// --- FadeTo, FadeIn, FadeOut ---

void FadeTo::startWithTarget(FrameTarget* target) {
    FiniteTimeAction::startWithTarget(target);
    _from = nodeOf(target)->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) nodeOf(_target)->setOpacity(lerpOpacity(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleasedWith<FadeIn>([&](FadeIn* a) {
        a->setDuration(duration);
        return true;
    });
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleasedWith<FadeOut>([&](FadeOut* a) {
        a->setDuration(duration);
        return true;
    });
}

}  // namespace engine
