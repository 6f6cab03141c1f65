#include "CarCamera.h"

#include <cmath>
#include <box2d/box2d.h>

namespace {
const float kPointsPerMetre = 24.0f;
// Where the followed body's origin sits in the zoomed layer.
const float kAnchorX = 140.0f;
const float kAnchorY = 160.0f;
}  // namespace

CarCamera::CarCamera(engine::Layer* layer, engine::Node* node)
    : layer(layer), node(node), maxZoom(1.4f), minZoom(1.1f), zoomStep(0.002f), zoom(1.0f), target(nullptr) {
    // The pan and the zoom are drawn between game frames too, as the car they follow.
    if (layer) layer->setInterpolated(true);
    if (node) node->setInterpolated(true);
}

CarCamera::~CarCamera() = default;

void CarCamera::setTarget(b2Body* body) {
    target = body;
}

engine::Vec2 CarCamera::getOffset() {
    if (!target) return engine::Vec2(0, 0);
    const b2Vec2& p = target->GetPosition();
    return engine::Vec2(kAnchorX - kPointsPerMetre * p.x, kAnchorY - kPointsPerMetre * p.y);
}

void CarCamera::update(float dt) {
    node->setPosition(getOffset());
    if (!target) return;

    float speed = std::fabs(target->GetLinearVelocity().Length());
    float wanted = maxZoom - speed / 8.0f;
    float current = layer->getScale();
    // Follow the wanted zoom at a fixed rate per frame, never jumping to it.
    if (wanted > current) {
        wanted = current + zoomStep;
    } else if (wanted < current) {
        wanted = current - zoomStep;
    }
    if (wanted < minZoom) wanted = minZoom;
    if (wanted > maxZoom) wanted = maxZoom;
    zoom = wanted;
    layer->setScale(zoom);
}
