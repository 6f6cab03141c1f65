#pragma once
// One finger (or the mouse) on the screen; locations are in design-space points, origin bottom left.
#include <cstdint>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(intptr_t id, const Vec2& location) : _id(id), _location(location), _previous(location), _start(location) {}
    intptr_t getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    void moveTo(const Vec2& location) { _previous = _location; _location = location; }

private:
    intptr_t _id;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
