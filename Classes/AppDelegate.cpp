/*
 * Starts the game, passes background and foreground changes to the director, and sees that a race
 * under way is credited. Launch goes through services, window, leftover credit, scene set-up and
 * first scene in that order, and gives up with false if there is no window or no scene. The
 * setters fill file-level state that launch reads, so they have an effect only when called before
 * it. Termination and the credit call share one search for a running race and do nothing when it
 * finds none.
 */
#include "AppDelegate.h"

#include "HelloWorld.h"
#include "KeptRunNote.h"
#include "RunKeeper.h"
#include "SceneFlow.h"
#include "SceneList.h"

#include "services/RewardedVideo.h"
#include "services/SocialNetwork.h"

using namespace engine;

namespace {
// The factory lives inside the function, so it is constructed on first use and can be set even
// from another file's static initialiser.
std::function<Scene*()>& firstSceneFactory() {
    static std::function<Scene*()> factory;
    return factory;
}
Size g_fallbackWindowSize(1000, 600);
bool g_fallbackFullscreen = false;
}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::setFirstSceneFactory(std::function<Scene*()> factory) { firstSceneFactory() = std::move(factory); }
bool AppDelegate::hasFirstSceneFactory() { return bool(firstSceneFactory()); }
void AppDelegate::setFallbackWindowSize(const Size& size) {
    // A size with a zero or negative side is ignored and the previous one stays.
    if (size.width > 0 && size.height > 0) g_fallbackWindowSize = size;
}
void AppDelegate::setFallbackFullscreen(bool fullscreen) { g_fallbackFullscreen = fullscreen; }

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    services::SocialNetwork::init();
    services::RewardedVideo::init();

    Director* director = Director::getInstance();
    GLView* glview = director->getOpenGLView();
    // A view the host has already given the director is kept; the fallback size and fullscreen
    // flag then play no part.
    if (!glview) {
        glview = GLView::createWithRect("MultiRes",
                                        Rect(0, 0, g_fallbackWindowSize.width, g_fallbackWindowSize.height), 1.0f,
                                        g_fallbackFullscreen);
        if (!glview) {
            log("the game window cannot be opened");
            return false;
        }
        director->setOpenGLView(glview);
    }
    glview->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    // Must come before the note is taken below, since this call is what keeps it.
    creditLeftRun();
    auto& factory = firstSceneFactory();
    installScenes();
    // A factory that returns null does not fall back to the vehicle selection; the launch fails
    // instead.
    Scene* scene = factory ? factory() : sceneflow::make(SceneId::VehicleSelection);
    if (!scene) {
        log("there is no first scene to show");
        return false;
    }
    director->runWithScene(scene);
    KeptRunNote::addTo(scene, RunKeeper::takeKeptNote());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

namespace {
// The race of the running scene when it is under way: neither over (already credited) nor
// being left through the pause panel (whose RESTART and EXIT credit it and ask for the next
// scene); null otherwise.
HelloWorld* raceInProgress() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // A pending next scene means the race is already being left and credited, so returning it here
    // could credit the run twice.
    if (!scene || director->getNextScene()) return nullptr;
    // Only direct children of the scene are searched, so a race nested deeper would not be found.
    for (Node* child : scene->getChildren()) {
        auto* race = dynamic_cast<HelloWorld*>(child);
        if (race && !race->isGameOver()) return race;
    }
    return nullptr;
}
}  // namespace

void AppDelegate::applicationWillTerminate() {
    // The run would otherwise be lost: it is credited as the pause panel's EXIT does.
    if (HelloWorld* race = raceInProgress()) race->saveGame();
}

void AppDelegate::creditLeftRun() { RunKeeper::creditLeftRun(); }

void AppDelegate::creditRaceInProgress() {
    if (HelloWorld* race = raceInProgress()) race->creditRunSoFar();
}
