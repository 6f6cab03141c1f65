#include "Car.h"
#include "Controls.h"

#include <algorithm>

#include <box2d/box2d.h>

#include <cmath>

#include "Selected.h"
#include "SelectedCarProp.h"
#include "VehicleTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"


namespace {

constexpr float kPointsPerMetre = 24.0f;
constexpr float kFullTank = 100.0f;
constexpr float kBurnPerUpdate = 0.1f;
constexpr float kStrutReach = 0.2f;   // metres above a wheel's place at rest, at least
constexpr float kStrutWidth = 3.0f;   // points
constexpr float kLevelTilt = 0.6f;  // radians from the surface under the wheels: level enough to drive off
constexpr float kMotorLimit = 60.0f;
constexpr float kReverseRoom = 20.0f;     // metres behind the farthest point
constexpr float kReverseStartX = 8.0f;    // no reversing behind the start line
constexpr float kHeadRadius = 1.0f / 6.0f;
constexpr int16 kCarGroup = -2;           // the car's own parts never collide with each other

// The seat table lives with the vehicle records: the selection photos draw the driver there too.
using DriverSeat = VehicleTable::DriverSeat;
bool driverSeatOf(int id, DriverSeat* seat) { return VehicleTable::driverSeat(id, seat); }

// A sprite from an image file; an image that cannot be loaded gives an empty sprite so the
// race still runs (and the car still has a position to report).
engine::Sprite* makeSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) sprite = engine::createAutoreleased<engine::Sprite>();
    return sprite;
}

void placeSprite(engine::Sprite* sprite, const b2Body* body, float offsetY) {
    const b2Vec2& p = body->GetPosition();
    sprite->setPosition(p.x * kPointsPerMetre, p.y * kPointsPerMetre + offsetY);
    sprite->setRotation(-body->GetAngle() * 180.0f / b2_pi);
}

}  // namespace

Car::Car()
    : driverX(0),
      driverY(0),
      driverScale(0.14f),
      parentNode(nullptr),
      fuelLiters(kFullTank),
      farthestX(0),
      motorSpeed(0),
      bodySpecs(nullptr),
      carSpecs(nullptr),
      fourWheelDrive(false),
      bodySpriteOffsetY(0),
      bodySprite(nullptr),
      frontWheelSprite(nullptr),
      headSprite(nullptr),
      rearWheelSprite(nullptr),
      frontWheelBody(nullptr),
      rearWheelBody(nullptr),
      body(nullptr),
      headBody(nullptr),
      headJoint(nullptr),
      rearWheelJoint(nullptr),
      frontWheelJoint(nullptr),
      frontStrutSprite(nullptr),
      rearStrutSprite(nullptr),
      accelerating(false),
      reversing(false) {}

Car::~Car() {
    for (engine::Sprite* sprite : {headSprite, frontWheelSprite, rearWheelSprite, bodySprite, frontStrutSprite,
                                   rearStrutSprite})
        if (sprite) sprite->release();
}

void Car::attachInDrawOrder(engine::Node* parent, int drawOrder, engine::Sprite* head, engine::Sprite* body,
                            engine::Sprite* front, engine::Sprite* rear) {
    // Among equal z the later sprite draws over the earlier one. A draw order the records do
    // not know draws as order 0 rather than leaving the car unseen.
    engine::Sprite* order[4] = {head, body, front, rear};
    switch (drawOrder) {
        case 1: order[0] = head; order[1] = front; order[2] = rear; order[3] = body; break;
        case 2: order[0] = head; order[1] = front; order[2] = body; order[3] = rear; break;
        case 3: order[0] = head; order[1] = rear; order[2] = body; order[3] = front; break;
        default: break;
    }
    for (engine::Sprite* sprite : order)
        if (sprite) parent->addChild(sprite);
}

