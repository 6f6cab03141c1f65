#pragma once
// The application object the host creates once: hooks for launch, background, foreground and
// the end of the application.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The application is about to end (the window was closed, the frame limit was reached, the
    // page is going away): the last moment to keep what the player would lose. Called once by
    // run() after the loop; a host that owns the loop calls it itself.
    virtual void applicationWillTerminate() {}

    // Calls initGLContextAttrs and applicationDidFinishLaunching, then runs the director's
    // loop (at most maxFrames frames when non-zero), then applicationWillTerminate. Returns the
    // process exit code.
    int run(unsigned long long maxFrames = 0);
};

}  // namespace engine
