/*
 * Walks the game through a fixed series of screens on an offscreen view and saves a picture of
 * each. Control goes frame by frame: a scene is handed to the Director, a few frames run, then a
 * name is left in pendingShot and the after-draw hook saves the drawn frame under that name and
 * clears it. Names without a picture gather in failures, which decides the exit code. The settings
 * store points at a scratch folder from set-up until tear-down puts the previous directory back.
 */
#include "Tour.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Car.h"
#include "CarSpecification.h"
#include "Coins.h"
#include "Control.h"
#include "GameMenu.h"
#include "GameOver.h"
#include "HelloWorld.h"
#include "StoreKeys.h"
#include "Hud.h"
#include "MenuGame.h"
#include "Selected.h"
#include "StageMenu.h"
#include "ScratchFolder.h"
#include "TerrainMenu.h"
#include "engine/base/SideFile.h"
#include "engine/engine.h"
#include "engine/platform/headless/GLViewHeadless.h"
#include "services/RewardedVideo.h"
#include "services/SocialNetwork.h"

using namespace engine;

namespace {

class Tour {
public:
    explicit Tour(const std::string& dir) : outDir(dir) {}

    int run() {
        if (!engine::makeFolders(outDir, 0755)) {
            log("tour: cannot create the folder %s", outDir.c_str());
            return 1;
        }
        if (!setUp()) return 1;

        // The first screen on a fresh installation: the free jeep.
        show(GameMenu::createScene());
        shot("vehicle-selection-unlocked");

        // One arrow on: a locked vehicle with its padlock and cost line, then its dialog.
        if (auto* garage = layer<GameMenu>()) {
            garage->nextCar(nullptr);
            frames(70);
            shot("vehicle-selection-locked");
            // The store already points at the scratch folder, so this balance never reaches the
            // player's own settings.
            SettingsStore::getInstance()->setIntegerForKey(storekeys::balance(), 150000);
            garage->next(nullptr);
            frames(2);
            shot("unlock-dialog");
        }

        show(TerrainMenu::createScene());
        shot("terrain-selection");
        show(CarSpecification::createScene());
        shot("upgrade-scene");
        show(Coins::createScene());
        shot("coin-shop");
        show(MenuGame::createScene());
        shot("secondary-menu");

        // A race with the accelerator held for a few seconds.
        Selected().setSelectedCarId(1);
        show(HelloWorld::createScene());
        if (auto* race = layer<HelloWorld>()) {
            if (Control* pedals = race->getControl()) pedals->accelerate(true);
            frames(180);
            shot("race");
            race->getHud()->pauseGame(nullptr);
            frames(2);
            shot("pause-panel");
            // The pause has to end first, or the frames below would pass with the race standing
            // still.
            race->getHud()->getStageMenu()->resumeGame(nullptr);
            // A few seconds more, then the tank runs dry.
            frames(120);
            if (Car* car = race->getCar()) car->setFuelLiters(0.5f);
            // Waits at most 600 frames, ten seconds of game time at 1/60 s each, for the last half
            // litre to go. A race still running after that is listed as a failure instead of
            // holding up the tour.
            for (int i = 0; i < 600 && !race->isGameOver(); ++i) frames(1);
            frames(2);
            if (race->isGameOver()) shot("game-over");
            else failures.push_back("game-over (the run did not end)");
        }

        tearDown();
        for (const std::string& failure : failures) log("tour: no picture for %s", failure.c_str());
        return failures.empty() ? 0 : 1;
    }

private:
    bool setUp() {
        Director::reset();
        Director* director = Director::getInstance();
        GLViewHeadless* view = GLViewHeadless::create(Size(480, 320), true);
        if (!view || !view->isOpenGLReady()) {
            log("tour: no offscreen GL context, nothing can be drawn");
            return false;
        }
        director->setOpenGLView(view);
        view->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
        director->setAnimationInterval(1.0 / 60);
        // Each frame advances the game by the same step however long it took to draw, so the 180
        // frames of the race are three seconds on a slow machine too.
        director->setFixedDeltaTime(true);
        director->setFrameCap(false);
        FileUtils* files = FileUtils::getInstance();
#ifdef VELMORA_BUILD_RESOURCES
        if (files->getSearchPaths().empty()) files->addSearchPath(VELMORA_BUILD_RESOURCES);
#endif
        (void)files;

        // A store of our own, so the walk starts from a fresh installation and leaves the
        // player's progress alone.
        previousDataDir = SettingsStore::getDataDirectory();
        // The old instance goes before the directory changes, so the next getInstance() opens its
        // store in the scratch folder.
        SettingsStore::destroyInstance();
        // Removed at the end, and by its watcher if the tour is killed before that.
        tourData = std::make_unique<ScratchFolder>("velmora-tour-");
        if (tourData->path().empty()) {
            log("tour: cannot make a temporary settings folder in %s", engine::temporaryFolder().c_str());
            return false;
        }
        SettingsStore::setDataDirectory(tourData->path());

        services::SocialNetwork::init();
        services::RewardedVideo::init();
        // The hook captures this object, so tearDown() has to take it off before the Tour goes. It
        // runs after every drawn frame and does nothing unless shot() has left a name.
        director->setAfterDrawHook([this](uint64_t) {
            if (pendingShot.empty()) return;
            std::string path = (std::filesystem::path(outDir) / (pendingShot + ".png")).string();
            if (Director::getInstance()->getOpenGLView()->saveFramePNG(path)) log("tour: %s", path.c_str());
            else failures.push_back(pendingShot);
            pendingShot.clear();
        });
        return true;
    }

    // The order matters: the hook and the scenes go first, then the store, and the scratch folder
    // is deleted only after the store that used it.
    void tearDown() {
        Director* director = Director::getInstance();
        director->setAfterDrawHook(nullptr);
        Director::reset();
        SettingsStore::destroyInstance();
        SettingsStore::setDataDirectory(previousDataDir);
        tourData.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    void show(Scene* scene) {
        Director* director = Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        frames(3);
    }

    // A name still pending after the frame means the hook did not run, and the failure is recorded
    // here. When the hook ran but could not save, it has recorded the failure and cleared the name
    // itself, so no picture is listed twice.
    void shot(const std::string& name) {
        pendingShot = name;
        Director::getInstance()->setNeedsRedraw();  // the picture is taken from a drawn frame
        frames(1);
        if (!pendingShot.empty()) {
            failures.push_back(name);
            pendingShot.clear();
        }
    }

    // Finds the first direct child of the running scene that is a T; deeper nodes are not
    // searched. Null without a scene or a match.
    template <class T>
    T* layer() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren())
            if (T* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    std::string outDir;
    std::string previousDataDir;
    std::unique_ptr<ScratchFolder> tourData;
    std::string pendingShot;
    std::vector<std::string> failures;
};

}  // namespace

int runTour(const std::string& dir) { return Tour(dir).run(); }
