/*
 * Publishes the newest application object through a global and brackets the director's loop with
 * the launch and terminate hooks.
 */
#include "engine/app/Application.h"

#include "engine/app/Director.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
    // A newer instance may have replaced this one; its pointer must survive.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run(unsigned long long maxFrames) {
    initGLContextAttrs();
    // A failed launch exits with 1, skipping applicationWillTerminate.
    if (!applicationDidFinishLaunching()) return 1;
    Director::getInstance()->runLoop(maxFrames);
    applicationWillTerminate();
    return 0;
}

}  // namespace engine
