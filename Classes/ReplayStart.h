#pragma once
// Starting the game on a recorded run, the same on every host: the run is checked (a run of a
// build with other physics would not drive the same, so it is refused), then the store in
// `dataDir` gets the run's vehicle, levels and terrain, the race becomes the first scene and
// takes its pedals from the run. The host chooses a store that is not the player's.
#include <string>

#include "RunRecord.h"

namespace replaystart {

// False with `error` (one sentence) for a run this build cannot play; `shownName` names it.
bool check(const RunRecord& run, const std::string& shownName, std::string& error);
// Reads the run in the file at `path` and checks it. False with `error` (one sentence naming the
// file) when it cannot be read, is not a run, or cannot be played by this build.
bool loadFile(const std::string& path, RunRecord& out, std::string& error);
// `run` must outlive the replayed race.
void start(const RunRecord& run, const std::string& dataDir);
// The race has ended just as the run did: the same frame, distance, coins and cans, and the
// chassis on the same float.
bool endsAsRecorded(const RunRecord::Result& recorded, const RunRecord::Result& replayed);

}  // namespace replaystart
