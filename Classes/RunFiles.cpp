#include "RunFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"
#include "engine/store/SettingsStore.h"

namespace runfiles {

namespace {
const size_t kMaxFileBytes = 4u << 20;  // hours of driving; anything larger is not ours

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string asideName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 2; exists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}
}  // namespace

std::string folder() { return engine::SettingsStore::getDataDirectory() + "/replays"; }
std::string lastRunPath() { return folder() + "/last.run"; }
std::string bestRunPath(int terrainId) { return folder() + "/best-" + std::to_string(terrainId) + ".run"; }

bool save(const RunRecord& record, const std::string& path, std::string* whyOut) {
    std::string why;
    const std::string bytes = record.encode();
    bool ok = engine::makeFolders(engine::folderOf(path), 0700);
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
    const engine::SideFileRead read = engine::readSideFile(path, kMaxFileBytes, bytes, why);
    if (read == engine::SideFileRead::ABSENT) return Load::ABSENT;
    if (read == engine::SideFileRead::READ && RunRecord::decode(bytes, out, why)) return Load::LOADED;
    const std::string shown = engine::printableBytes(path, 200);
    const std::string aside = asideName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        engine::log("velmora: %s is not a recorded run (%s); moved aside as %s", shown.c_str(), why.c_str(),
                    engine::printableBytes(aside, 200).c_str());
    else
        engine::log("velmora: %s is not a recorded run (%s) and could not be moved aside (%s)", shown.c_str(),
                    why.c_str(), std::strerror(errno));
    return Load::MOVED_ASIDE;
}

}  // namespace runfiles
