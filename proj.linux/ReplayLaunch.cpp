#include "ReplayLaunch.h"

#include "HelloWorld.h"
#include "ReplayStart.h"
#include "RunRecord.h"
#include "ScratchFolder.h"
#include "engine/base/SideFile.h"

namespace {
const size_t kMaxRunBytes = 4u << 20;
}

ReplayLaunch::ReplayLaunch() = default;

ReplayLaunch::~ReplayLaunch() {
    if (run && HelloWorld::getReplay() == run.get()) HelloWorld::setReplay(nullptr);
}

bool ReplayLaunch::load(const std::string& file, std::string& error) {
    const std::string shown = engine::printableBytes(file, 200);
    std::string bytes, why;
    if (engine::readSideFile(file, kMaxRunBytes, bytes, why) != engine::SideFileRead::READ) {
        error = "cannot read the recorded run " + shown + " (" + (why.empty() ? "no such file" : why) + ")";
        return false;
    }
    auto loaded = std::make_unique<RunRecord>();
    if (!RunRecord::decode(bytes, *loaded, why)) {
        error = shown + " is not a recorded run: " + why;
        return false;
    }
    if (!replaystart::check(*loaded, shown, error)) return false;
    run = std::move(loaded);
    return true;
}

bool ReplayLaunch::start(std::string& error) {
    data = std::make_unique<ScratchFolder>("velmora-replay-");
    if (data->path().empty()) {
        error = "cannot make a temporary settings folder in " + engine::temporaryFolder();
        return false;
    }
    replaystart::start(*run, data->path());
    return true;
}
