/*
 * Replays a recorded car as four sprites, created once under the terrain node and then posed from
 * the ghost's own record for whatever frame the caller passes.
 */
#include "GhostCar.h"

#include "Car.h"

GhostCar::GhostCar(engine::Node* terrain, const RunRecord& recorded) : record(recorded) {
    if (!terrain || !record.hasPoses()) return;
    for (int i = 0; i < RunRecord::kImages; ++i) {
        engine::Sprite* image = engine::Sprite::create(record.look.images[i]);
        if (!image) image = engine::createAutoreleased<engine::Sprite>();  // an empty place holder
        // Keeps the pointer valid even if the terrain node drops its children first; the
        // destructor gives this reference back.
        image->retain();
        image->setScale(record.look.scales[i]);
        image->setOpacity(kOpacity);
        image->setLocalZOrder(kZOrder);
        images[i] = image;
    }
    // The recorded car's own draw order, behind everything of the player's car.
    Car::attachInDrawOrder(terrain, record.look.drawOrder, images[3], images[0], images[1], images[2]);
    // Repeated so all four end on one z-order, whatever attaching set.
    for (engine::Sprite* image : images) image->setLocalZOrder(kZOrder);
    showFrame(0);
}

GhostCar::~GhostCar() {
    for (engine::Sprite* image : images)
        if (image) image->release();
}

void GhostCar::showFrame(int frame) {
    // The constructor fills all four images or none, so this one test covers the loop below.
    if (!exists()) return;
    RunRecord::Pose poses[RunRecord::kImages];
    record.posesAt(static_cast<float>(frame), poses);
    for (int i = 0; i < RunRecord::kImages; ++i) {
        images[i]->setPosition(poses[i].x, poses[i].y);
        images[i]->setRotation(poses[i].rotation);
    }
}

void GhostCar::setVisible(bool visible) {
    for (engine::Sprite* image : images)
        if (image) image->setVisible(visible);
}
