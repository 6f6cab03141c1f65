/*
 * Keeps recorded runs as files in a replays folder under the store's data directory: one for the
 * last run and one per terrain for the best. Saving encodes the record, makes the folder and
 * writes the bytes, logging any failure. Loading tells a missing file from an unusable one and
 * renames the latter out of the way.
 */
#include "RunFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"
#include "engine/store/SettingsStore.h"

namespace runfiles {

// Built anew on each call, so the paths follow a change of data directory such as
// replaystart::start makes.
std::string folder() { return engine::SettingsStore::getDataDirectory() + "/replays"; }
std::string lastRunPath() { return folder() + "/last.run"; }
std::string bestRunPath(int terrainId) { return folder() + "/best-" + std::to_string(terrainId) + ".run"; }

bool save(const RunRecord& record, const std::string& path, std::string* whyOut) {
    return saveEncoded(record.encode(), path, whyOut);
}

bool saveEncoded(const std::string& bytes, const std::string& path, std::string* whyOut) {
    std::string why;
    bool ok = engine::makeFolders(engine::folderOf(path), 0700);
    // errno is read straight after the failed call, before another call can overwrite it.
    if (!ok) why = std::string("cannot make its folder: ") + std::strerror(errno);
    if (ok) ok = engine::writeSideFile(path, bytes.data(), bytes.size(), why);
    if (!ok) {
        engine::log("velmora: the run could not be kept in %s (%s)", engine::printableBytes(path, 200).c_str(),
                    why.c_str());
        if (whyOut) *whyOut = why;
    }
    return ok;
}

Load load(const std::string& path, RunRecord& out) {
    std::string bytes, why;
    const engine::SideFileRead read = engine::readSideFile(path, RunRecord::kMaxFileBytes, bytes, why);
    if (read == engine::SideFileRead::ABSENT) return Load::ABSENT;
    // decode runs only on bytes that were read; otherwise why still holds the read error for the
    // log below.
    if (read == engine::SideFileRead::READ && RunRecord::decode(bytes, out, why)) return Load::LOADED;
    const std::string shown = engine::printableBytes(path, 200);
    const std::string aside = engine::corruptAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        engine::log("velmora: %s is not a recorded run (%s); moved aside as %s", shown.c_str(), why.c_str(),
                    engine::printableBytes(aside, 200).c_str());
    else
        engine::log("velmora: %s is not a recorded run (%s) and could not be moved aside (%s)", shown.c_str(),
                    why.c_str(), std::strerror(errno));
    // Also returned when the rename failed; the file then stays in place and the next load meets
    // it again.
    return Load::MOVED_ASIDE;
}

}  // namespace runfiles
