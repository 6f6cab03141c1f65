/*
 * Loads a recorded run and starts the game on it; load must have succeeded before start, which
 * dereferences the run.
 */
#include "ReplayLaunch.h"

#include "HelloWorld.h"
#include "ReplayStart.h"
#include "RunRecord.h"
#include "ScratchFolder.h"
#include "engine/base/SideFile.h"

ReplayLaunch::ReplayLaunch() = default;

ReplayLaunch::~ReplayLaunch() {
    // The body runs before the members are freed, so the game keeps no pointer to a dead run; a
    // different replay is left alone.
    if (run && HelloWorld::getReplay() == run.get()) HelloWorld::setReplay(nullptr);
}

bool ReplayLaunch::load(const std::string& file, std::string& error) {
    auto loaded = std::make_unique<RunRecord>();
    if (!replaystart::loadFile(file, *loaded, error)) return false;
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
