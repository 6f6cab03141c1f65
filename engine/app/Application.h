#pragma once
// The application object the host creates once: hooks for launch, background and foreground.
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

    // Calls initGLContextAttrs and applicationDidFinishLaunching, then runs the director's
    // loop (at most maxFrames frames when non-zero). Returns the process exit code.
    int run(unsigned long long maxFrames = 0);
};

}  // namespace engine
