// velmora in the browser. The page has put the game files at /res and mounted the saved
// progress at /data (IndexedDB behind it, already read back) before this runs.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "Account.h"
#include "AppDelegate.h"
#include "ControlMapper.h"
#include "Controls.h"
#include "WebRuns.h"
#include "engine/engine.h"
#include "engine/platform/web/GLViewWeb.h"
#include "engine/platform/web/WebFrameLoop.h"

namespace {

const char* const kResources = "/res";
const char* const kDataDirectory = "/data/velmora";

AppDelegate* g_app = nullptr;
ControlMapper* g_keys = nullptr;

}  // namespace

extern "C" {
// For the page: hold the game (phone in portrait) or let it go on.
EMSCRIPTEN_KEEPALIVE void velmora_hold(int held) { engine::WebFrameLoop::setPageHold(held != 0); }
EMSCRIPTEN_KEEPALIVE void velmora_page_closing() { engine::WebFrameLoop::pageClosing(); }
// The page is hidden or frozen, and may never run again (a phone discards background tabs
// without a word): the race under way is credited now, and goes on if the page comes back.
EMSCRIPTEN_KEEPALIVE void velmora_keep_run() { AppDelegate::creditRaceInProgress(); }
EMSCRIPTEN_KEEPALIVE int velmora_running() { return engine::WebFrameLoop::isRunning() ? 1 : 0; }
// Nothing on the screen can change: the page asks for no animation frames until something can.
EMSCRIPTEN_KEEPALIVE int velmora_resting() { return engine::WebFrameLoop::isResting() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double velmora_last_frame_ms() { return engine::WebFrameLoop::lastFrameSeconds() * 1000.0; }
// For the tests and the benchmark.
EMSCRIPTEN_KEEPALIVE double velmora_game_frames() { return double(engine::WebFrameLoop::gameFrames()); }
EMSCRIPTEN_KEEPALIVE double velmora_callbacks() { return double(engine::WebFrameLoop::callbacks()); }
EMSCRIPTEN_KEEPALIVE double velmora_frame_ms() { return engine::WebFrameLoop::averageFrameMs(); }
EMSCRIPTEN_KEEPALIVE double velmora_work_ms() { return engine::WebFrameLoop::totalWorkMs(); }
EMSCRIPTEN_KEEPALIVE double velmora_display_frames() { return double(engine::WebFrameLoop::displayFrames()); }
// Tests take the clock over: in stepping mode each step is one game frame.
EMSCRIPTEN_KEEPALIVE void velmora_stepping(int on) { engine::WebFrameLoop::setStepping(on != 0); }
EMSCRIPTEN_KEEPALIVE void velmora_step(int frames) { engine::WebFrameLoop::step(frames); }
// A value of the settings store (-1 when it has none), as the game last wrote it.
EMSCRIPTEN_KEEPALIVE int velmora_store_int(const char* key) {
    return engine::SettingsStore::getInstance()->getIntegerForKey(key, -1);
}
// Whether the store counts as saving (the game shows "PROGRESS IS NOT BEING SAVED" when not).
EMSCRIPTEN_KEEPALIVE int velmora_store_persisting() {
    return engine::SettingsStore::getInstance()->isPersisting() ? 1 : 0;
}
// Coins earned as a race's pickups earn them: added to the balance and committed.
EMSCRIPTEN_KEEPALIVE void velmora_add_coins(int coins) { Account().addCoins(coins); }
// For the page: whether its copy of the store's file in IndexedDB last failed to be written.
EMSCRIPTEN_KEEPALIVE void velmora_store_copy_failing(int failing) {
    engine::SettingsStore::getInstance()->setCopyFailing(failing != 0);
}
}

int main() {
    engine::FileUtils::getInstance()->setSearchPaths({kResources});
    ::mkdir("/data", 0755);
    ::mkdir(kDataDirectory, 0755);
    engine::SettingsStore::setDataDirectory(kDataDirectory);
    // Each commit is copied to IndexedDB at once (by the page; it takes milliseconds), so a
    // tab closed or killed just after a purchase keeps it.
    engine::SettingsStore::setCommitListener([] { EM_ASM(if (Module.persistData) Module.persistData();); });

    engine::GLViewWeb* view = engine::GLViewWeb::create("#canvas");
    if (!view) {
        EM_ASM(if (Module.fail) Module.fail("no-webgl"););
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);

    // Arrows, A/D, P and Escape and the page's game controllers act as on the desktop: on the
    // game's controls.
    g_keys = new ControlMapper(Controls::shared());

    // A run's link (#replay=...) plays that run instead of starting at the menus.
    webruns::startFromPage();
    g_app = new AppDelegate();
    if (!engine::WebFrameLoop::start(*g_app)) {
        EM_ASM(if (Module.fail) Module.fail("launch"););
        return 1;
    }
    // The runtime stays up after main returns: the page's animation frames drive the game.
    emscripten_exit_with_live_runtime();
    return 0;
}
