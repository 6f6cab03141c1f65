/*
 * Builds the terrain's collision shapes in a Box2D world and keeps the bridge images on their
 * bodies. The ground body has to exist first, since the edges are its fixtures and both ends of a
 * bridge are jointed to it. Edges fill a ring of slots, so laying a new one costs the old one in
 * that slot. A bridge lives from makeBridge to tearDownBridge, and bridgeUpdate copies its poses
 * to the sprites in between.
 */
#include "GroundPhysics.h"

#include <algorithm>

namespace {

constexpr float kPointsPerMetre = TrackProfile::kPointsPerMetre;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

GroundPhysics::~GroundPhysics() { releasePlankImages(); }

void GroundPhysics::createGroundBody(b2World* w) {
    world = w;
    groundBodyDef.type = b2_staticBody;
    groundBodyDef.position.Set(0.0f, TrackProfile::kGroundBodyY);
    groundBody = world->CreateBody(&groundBodyDef);
}

void GroundPhysics::addCreationEdge(int slot, float x, float y0, float y1) {
    edgeShape.SetTwoSided(b2Vec2(x, y0), b2Vec2(x + 1.0f, y1));
    b2FixtureDef fixture;
    fixture.shape = &edgeShape;
    edgeFixtures[slot] = groundBody->CreateFixture(&fixture);
}

void GroundPhysics::edgeOf(const TrackProfile::Point& point, bool bridgeMode, int length, b2Vec2* v1, b2Vec2* v2) {
    const float x = point.x;
    const float y0 = point.y0;
    const float y1 = point.y1;
    v1->Set(x, y0);
    v2->Set(x + 1.0f, y1);
    if (!bridgeMode) return;
    // The pit's walls, depth for depth as it is drawn: d^3 points is d^3 / 24 metres.
    const int d = point.pitDepthStep;
    // For d = 3 the left end drops 8/24 = 0.33 m and the right end 27/24 = 1.125 m, so each edge
    // starts at the depth where the one before it ended.
    const double dm1 = d - 1;
    const float a = static_cast<float>(static_cast<double>(y0) - dm1 * dm1 * dm1 / 24.0);
    const float b = static_cast<float>(static_cast<double>(y1) - static_cast<double>(d) * d * d / 24.0);
    // Still descending: the edge slopes down from the previous depth to this one.
    if (d <= 7 && !point.pitBottomReached) {
        v1->Set(x, a);
        v2->Set(x + 1.0f, b);
    } else if (d == 7 && point.pitCounter != length) {
        // The floor is level at full depth, 343/24 = 14.29 m below y1, until the section's last
        // point.
        v1->Set(x, b);
        v2->Set(x + 1.0f, b);
    } else if (y0 > b) {
        // The far wall mirrors the descent one metre further right, rising from x + 1 at the
        // deeper end to x + 2 at the shallower. If y0 is not above b, the plain surface edge set
        // at the top stays.
        v1->Set(x + 2.0f, a);
        v2->Set(x + 1.0f, b);
    }
}

void GroundPhysics::replaceEdge(const TrackProfile::Point& point, bool bridgeMode, int length) {
    b2Vec2 v1, v2;
    edgeOf(point, bridgeMode, length, &v1, &v2);
    edgeShape.SetTwoSided(v1, v2);
    b2FixtureDef fixture;
    fixture.shape = &edgeShape;
    // Box2D never collides fixtures sharing a negative group, so planks pass through these edges
    // instead of catching on the pit's walls.
    fixture.filter.groupIndex = -1;
    // The ring index is not moved here: without advanceRing between two points, the second would
    // destroy the first one's edge.
    if (edgeFixtures[ringIndex]) groundBody->DestroyFixture(edgeFixtures[ringIndex]);
    edgeFixtures[ringIndex] = groundBody->CreateFixture(&fixture);
}

void GroundPhysics::makeBridge(float x, float y, int n) {
    newBridge = true;
    b2PolygonShape plankShape;
    plankShape.SetAsBox(0.5f, 0.125f);
    b2FixtureDef plankFixture;
    plankFixture.shape = &plankShape;
    plankFixture.density = 20.0f;
    plankFixture.friction = 0.2f;
    plankFixture.filter.groupIndex = -1;
    b2RevoluteJointDef jointDef;

    // Half a plank's thickness plus the 0.125 m gap: y = 10 puts the centres at 9.75 and the tops
    // at 9.875.
    const float plankY = y - 0.25f;
    b2Body* previous = groundBody;
    for (int i = 0; i < n; ++i) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position.Set(x + static_cast<float>(i), plankY);
        b2Body* plank = world->CreateBody(&bodyDef);
        bridgeBodies.push_back(plank);
        plank->CreateFixture(&plankFixture);

        // The left end of plank i hangs on the previous plank (or the ground).
        const b2Vec2 anchor(static_cast<float>(static_cast<double>(x) - 0.5 + i), plankY);
        // With x = 100, plank 1 is centred at 101 and hinges at 100.5, where plank 0 ends.
        jointDef.Initialize(previous, plank, anchor);
        world->CreateJoint(&jointDef);
        previous = plank;
    }
    jointDef.Initialize(previous, groundBody, b2Vec2(x + static_cast<float>(n), plankY));
    world->CreateJoint(&jointDef);
}

void GroundPhysics::bridgeUpdate() {
    const size_t count = std::min(bridgeBodies.size(), static_cast<size_t>(kPlankCount));
    for (size_t i = 0; i < count; ++i) {
        engine::Sprite* plank = plankSprites[i];
        if (!plank) continue;
        const b2Body* body = bridgeBodies[i];
        const b2Vec2& position = body->GetPosition();
        plank->setPosition(kPointsPerMetre * position.x, kPointsPerMetre * position.y);
        const float degrees = body->GetAngle() * 180.0f;
        // Radians become degrees with the sign flipped, as Box2D counts counter-clockwise as
        // positive: 1.5708 gives about -90.
        plank->setRotation(static_cast<float>(-static_cast<double>(degrees) / kPi));
        // A new bridge reuses the last one's sprites: their jump there is no motion to draw.
        if (newBridge) plank->snapInterpolation();
    }
    newBridge = false;
}

void GroundPhysics::tearDownBridge() {
    // Box2D destroys each plank's joints with it.
    for (b2Body* plank : bridgeBodies) world->DestroyBody(plank);
    // The pointers dangle once the bodies are destroyed, and an empty list is what makes
    // bridgeRightEnd return 0.
    bridgeBodies.clear();
}

float GroundPhysics::bridgeRightEnd() const {
    if (bridgeBodies.empty()) return 0.0f;
    return bridgeBodies.back()->GetPosition().x + 0.5f;
}

void GroundPhysics::setPlankImages(engine::Sprite* const* images, int count) {
    releasePlankImages();
    for (int i = 0; i < kPlankCount && i < count; ++i) {
        plankSprites[i] = images[i];
        if (plankSprites[i]) {
            plankSprites[i]->retain();
            plankSprites[i]->setInterpolated(true);  // they follow the planks' bodies
        }
    }
}

void GroundPhysics::releasePlankImages() {
    for (engine::Sprite*& plank : plankSprites) {
        if (plank) plank->release();
        plank = nullptr;
    }
}