void Car::init(b2World* world, engine::Node* parent, const engine::Vec2& start) {
    // 1-2. Parent node and driver seat of the stored vehicle. An id the table does not know
    // would leave the records zero-filled (zero-sized boxes and wheels make Box2D assert), so
    // such an id builds vehicle 1 (Selected reads any id outside the table as 1, for every scene).
    parentNode = parent;
    int vehicleId = Selected().getSelectedCarId();
    if (vehicleId < 1 || vehicleId > VehicleTable::kVehicleCount) vehicleId = 1;
    this->vehicleId = vehicleId;
    setDriver(vehicleId);

    // 3. Head sprite.
    headSprite = makeSprite("head1.png");
    headSprite->setLocalZOrder(-1);
    headSprite->setScale(driverScale);

    // 4. The two records.
    SelectedCarProp* prop = new SelectedCarProp(vehicleId);
    bodySpecs = prop->getBodySpecs();
    carSpecs = prop->getCarSpecs();

    // 5-8. Wheel and body sprites.
    const std::string frontImage = vehicles::tyreImage(int(bodySpecs->frontTyreImage));
    const std::string rearImage = vehicles::tyreImage(int(bodySpecs->rearTyreImage));
    bodySpriteOffsetY = bodySpecs->bodySpriteOffsetY;
    frontWheelSprite = makeSprite(frontImage);
    rearWheelSprite = makeSprite(rearImage);
    bodySprite = makeSprite(prop->getSelectedCarImg());
    imageFiles[0] = prop->getSelectedCarImg();
    imageFiles[1] = frontImage;
    imageFiles[2] = rearImage;
    imageFiles[3] = "head1.png";
    frontWheelSprite->setLocalZOrder(-1);
    rearWheelSprite->setLocalZOrder(-1);
    bodySprite->setLocalZOrder(-1);
    frontWheelSprite->setScale(bodySpecs->frontWheelScale);
    rearWheelSprite->setScale(bodySpecs->rearWheelScale);
    bodySprite->setScale(bodySpecs->bodyScale);
    bodySprite->setPosition(0, bodySpriteOffsetY);

    // The car keeps its own reference to each sprite: update() writes them every frame, also
    // when there is no parent node to hold them.
    for (engine::Sprite* sprite : {headSprite, frontWheelSprite, rearWheelSprite, bodySprite}) {
        sprite->retain();
        sprite->setInterpolated(true);  // they follow bodies: drawn between game frames too
    }

    // The struts, under everything of the car: they show only where a wheel hangs away from
    // the body (in a wheelie, in the air, on the roof), which then still looks held.
    frontStrutSprite = makeSprite("strut.png");
    rearStrutSprite = makeSprite("strut.png");
    for (engine::Sprite* strut : {frontStrutSprite, rearStrutSprite}) {
        strut->retain();
        strut->setInterpolated(true);
        strut->setLocalZOrder(-1);
        strut->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        if (parentNode) parentNode->addChild(strut);
    }

    // 9. Attach order.
    if (parentNode) attachInDrawOrder(parentNode, int(bodySpecs->drawOrder), headSprite, bodySprite, frontWheelSprite,
                                      rearWheelSprite);

    // 10. Chassis with its main box.
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(start.x / kPointsPerMetre, start.y / kPointsPerMetre);
    body = world->CreateBody(&bodyDef);
    {
        b2PolygonShape box;
        box.SetAsBox(bodySpecs->chassisHalfWidth, bodySpecs->chassisHalfHeight);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 10.0f;
        fixture.friction = 1.0f;
        fixture.restitution = 0;
        fixture.filter.groupIndex = kCarGroup;
        body->CreateFixture(&fixture);
    }

    // 11. Hull boxes 1-4, then the ballast box.
    {
        b2PolygonShape boxes[5];
        b2FixtureDef fixtures[5];
        for (int k = 0; k < 4; ++k) {
            boxes[k].SetAsBox(bodySpecs->hullHalfWidth[k], bodySpecs->hullHalfHeight[k],
                              b2Vec2(bodySpecs->hullX[k], carSpecs->hullY[k]), 0);
            fixtures[k].density = carSpecs->hullDensity[k];
        }
        boxes[4].SetAsBox(bodySpecs->ballastHalfWidth, bodySpecs->ballastHalfHeight,
                          b2Vec2(bodySpecs->ballastX, bodySpecs->ballastY), 0);
        fixtures[4].density = bodySpecs->ballastDensity;
        for (int k = 0; k < 5; ++k) {
            fixtures[k].shape = &boxes[k];
            fixtures[k].friction = 1.0f;
            fixtures[k].restitution = 0;
            fixtures[k].filter.groupIndex = kCarGroup;
            body->CreateFixture(&fixtures[k]);
        }
    }

    // 12-13. Wheels, placed from the chassis' mass centre with all its boxes attached.
    b2CircleShape circle;
    circle.m_radius = bodySpecs->frontWheelRadius;
    b2FixtureDef wheelFixture;
    wheelFixture.shape = &circle;
    wheelFixture.density = 1.0f;
    wheelFixture.friction = carSpecs->wheelFriction;
    wheelFixture.restitution = 0.1f;
    wheelFixture.filter.groupIndex = kCarGroup;

    b2Vec2 centre = body->GetWorldCenter();
    bodyDef.position = centre + b2Vec2(bodySpecs->frontWheelX, -bodySpecs->frontWheelDrop);
    frontWheelBody = world->CreateBody(&bodyDef);
    frontWheelBody->CreateFixture(&wheelFixture);

    circle.m_radius = bodySpecs->rearWheelRadius;
    centre = body->GetWorldCenter();
    bodyDef.position = centre + b2Vec2(-bodySpecs->rearWheelX, -bodySpecs->rearWheelDrop);
    rearWheelBody = world->CreateBody(&bodyDef);
    rearWheelBody->CreateFixture(&wheelFixture);

    // 14.
    fourWheelDrive = carSpecs->fourWheelDrive != 0;

    // 15. Wheel joints: rear first. Stiffness and damping come from the frequency and damping
    // ratio and the masses of both bodies, so the bodies must exist first.
    const b2Vec2 axis(0.0f, 1.0f);
    {
        b2WheelJointDef def;
        def.Initialize(body, rearWheelBody, rearWheelBody->GetPosition(), axis);
        def.enableMotor = true;
        def.maxMotorTorque = carSpecs->rearMotorTorque;
        def.motorSpeed = 0;
        b2LinearStiffness(def.stiffness, def.damping, carSpecs->rearSpringHz, carSpecs->rearSpringDamping,
                          def.bodyA, def.bodyB);
        rearWheelJoint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    }
    {
        b2WheelJointDef def;
        def.Initialize(body, frontWheelBody, frontWheelBody->GetPosition(), axis);
        def.enableMotor = true;
        def.maxMotorTorque = carSpecs->frontMotorTorque;
        def.motorSpeed = 0;
        b2LinearStiffness(def.stiffness, def.damping, carSpecs->frontSpringHz, carSpecs->frontSpringDamping,
                          def.bodyA, def.bodyB);
        frontWheelJoint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
    }

    // 16. The head, from the chassis origin (not its mass centre). It meets only category-1
    // fixtures (terrain and wheels), never the chassis it hangs on.
    bodyDef.position = body->GetPosition() + b2Vec2(driverX, driverY);
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(headSprite);
    headBody = world->CreateBody(&bodyDef);
    {
        b2CircleShape head;
        head.m_radius = kHeadRadius;
        b2FixtureDef fixture;
        fixture.shape = &head;
        fixture.density = 0.1f;
        fixture.friction = 1.0f;
        fixture.filter.categoryBits = 0x0002;
        fixture.filter.maskBits = 0x0001;
        fixture.filter.groupIndex = 0;
        headBody->CreateFixture(&fixture);
    }

    // 17.
    {
        b2RevoluteJointDef def;
        def.Initialize(body, headBody, headBody->GetPosition() - b2Vec2(0.0f, 0.4f));
        def.enableLimit = true;
        def.lowerAngle = -0.1f;
        def.upperAngle = 0.1f;
        headJoint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
    }

    // 18. The records stay in their shared buffers.
    delete prop;
}

