#pragma once
// A short line at the top of the first menu after a start that credited a run the last session
// left pending ("Your last run was kept: +525 coins"), shown for a few seconds.
#include <string>
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class KeptRunNote : public engine::Node {
public:
    static constexpr float kShownSeconds = 6.0f;

    // Adds the note to `scene` (design space) when `text` is not empty; returns it, or null.
    static KeptRunNote* addTo(engine::Node* scene, const std::string& text);

    bool initWithText(const std::string& text);
    void update(float dt) override;
    const std::string& getText() const { return text; }

private:
    std::string text;
    float shown = 0;
};
