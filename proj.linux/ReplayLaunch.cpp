#include "ReplayLaunch.h"

#include <cstdio>

#include "AppDelegate.h"
#include "HelloWorld.h"
#include "RunRecord.h"
#include "SceneFlow.h"
#include "ScratchFolder.h"
#include "StoreKeys.h"
#include "engine/base/SideFile.h"
#include "engine/store/SettingsStore.h"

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
    const uint32_t here = RunRecord::physicsFingerprint(loaded->setup.vehicleId, loaded->setup.levels);
    if (loaded->setup.physics != here) {
        char text[160];
        std::snprintf(text, sizeof text, " was recorded by a build with other physics (%08x, this build %08x); it "
                      "would not drive the same, so it is not played", loaded->setup.physics, here);
        error = shown + text;
        return false;
    }
    run = std::move(loaded);
    return true;
}

bool ReplayLaunch::start(std::string& error) {
    engine::SettingsStore::destroyInstance();
    data = std::make_unique<ScratchFolder>("velmora-replay-");
    if (data->path().empty()) {
        error = "cannot make a temporary settings folder in " + engine::temporaryFolder();
        return false;
    }
    engine::SettingsStore::setDataDirectory(data->path());
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    {
        engine::SettingsStore::Batch selection(store);
        store->setIntegerForKey(storekeys::selectedCar(), run->setup.vehicleId);
        store->setIntegerForKey(storekeys::selectedTerrain(), run->setup.terrainId);
        for (int i = 0; i < 4; ++i)
            store->setIntegerForKey(storekeys::upgradeLevel(run->setup.vehicleId, storekeys::kUpgrades[i]).c_str(),
                                    run->setup.levels[i]);
        store->flush();
    }
    HelloWorld::setReplay(run.get());
    AppDelegate::setFirstSceneFactory([] { return sceneflow::make(SceneId::Race); });
    return true;
}