void Car::setDriver(int vehicleId) {
    DriverSeat seat;
    if (!driverSeatOf(vehicleId, &seat)) return;
    driverX = seat.x;
    driverY = seat.y;
    if (seat.scale >= 0) driverScale = seat.scale;
}

void Car::update(float /*dt*/) {
    // The pedals as they are at this point of the frame (after the world step; touches and keys
    // arrive before the frame's step, so this is the state the frame began with).
    if (controls) {
        const Controls::Pedals pedals = controls->pedals();
        accelerating = pedals.accelerate;
        reversing = pedals.reverse;
    } else {
        accelerating = reversing = false;
    }
    // Fuel: a fixed burn per frame; the first update that finds the tank at or below zero
    // sets it to exactly zero, which the race tests for the end of the run.
    if (fuelLiters > 0) {
        fuelLiters -= kBurnPerUpdate;
    } else {
        fuelLiters = 0;
    }

    const float rearX = rearWheelBody->GetPosition().x;
    if (rearX > farthestX) farthestX = rearX;

    placeSprite(frontWheelSprite, frontWheelBody, 0);
    placeSprite(rearWheelSprite, rearWheelBody, 0);
    placeSprite(bodySprite, body, bodySpriteOffsetY);
    placeSprite(headSprite, headBody, 0);
    placeStrut(frontStrutSprite, frontWheelJoint, frontWheelBody);
    placeStrut(rearStrutSprite, rearWheelJoint, rearWheelBody);

    // Negative speeds drive forward. The command ramps geometrically towards -49.5 rad/s.
    if (accelerating) {
        if (motorSpeed > 0) motorSpeed = 0;
        motorSpeed = (motorSpeed - 0.5f) * 0.99f;
        if (motorSpeed < -kMotorLimit) motorSpeed = -kMotorLimit;
        rearWheelJoint->SetMotorSpeed(motorSpeed);
        if (fourWheelDrive) frontWheelJoint->SetMotorSpeed(motorSpeed);
    }
    if (reversing) {
        // Reversing is barred behind the start line and more than 20 m behind the farthest
        // point: the chassis is stopped and both motors hold.
        const float x = rearWheelBody->GetPosition().x;
        if (farthestX - kReverseRoom >= x || x <= kReverseStartX) {
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            rearWheelJoint->SetMotorSpeed(0);
            frontWheelJoint->SetMotorSpeed(0);
        } else {
            if (motorSpeed < 0) motorSpeed = 0;
            motorSpeed = (motorSpeed + 0.5f) * 0.99f;
            if (motorSpeed > kMotorLimit) motorSpeed = kMotorLimit;
            rearWheelJoint->SetMotorSpeed(motorSpeed);
            if (fourWheelDrive) frontWheelJoint->SetMotorSpeed(motorSpeed);
        }
    }
    if (!accelerating && !reversing) {
        // Coasting: both motors hold at full torque, which is the brake.
        rearWheelJoint->SetMotorSpeed(0);
        frontWheelJoint->SetMotorSpeed(0);
    }
}

