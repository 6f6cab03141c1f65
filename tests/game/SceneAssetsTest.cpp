// The browser build makes a scene once the images it draws are in: the lists must hold every
// image a scene loads, and a scene change waits for them and goes on when they arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "AssetList.h"
#include "SceneAssets.h"
#include "SceneFlow.h"
#include "SceneList.h"
#include "StoreKeys.h"
#include "engine/render/TextureCache.h"
#include "support/Headless.h"

namespace {

void storeInt(const char* key, int value) {
    engine::SettingsStore::getInstance()->setIntegerForKey(key, value);
    engine::SettingsStore::getInstance()->flush();
}

// The texture cache gives paths and the asset lists hold bare names, so the comparison uses the
// part after the last slash; a name without a slash stays as it is.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files the given scene's first frames loaded.
std::set<std::string> loadedBy(SceneId id) {
    engine::Director* director = engine::Director::getInstance();
    // Empties the cache first, or images left by an earlier scene would count as this one's.
    director->getTextureCache()->removeAllTextures();
    engine::Scene* scene = sceneflow::make(id);
    // An empty set makes the caller's check for loaded files fail, so a scene that cannot be made
    // does not pass unnoticed.
    if (!scene) return {};
    director->runWithScene(scene);
    // Runs a few frames because images loaded after construction must count too.
    testsupport::runFrames(3);
    std::set<std::string> files;
    director->getTextureCache()->forEachTexture([&files](const std::string& path, const engine::Texture2D*) {
        files.insert(baseName(path));
    });
    return files;
}

class SceneAssetsTest : public ::testing::TestWithParam<std::tuple<SceneId, int, int>> {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        installScenes();
    }
    void TearDown() override {
        sceneflow::setAssetGate(nullptr);
        testsupport::stopHeadless();
    }
};

TEST_P(SceneAssetsTest, ListsEveryImageTheSceneLoads) {
    const auto [id, vehicle, terrain] = GetParam();
    // Comes before the list and the scene are made: both are asked for by scene id alone, so the
    // vehicle and terrain reach them through the store.
    storeInt(storekeys::selectedCar(), vehicle);
    storeInt(storekeys::selectedTerrain(), terrain);
    const std::vector<std::string> listed = sceneAssetFiles(id);
    const std::vector<std::string>& all = requiredAssetFiles();
    for (const std::string& f : listed)
        EXPECT_NE(std::find(all.begin(), all.end(), f), all.end()) << f << " is no game file";
    // The check goes one way: each loaded image has to be listed, while a listed image that these
    // frames did not load is allowed.
    const std::set<std::string> loaded = loadedBy(id);
    EXPECT_FALSE(loaded.empty());
    for (const std::string& f : loaded)
        EXPECT_NE(std::find(listed.begin(), listed.end(), f), listed.end())
            << "scene " << int(id) << " loads " << f << " but does not list it";
}

// The race runs on each of the four terrains, each time with another vehicle, so that images
// chosen by either are covered.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneAssetsTest,
                         ::testing::Values(std::make_tuple(SceneId::VehicleSelection, 1, 1),
                                           std::make_tuple(SceneId::VehicleSelection, 37, 2),
                                           std::make_tuple(SceneId::TerrainSelection, 1, 3),
                                           std::make_tuple(SceneId::Garage, 5, 1),
                                           std::make_tuple(SceneId::CoinShop, 1, 1),
                                           std::make_tuple(SceneId::SecondaryMenu, 1, 1),
                                           std::make_tuple(SceneId::Race, 1, 1),
                                           std::make_tuple(SceneId::Race, 23, 2),
                                           std::make_tuple(SceneId::Race, 51, 3),
                                           std::make_tuple(SceneId::Race, 12, 4)));

// A gate for the tests: the files in `present` are in place, and each question is counted.
std::set<std::string> present;
int asked = 0;
// True only when the whole list is in place: one missing file holds back everything, and an empty
// list is ready at once.
bool testGate(const std::vector<std::string>& files) {
    ++asked;
    for (const std::string& f : files)
        if (!present.count(f)) return false;
    return true;
}

class FileWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        installScenes();
        present.clear();
        asked = 0;
        sceneflow::setAssetGate(testGate);
        // Work waits on behalf of the running scene and is dropped with it, so each test begins
        // with one in place.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
    }
    void TearDown() override {
        sceneflow::filesArrived();  // nothing left for the next test
        sceneflow::setAssetGate(nullptr);
        testsupport::stopHeadless();
    }
};

TEST_F(FileWaitTest, RunsAtOnceWhenTheFilesAreInAndOnceTheyArriveOtherwise) {
    present = {"a.png"};
    int ran = 0;
    // The callback runs inside this call, before it returns. It holds ran by reference, so it must
    // not be run after the test body ends.
    sceneflow::whenFilesReady({"a.png"}, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);

    sceneflow::whenFilesReady({"a.png", "b.png"}, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sceneflow::pendingFileWaits(), 1);
    sceneflow::filesArrived();  // another file came: still waiting
    EXPECT_EQ(ran, 1);
    present.insert("b.png");
    // filesArrived takes no names: it makes the waiting lists be asked for again, so the file has
    // to be in present first.
    sceneflow::filesArrived();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(sceneflow::pendingFileWaits(), 0);
    sceneflow::filesArrived();
    EXPECT_EQ(ran, 2);  // ran once
}

TEST_F(FileWaitTest, WorkOfASceneThatIsGoneIsDropped) {
    int ran = 0;
    sceneflow::whenFilesReady({"c.png"}, [&ran] { ++ran; });
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement takes effect with the next frame; until then the old scene would still be
    // running and its work still wanted.
    testsupport::runFrames(1);
    present = {"c.png"};
    sceneflow::filesArrived();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(sceneflow::pendingFileWaits(), 0);
}

TEST_F(FileWaitTest, ATapOnNextWaitsForTheNextScenesFilesThenFades) {
    // The vehicle selection's own files are in; the terrain photo is not.
    storeInt(storekeys::selectedTerrain(), 2);
    for (const std::string& f : sceneAssetFiles(SceneId::VehicleSelection)) present.insert(f);
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(sceneflow::make(SceneId::VehicleSelection));
    testsupport::runFrames(2);
    engine::Scene* menu = director->getRunningScene();
    testsupport::tap(engine::Vec2(328, 58));  // NEXT
    EXPECT_EQ(sceneflow::pendingFileWaits(), 1);
    // Thirty frames give a fade time to show, had the tap started one too early.
    testsupport::runFrames(30);
    EXPECT_EQ(director->getRunningScene(), menu);
    EXPECT_FALSE(director->isInTransition());
    testsupport::tap(engine::Vec2(328, 58));  // a second tap queues nothing more
    EXPECT_EQ(sceneflow::pendingFileWaits(), 1);
    present.insert("terrain_2.png");
    sceneflow::filesArrived();
    // The scene is made inside filesArrived, while the transition is looked for only after another
    // frame.
    EXPECT_EQ(sceneflow::lastMade(), int(SceneId::TerrainSelection));
    testsupport::runFrames(1);
    EXPECT_TRUE(director->isInTransition());
}

}  // namespace
