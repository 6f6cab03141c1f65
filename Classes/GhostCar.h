#pragma once
// A translucent copy of a recorded run's car, drawn where that car was at the same game frame
// of its run. It is only four images: no bodies, nothing it could touch, nothing the race reads.
//
// Ownership: the images are children of the terrain node (behind the player's car and the best
// flag) and retained by the ghost for its whole life; the record is the ghost's own copy.
#include "RunRecord.h"
#include "engine/engine.h"

class GhostCar {
public:
    static constexpr int kZOrder = -3;
    static constexpr uint8_t kOpacity = 130;

    // Needs a record with poses; otherwise exists() is false and nothing is drawn.
    GhostCar(engine::Node* terrain, const RunRecord& record);
    ~GhostCar();
    GhostCar(const GhostCar&) = delete;
    GhostCar& operator=(const GhostCar&) = delete;

    // Puts the images where the recorded car was at game frame `frame` of its run.
    void showFrame(int frame);
    void setVisible(bool visible);

    bool exists() const { return images[0] != nullptr; }
    engine::Sprite* getImage(int i) const { return images[i]; }
    const RunRecord& getRecord() const { return record; }

private:
    RunRecord record;
    engine::Sprite* images[RunRecord::kImages] = {};  // children of the terrain node, retained
};
