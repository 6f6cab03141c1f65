/*
 * Carries what one dispatch tells its listeners: the kind of event, the node whose listener is
 * being called, and for touches the phase and the touches themselves.
 */
#pragma once
// Events handed to listeners. Touch events carry the touches of one phase.
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
public:
    enum class Type { TOUCH, CUSTOM };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    // Nothing sets this back to false, so a stopped event stays stopped.
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch(EventCode code, const std::vector<Touch*>& touches) : Event(Type::TOUCH), _code(code), _touches(touches) {}
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    // A copied list of plain pointers: the sender must keep the touches alive while the event is
    // used.
    std::vector<Touch*> _touches;
};

}  // namespace engine
