#pragma once
// A short line at the top of the first menu after a start that credited a run the last session
// left pending ("Your last run was kept: +525 coins"), shown for a few seconds. One timed
// callback hides it; until then and after it, the menu has nothing of the note to run each
// frame, so a host may stop drawing while the menu is still.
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

    // The key of the callback that hides the note.
    static constexpr const char* kHideKey = "hide";

    bool initWithText(const std::string& text);
    const std::string& getText() const { return text; }

private:
    std::string text;
};
