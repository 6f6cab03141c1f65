/*
 * Makes both kinds of touch listener through createAutoreleasedWith; the step each passes in has
 * nothing to set up and returns true.
 */
#include "engine/input/EventListener.h"
#include <new>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleasedWith<EventListenerTouchOneByOne>([](EventListenerTouchOneByOne*) { return true; });
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleasedWith<EventListenerTouchAllAtOnce>([](EventListenerTouchAllAtOnce*) { return true; });
}

}  // namespace engine
