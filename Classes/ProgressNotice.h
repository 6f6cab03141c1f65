#pragma once
// A short line at the bottom of a scene, "PROGRESS IS NOT BEING SAVED", shown while the
// settings store cannot keep what the player earns (a full disk, a read-only data folder) and
// hidden again once saving works. Each scene adds one with ProgressNotice::addTo(this).
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class ProgressNotice : public engine::Node {
public:
    // Adds a notice to `layer` (a scene's layer in design space), above everything else in it.
    // Returns it, or null when it could not be made; a scene works the same without it.
    static ProgressNotice* addTo(engine::Node* layer);

    ~ProgressNotice() override;
    bool init() override;
    bool isShowing() const;

private:
    void show(bool shown);
    bool makeLabel();
    engine::Label* label = nullptr;  // a child of this node, once it has first shown
};
