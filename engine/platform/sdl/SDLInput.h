#pragma once
// SDL's keys and game controllers in the engine's terms (engine/input/KeyEvent.h), for the views
// that read SDL's queue. Game controllers are opened only once a host asks for them: without
// that SDL reports none.
union SDL_Event;

namespace engine {
class EventDispatcher;
namespace sdl {

// Starts SDL's controller support (controllers already plugged in then arrive as "added"
// events); false, with the reason logged, when there is none. Only the keys work then.
bool openGameControllers();
// Closes every controller opened so far.
void closeGameControllers();

// A key the engine names, or a controller's buttons, triggers, arrival or removal, handed to
// `dispatcher` (when there is one) as key and controller events; true when the event was one of
// those. A controller that arrives is opened here.
bool translateInput(const SDL_Event& event, EventDispatcher* dispatcher);

}  // namespace sdl
}  // namespace engine
