#pragma once
// The game's application object: GL context attributes, the start-up sequence (services,
// window, design resolution, frame rate, first scene), the background/foreground hooks and
// the end of the application.
#include <functional>
#include "engine/engine.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Quitting in the middle of a race credits the run as the pause panel's EXIT does.
    void applicationWillTerminate() override;

    // Credits the race under way, if any, without ending it: what the race has earned so far
    // is in the balance, and the race goes on (the browser calls it when the page is hidden,
    // since a hidden page may never run again).
    static void creditRaceInProgress();
    // At launch: credits a run an earlier session left pending and keeps the note for the
    // first menu.
    static void creditLeftRun();

    // The scene shown first. The host may set it (a tour, a test);
    // without one the vehicle selection comes first.
    static void setFirstSceneFactory(std::function<engine::Scene*()> factory);
    static bool hasFirstSceneFactory();
    // The fallback window's size when the director has no view yet (1000 x 600 by default).
    static void setFallbackWindowSize(const engine::Size& size);
    static void setFallbackFullscreen(bool fullscreen);
};
