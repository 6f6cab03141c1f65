#pragma once
// Recorded runs in the browser: the page's #replay=<link> plays one (on a store of its own in
// memory, so the player's progress is left alone), and the page's small overlay switches the
// best run's ghost and copies a link to the last run. The exports are velmora_ghost_shown,
// velmora_set_ghost_shown, velmora_last_run_link and velmora_replay_state.
namespace webruns {

// Before the game starts: when the page handed over a run's link (Module.velmoraReplay), checks
// it and makes the race on it the first scene. A link this build cannot play is refused with
// one log line and Module.replayRefused(why); the game then starts as usual.
void startFromPage();

}  // namespace webruns
