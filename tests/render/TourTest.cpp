// `velmora --headless --tour DIR`: one picture per screen, drawn offscreen, without touching
// the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoreKeys.h"
#include "Tour.h"
#include "engine/engine.h"
#include "support/Headless.h"

namespace {

// Checks the tour from two sides: the pictures it writes and the settings it must not touch. Known
// values are stored and flushed, the tour runs, and its pictures are loaded through a newly
// started engine for their size and differences. The store is then reopened on the first data
// folder to see whether the values survived.
TEST(TourTest, WritesOnePictureOfEveryScreenAndLeavesTheProgressAlone) {
    std::string playerData = testsupport::startHeadless(true);
    ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
    auto* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey(storekeys::balance(), 4321);
    store->setIntegerForKey(storekeys::selectedCar(), 17);
    store->flush();

    std::string dir = testsupport::testOutputDir() + "/tour";
    // Pictures left by an earlier run would otherwise hide a screen that the tour failed to write.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(runTour(dir), 0);

    // The order matters, since each picture is compared only with its neighbour: ten screens make
    // nine comparisons.
    const char* const screens[] = {"vehicle-selection-unlocked", "vehicle-selection-locked", "unlock-dialog",
                                   "terrain-selection", "upgrade-scene", "coin-shop", "secondary-menu",
                                   "race", "pause-panel", "game-over"};
    testsupport::startHeadless(true);  // a texture cache of our own to read the pictures back
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    std::vector<const std::vector<uint8_t>*> pictures;
    for (const char* screen : screens) {
        std::string path = dir + "/" + screen + ".png";
        engine::Texture2D* picture = cache->addImage(path);
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_EQ(picture->getPixelsWide(), 480) << path;
        EXPECT_EQ(picture->getPixelsHigh(), 320) << path;
        // These point at pixels owned by the textures, so they are compared while this engine is
        // still running.
        pictures.push_back(&picture->getPixels());
    }
    // Every screen looks different from the one before it (the padlock, the dialog, the panels...).
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(*pictures[i], *pictures[i - 1]) << screens[i];

    // The second startHeadless moved the store to another fresh folder, so the instance is dropped
    // and the path set back before the next getInstance.
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDataDirectory(playerData);
    // The default of 0 differs from the stored 4321, so a lost value fails too.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey(storekeys::balance(), 0), 4321);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey(storekeys::selectedCar(), 0), 17);
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey(storekeys::carLocked(2).c_str(), true));
    testsupport::stopHeadless();
}

}  // namespace
