/*
 * Plays the fade as a scene wrapped around two others. step() moves the single clock, _elapsed,
 * from which visit() picks the scene to draw and getOverlayOpacity() the darkness over it. Both
 * scenes are held by reference: finish() or onExit() lets the old one go through dropOutScene(),
 * while the new one is held until the destructor, so whoever takes it over needs a reference of
 * its own by then.
 */
#include "engine/app/TransitionFade.h"
#include <algorithm>
#include <new>
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Rounded frame times can add up to a hair under the duration; the slack ends the fade on that
// step, not one later.
constexpr double kTimeSlack = 1e-5;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createAutoreleasedWith<TransitionFade>(&TransitionFade::initWithDuration, duration, scene);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _inScene->retain();
    return true;
}

TransitionFade::~TransitionFade() {
    if (_outScene) _outScene->release();
    if (_inScene) _inScene->release();
}

void TransitionFade::setOutScene(Scene* scene) {
    if (scene == _inScene || scene == this) return;
    // Retained before the old value is released, so setting the same scene again cannot delete it.
    if (scene) scene->retain();
    if (_outScene) _outScene->release();
    _outScene = scene;
}

uint8_t TransitionFade::getOverlayOpacity() const {
    if (_duration <= 0) return 0;
    const double half = _duration * 0.5;
    // With a duration of 1 s, 0.25 s and 0.75 s both give 0.5, which rounds to 128; the middle
    // gives 255.
    const double f = _elapsed < half ? _elapsed / half : 1.0 - (_elapsed - half) / half;
    return static_cast<uint8_t>(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::step(float dt) {
    if (_finished) return;
    Director* director = Director::getInstance();
    const bool firstHalf = _elapsed < _duration * 0.5;
    _elapsed += dt;
    director->setNeedsRedraw();  // every step of the fade is a new picture
    if (firstHalf && _elapsed >= _duration * 0.5) {
        // From now on only the new scene is drawn: what its first frame binds is all it uses.
        _secondHalfRound = Texture2D::startDrawRound();
        // The count is kept so that a later step can tell that a frame was drawn since; until then
        // the new scene's images may not be bound yet.
        _drawnAtMiddle = director->getDrawnFrames();
    } else if (_secondHalfRound && !_oldImagesLetGo && director->getDrawnFrames() > _drawnAtMiddle) {
        _oldImagesLetGo = true;
        director->getTextureCache()->releaseGPUCopiesNotBoundIn(_secondHalfRound);
    }
    if (_elapsed >= _duration - kTimeSlack) _finished = true;
}

void TransitionFade::dropOutScene() {
    if (!_outScene) return;
    Scene* out = _outScene;
    // Cleared before the callbacks run, so a nested or second call finds nothing left to drop.
    _outScene = nullptr;
    if (out->isRunning()) out->onExit();
    out->cleanup();
    out->release();
}

void TransitionFade::finish() {
    _finished = true;
    dropOutScene();
    // The flag is cleared directly because onExit() would take the new scene out as well.
    _running = false;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (!_inEntered) {
        _inEntered = true;
        if (!_inScene->isRunning()) _inScene->onEnter();
    }
}

void TransitionFade::onExit() {
    Scene::onExit();
    dropOutScene();
    if (_inScene->isRunning()) _inScene->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    _inScene->cleanup();
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Scene* shown = _elapsed < _duration * 0.5 ? _outScene : _inScene;
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    const uint8_t alpha = getOverlayOpacity();
    if (alpha == 0) return;
    const Color4B black(0, 0, 0, alpha);
    const Size size = getContentSize();
    Quad quad;
    quad.bl = {parentTransform.transformPoint(Vec2(0, 0)), black, Vec2(0, 1)};
    quad.br = {parentTransform.transformPoint(Vec2(size.width, 0)), black, Vec2(1, 1)};
    quad.tl = {parentTransform.transformPoint(Vec2(0, size.height)), black, Vec2(0, 0)};
    quad.tr = {parentTransform.transformPoint(Vec2(size.width, size.height)), black, Vec2(1, 0)};
    renderer->addColorQuad(quad);
}

}  // namespace engine
