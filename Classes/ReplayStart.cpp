/*
 * Prepares the game to drive a recorded run instead of a live one. loadFile reads and decodes the
 * file, then hands the result to check, which accepts only a matching physics fingerprint. start
 * does not repeat that check, so a run should have passed it before. It switches the settings
 * store to another directory, writes the run's selection there and registers the race as first
 * scene; endsAsRecorded compares the two results afterwards.
 */
#include "ReplayStart.h"

#include <cstdio>

#include "AppDelegate.h"
#include "HelloWorld.h"
#include "engine/base/SideFile.h"
#include "SceneFlow.h"
#include "StoreKeys.h"
#include "engine/store/SettingsStore.h"

namespace replaystart {

bool check(const RunRecord& run, const std::string& shownName, std::string& error) {
    // The fingerprint is computed for the run's own vehicle and upgrade levels, so it depends on
    // the set-up as well as the build.
    const uint32_t here = RunRecord::physicsFingerprint(run.setup.vehicleId, run.setup.levels);
    if (run.setup.physics == here) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  " was recorded by a build with other physics (%08x, this build %08x); it would not drive the "
                  "same, so it is not played",
                  run.setup.physics, here);
    error = shownName + text;
    return false;
}

bool loadFile(const std::string& path, RunRecord& out, std::string& error) {
    const std::string shown = engine::printableBytes(path, 200);
    std::string bytes, why;
    if (engine::readSideFile(path, RunRecord::kMaxFileBytes, bytes, why) != engine::SideFileRead::READ) {
        error = "cannot read the recorded run " + shown + " (" + (why.empty() ? "no such file" : why) + ")";
        return false;
    }
    if (!RunRecord::decode(bytes, out, why)) {
        error = shown + " is not a recorded run: " + why;
        return false;
    }
    // By now out holds the decoded run even if the check refuses it, so callers must go by the
    // return value.
    return check(out, shown, error);
}

void start(const RunRecord& run, const std::string& dataDir) {
    // The old instance goes before the directory changes, so the getInstance below opens the store
    // on dataDir.
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDataDirectory(dataDir);
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    {
        engine::SettingsStore::Batch selection(store);
        store->setIntegerForKey(storekeys::selectedCar(), run.setup.vehicleId);
        store->setIntegerForKey(storekeys::selectedTerrain(), run.setup.terrainId);
        // levels[i] belongs to kUpgrades[i]; reordering either one alone would give the vehicle
        // the wrong upgrades.
        for (int i = 0; i < 4; ++i)
            store->setIntegerForKey(storekeys::upgradeLevel(run.setup.vehicleId, storekeys::kUpgrades[i]).c_str(),
                                    run.setup.levels[i]);
        store->flush();
    }
    HelloWorld::setReplay(&run);
    AppDelegate::setFirstSceneFactory([] { return sceneflow::make(SceneId::Race); });
}

bool endsAsRecorded(const RunRecord::Result& a, const RunRecord::Result& b) {
    // Exact equality without tolerance: the smallest drift in the chassis position counts as a
    // different ending.
    return a.frames == b.frames && a.distance == b.distance && a.coins == b.coins && a.cans == b.cans &&
           a.chassisX == b.chassisX && a.chassisY == b.chassisY;
}

}  // namespace replaystart
