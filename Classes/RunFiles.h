#pragma once
// Where recorded runs are kept: the last run and each terrain's best run, as files in the
// "replays" folder beside the settings store. Writing goes through a fresh temporary file that
// is renamed into place, and a failed write is reported; a file that cannot be read as a run
// is moved aside as "<name>.corrupt-<time>" with one log line, so the next run can be kept.
#include <string>

#include "RunRecord.h"

namespace runfiles {

std::string folder();                    // <data folder>/replays
std::string lastRunPath();               // .../last.run
std::string bestRunPath(int terrainId);  // .../best-<terrain id>.run

// Writes `record` to `path`. False (with one log line and `why`) when it could not be written.
bool save(const RunRecord& record, const std::string& path, std::string* why = nullptr);
// The same for a run already encoded (RunRecord::encode), to keep one run under two names.
bool saveEncoded(const std::string& bytes, const std::string& path, std::string* why = nullptr);

enum class Load {
    ABSENT,      // no such file: nothing said
    LOADED,      // `out` holds the run
    MOVED_ASIDE, // not a run of this format: moved aside (or, when that failed, left), logged
};
Load load(const std::string& path, RunRecord& out);

}  // namespace runfiles
