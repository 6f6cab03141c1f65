#pragma once
// The chase camera of a race. Not an engine camera: it moves the terrain node so that the
// followed body stays at (140, 160) of the zoomed layer, and scales that layer between 1.1
// (fast) and 1.4 (at rest), by at most 0.002 per frame.
#include "engine/engine.h"

class b2Body;

class CarCamera {
public:
    // Neither the layer, the node nor the target is owned: the layer and the node belong to the
    // race layer's tree, the body to the physics world.
    CarCamera(engine::Layer* layer, engine::Node* node);
    ~CarCamera();

    void setTarget(b2Body* body);
    // (140 - 24 x, 160 - 24 y) for the target's origin (x, y) in metres; (0, 0) without a target.
    engine::Vec2 getOffset();
    // Pans the node, then steps the zoom towards 1.4 - speed / 8. dt is not used: the zoom
    // moves by a fixed step per frame.
    void update(float dt);

    float getZoom() const { return zoom; }
    b2Body* getTarget() const { return target; }

protected:
    engine::Layer* layer = nullptr;
    engine::Node* node = nullptr;
    float maxZoom = 1.4f;
    float minZoom = 1.1f;
    float zoomStep = 0.002f;
    float zoom = 1.0f;
    b2Body* target = nullptr;
};