void Car::placeStrut(engine::Sprite* strut, const b2WheelJoint* joint, const b2Body* wheel) const {
    if (!strut || !joint || !wheel) return;
    // From the wheel's hub up its suspension axis to a mount 0.6 of the wheel's radius past
    // its rim where it sits at rest, which the body's wheel arch covers (never past the chassis'
    // middle line): the strut follows the spring as it gives and as it hangs out.
    const b2Vec2 anchor = joint->GetLocalAnchorA();
    const b2Vec2 axis = joint->GetLocalAxisA();
    const b2Fixture* tyre = wheel->GetFixtureList();
    const float radius = tyre ? tyre->GetShape()->m_radius : 0.0f;
    const float reach = std::max(kStrutReach, std::min(1.6f * radius, -b2Dot(anchor, axis)));
    const b2Vec2 mount = body->GetWorldPoint(anchor + reach * axis);
    const b2Vec2 hub = wheel->GetPosition();
    const b2Vec2 along = mount - hub;
    const engine::Size size = strut->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    strut->setPosition(hub.x * kPointsPerMetre, hub.y * kPointsPerMetre);
    // The image stands upright; turned clockwise by the angle from straight up to the strut.
    strut->setRotation(std::atan2(along.x, along.y) * 180.0f / b2_pi);
    strut->setScale(kStrutWidth / size.width, along.Length() * kPointsPerMetre / size.height);
}

bool Car::isOwnPart(const b2Body* other) const {
    return other == body || other == headBody || other == rearWheelBody || other == frontWheelBody;
}

bool Car::getWheelGround(float* slope) const {
    b2Vec2 sum(0, 0);
    int contacts = 0;
    for (const b2Body* wheel : {rearWheelBody, frontWheelBody}) {
        if (!wheel) continue;
        for (const b2ContactEdge* edge = wheel->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            if (isOwnPart(edge->other)) continue;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // The normal points from fixture A to fixture B; turn it to point out of the surface.
            const bool wheelIsA = contact->GetFixtureA()->GetBody() == wheel;
            sum += wheelIsA ? -manifold.normal : manifold.normal;
            ++contacts;
        }
    }
    if (contacts == 0 || sum.LengthSquared() < 1e-8f) return false;
    // A surface whose outward normal is straight up is level.
    *slope = std::atan2(sum.y, sum.x) - 0.5f * b2_pi;
    return true;
}

bool Car::standsOnWheels() const {
    float slope = 0;
    if (!body || !getWheelGround(&slope)) return false;
    const float angle = body->GetAngle();
    const float againstGround = std::remainder(angle - slope, 2.0f * b2_pi);
    const float againstGravity = std::remainder(angle, 2.0f * b2_pi);
    return std::fabs(againstGround) < kLevelTilt && std::fabs(againstGravity) < 0.5f * b2_pi;
}

bool Car::isAirborne() const {
    for (const b2Body* part : {body, rearWheelBody, frontWheelBody, headBody}) {
        if (!part) continue;
        for (const b2ContactEdge* edge = part->GetContactList(); edge; edge = edge->next) {
            if (isOwnPart(edge->other)) continue;
            if (edge->contact->IsTouching() && edge->contact->IsEnabled()) return false;
        }
    }
    return true;
}

float Car::getReverseLimit() const { return std::max(farthestX - kReverseRoom, kReverseStartX); }

float Car::getFuelLiters() { return fuelLiters; }

void Car::refilFuel() { fuelLiters = kFullTank; }

b2Body* Car::getBody() { return body; }

engine::Sprite* Car::getBodySprite() { return bodySprite; }

int Car::getPosition() { return int(bodySprite->getPositionX()); }
