#pragma once
// The player's vehicle: a Box2D chassis with two spring-suspended, motor-driven wheels and a
// loose driver head, mirrored on screen by four sprites.
//
// Ownership: bodies and joints belong to the Box2D world; the sprites are children of the
// parent node (the terrain node) and the car holds a reference of its own to each, released by
// its destructor, so it may write them every frame whatever becomes of the parent; the two
// record pointers refer to SelectedCarProp's shared buffers.
#include <string>
#include "VehicleTable.h"

class Controls;
class b2World;
class b2Body;
class b2RevoluteJoint;
class b2WheelJoint;
namespace engine {
class Node;
class Sprite;
struct Vec2;
}

class Car {
public:
    Car();
    ~Car();

    // Builds the vehicle of the stored "CAR_ID" (vehicle 1 when the stored id has no row)
    // with its sprites under `parent`; `start` is the chassis position in points.
    void init(b2World* world, engine::Node* parent, const engine::Vec2& start);
    // Adds the four sprites to `parent` in the vehicle's draw order (0-3; any other as 0).
    static void attachInDrawOrder(engine::Node* parent, int drawOrder, engine::Sprite* head, engine::Sprite* body,
                                  engine::Sprite* front, engine::Sprite* rear);
    // Head placement and scale of a vehicle; an id without an entry keeps the current values.
    void setDriver(int vehicleId);

    // Where the pedals come from (not owned; none: both released). The race gives the game's
    // shared controls.
    void setControls(const Controls* pedals) { controls = pedals; }
    // Once per frame after the world step: reads the pedals, then fuel, farthest point,
    // sprites, motors. Allocates nothing; dt is not used (everything moves by a fixed step per
    // call).
    void update(float dt);
    float getFuelLiters();
    void refilFuel();

    b2Body* getBody();
    engine::Sprite* getBodySprite();
    int getPosition();  // the body sprite's x in points, truncated

    // Read access for tests and tools.
    int getVehicleId() const { return vehicleId; }  // the vehicle built (after the fallback to 1)
    // The image file of the body (0), the front wheel (1), the rear wheel (2) or the head (3).
    const std::string& getImageFile(int i) const { return imageFiles[i]; }
    bool isAccelerating() const { return accelerating; }  // as the last update read them
    bool isReversing() const { return reversing; }
    float getMotorSpeed() const { return motorSpeed; }
    float getFarthestX() const { return farthestX; }
    // The surface under the wheels: the angle (radians, counter-clockwise from level) of the
    // mean of the contact normals of both wheels with anything outside the car (the track, a
    // bridge's planks). False, with *slope untouched, when neither wheel touches anything.
    bool getWheelGround(float* slope) const;
    // Whether a body is one of the car's own (chassis, head, wheels), not the ground or a prop.
    bool isOwnPart(const b2Body* other) const;
    // Level on its wheels: a wheel stands on something and the chassis is within 0.6 rad of the
    // surface under the wheels (not in a wheelie, not leaning on its nose) and within a quarter
    // turn of upright.
    bool standsOnWheels() const;
    // Nothing of the car (chassis, wheels, head) touches anything outside it.
    bool isAirborne() const;
    // The rear wheel's x (metres) at and behind which reversing is barred.
    float getReverseLimit() const;
    bool isFourWheelDrive() const { return fourWheelDrive; }
    float getDriverX() const { return driverX; }
    float getDriverY() const { return driverY; }
    float getDriverScale() const { return driverScale; }
    b2Body* getFrontWheelBody() const { return frontWheelBody; }
    b2Body* getRearWheelBody() const { return rearWheelBody; }
    b2Body* getHeadBody() const { return headBody; }
    b2WheelJoint* getFrontWheelJoint() const { return frontWheelJoint; }
    b2WheelJoint* getRearWheelJoint() const { return rearWheelJoint; }
    b2RevoluteJoint* getHeadJoint() const { return headJoint; }
    engine::Sprite* getFrontWheelSprite() const { return frontWheelSprite; }
    engine::Sprite* getRearWheelSprite() const { return rearWheelSprite; }
    engine::Sprite* getHeadSprite() const { return headSprite; }
    engine::Sprite* getFrontStrutSprite() const { return frontStrutSprite; }
    engine::Sprite* getRearStrutSprite() const { return rearStrutSprite; }
    const BodySpecs* getBodySpecs() const { return bodySpecs; }
    const CarSpecs* getCarSpecs() const { return carSpecs; }
    // Sets the fuel directly (tests of the run end).
    void setFuelLiters(float liters) { fuelLiters = liters; }

private:
    int vehicleId = 1;
    std::string imageFiles[4];
    float driverX;
    float driverY;
    float driverScale;
    engine::Node* parentNode;
    float fuelLiters;
    float farthestX;
    float motorSpeed;
    BodySpecs* bodySpecs;
    CarSpecs* carSpecs;
    bool fourWheelDrive;
    float bodySpriteOffsetY;
    engine::Sprite* bodySprite;        // child of parentNode, retained
    engine::Sprite* frontWheelSprite;  // child of parentNode, retained
    engine::Sprite* headSprite;        // child of parentNode, retained
    engine::Sprite* rearWheelSprite;   // child of parentNode, retained
    b2Body* frontWheelBody;            // owned by the world
    b2Body* rearWheelBody;             // owned by the world
    b2Body* body;                      // the chassis, owned by the world
    b2Body* headBody;                  // owned by the world
    b2RevoluteJoint* headJoint;        // owned by the world
    b2WheelJoint* rearWheelJoint;      // owned by the world
    b2WheelJoint* frontWheelJoint;     // owned by the world
    engine::Sprite* frontStrutSprite;  // child of parentNode, retained: the wheels' struts
    engine::Sprite* rearStrutSprite;   // child of parentNode, retained
    void placeStrut(engine::Sprite* strut, const b2WheelJoint* joint, const b2Body* wheel) const;

    // The pedals the car drives by, read from its controls at the start of each update.
    const Controls* controls = nullptr;
    bool accelerating;
    bool reversing;
};
