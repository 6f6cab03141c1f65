// velmora-webref: plays one scripted session of the game natively, headless, and writes what
// the browser tests replay and compare against:
//   velmora-webref OUT_DIR [WIDTHxHEIGHT]
// OUT_DIR/session.txt  the session as the browser replays it, one step a line:
//                        frames N                      run N game frames
//                        touch PHASE ID X Y            one touch event (PHASE began|moved|ended,
//                                                      X Y in frame pixels, origin top left);
//                                                      several fingers held at once get several ids
//                        key down|up NAME              a key (the page's name for it, e.g.
//                                                      ArrowRight) pressed or let go
//                        shot NAME                     the frame just drawn is NAME
//                        mark NAME                     a point the tests can stop at
//                        value KEY N                   the store holds N under KEY at the end
// OUT_DIR/NAME.png     the native frame of every shot.
// The session: the first screen, NEXT twice to the upgrade scene, seven rewarded videos, a tyre
// upgrade bought, START, the accelerator held with one finger while a second one presses pause,
// RESUME, then the Right arrow key held until the car is done, CONTINUE back to the garage.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "AppDelegate.h"
#include "DesktopInput.h"
#include "Control.h"
#include "HelloWorld.h"
#include "Hud.h"
#include "engine/engine.h"
#include "engine/input/Event.h"
#include "engine/platform/headless/GLViewHeadless.h"
#include "engine/render/FrameCapture.h"

using namespace engine;

namespace {

std::ofstream g_session;
std::string g_outDir;
GLViewHeadless* g_view = nullptr;
std::string g_shotWanted;
int g_pendingFrames = 0;  // frames run since the last line, written as one "frames" line

std::ostream& line() {
    if (g_pendingFrames) g_session << "frames " << g_pendingFrames << "\n";
    g_pendingFrames = 0;
    return g_session;
}

void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    if (n > 0) g_pendingFrames += n;
}

void shot(const std::string& name) {
    // One more frame, drawn even when nothing changed, and its picture kept (the browser takes
    // its picture after the same frame).
    g_shotWanted = name;
    Director::getInstance()->setNeedsRedraw();
    frames(1);
    line() << "shot " << name << "\n";
}

void mark(const std::string& name) { line() << "mark " << name << "\n"; }

// A touch at a design point, given to the game exactly as the browser's will be: at a whole
// frame pixel, turned back into design points by the view.
void touch(const char* phase, int id, const Vec2& designPoint) {
    const Vec2 px = g_view->designToFrame(designPoint);
    const int x = int(std::lround(px.x)), y = int(std::lround(px.y));
    line() << "touch " << phase << " " << id << " " << x << " " << y << "\n";
    const int code = std::string(phase) == "began"   ? int(EventTouch::EventCode::BEGAN)
                     : std::string(phase) == "moved" ? int(EventTouch::EventCode::MOVED)
                                                     : int(EventTouch::EventCode::ENDED);
    g_view->touchesPhase(code, {{intptr_t(id), g_view->frameToDesign(Vec2(float(x), float(y)))}});
}

// A key as the desktop gets it (SDL's queue, which the headless view hands to the desktop keys).
void key(bool down, const char* pageName, SDL_Keycode sym) {
    line() << "key " << (down ? "down" : "up") << " " << pageName << "\n";
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

void tap(const Vec2& p) {
    touch("began", 1, p);
    frames(1);
    touch("ended", 1, p);
    frames(1);
}

Node* scene() { return Director::getInstance()->getRunningScene(); }

Vec2 worldCentre(Node* node) {
    const Rect box = node->getBoundingBox();
    const Vec2 centre(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Node* find(Node* root, const std::function<bool(Node*)>& match) {
    if (!root) return nullptr;
    if (root->isVisibleInTree() && match(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = find(child, match)) return found;
    return nullptr;
}

// Where a caption reads `text`, or where a sprite or button shows the image file `image`.
Vec2 textAt(const std::string& text) {
    Node* n = find(scene(), [&](Node* node) {
        auto* label = dynamic_cast<Label*>(node);
        return label && label->getString() == text;
    });
    if (!n) {
        std::fprintf(stderr, "velmora-webref: no \"%s\" on the screen\n", text.c_str());
        std::exit(1);
    }
    return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}
Vec2 imageAt(const std::string& image) {
    Node* n = find(scene(), [&](Node* node) {
        Sprite* sprite = dynamic_cast<Sprite*>(node);
        if (auto* item = dynamic_cast<MenuItemImage*>(node)) sprite = item->getNormalImage();
        return sprite && sprite->getTexture() && endsWith(sprite->getTexture()->getPath(), image);
    });
    if (!n) {
        std::fprintf(stderr, "velmora-webref: no %s on the screen\n", image.c_str());
        std::exit(1);
    }
    return worldCentre(n);
}

HelloWorld* race() {
    Scene* s = Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    for (Node* child : s->getChildren())
        if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
    return nullptr;
}

// Every integer the store holds, read from its file after the game has flushed.
void writeValues(const std::string& dataDir) {
    SettingsStore::destroyInstance();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            line() << "value " << reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) << " "
                      << sqlite3_column_int64(st, 1) << "\n";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void session() {
    frames(60);
    shot("first-screen");
    tap(textAt("NEXT"));
    frames(150);
    tap(textAt("NEXT"));
    frames(150);
    shot("upgrade-scene");
    // Seven rewarded videos (the stand-in's card counts down three seconds each).
    for (int i = 0; i < 7; ++i) {
        tap(imageAt("watch_button.png"));
        frames(190);
        tap(textAt("CLOSE"));
        frames(10);
    }
    tap(imageAt("tyreB.png"));
    frames(5);
    mark("bought");
    shot("upgrade-bought");

    tap(textAt("START"));
    frames(150);
    shot("race-start");
    mark("race");
    if (!race() || !race()->getControl() || !race()->getHud()) {
        std::fprintf(stderr, "velmora-webref: START did not bring the race\n");
        std::exit(1);
    }
    const Vec2 pedal = worldCentre(race()->getControl()->getAccelPedal());
    const Vec2 pause = imageAt("pause_button.png");
    touch("began", 1, pedal);
    frames(120);
    shot("race-driving");
    // A second finger presses pause while the first holds the accelerator.
    touch("began", 2, pause);
    frames(1);
    touch("ended", 2, pause);
    frames(30);
    shot("race-paused");
    touch("ended", 1, pedal);
    frames(1);
    tap(textAt("RESUME"));
    frames(10);
    key(true, "ArrowRight", SDLK_RIGHT);
    int driven = 0;
    while (race() && !race()->isGameOver() && driven < 4000) {
        frames(1);
        ++driven;
    }
    key(false, "ArrowRight", SDLK_RIGHT);
    frames(120);
    shot("game-over");
    tap(textAt("CONTINUE"));
    frames(150);
    mark("back-in-garage");
}

}  // namespace

int main(int argc, char** argv) {
    const char* const usage =
        "usage: velmora-webref OUT_DIR [WIDTHxHEIGHT]\n"
        "Plays the browser tests' route through the native game and writes its reference\n"
        "screens into OUT_DIR as PNG files (default size 960x640).\n";
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmora-webref %s\n", VELMORA_VERSION);
        return 0;
    }
    // An option it does not know is never taken for the output folder (./-name is a folder).
    if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc > 2 && argv[2][0] == '-')) {
        std::fputs(usage, stderr);
        return 2;
    }
    g_outDir = argv[1];
    int width = 960, height = 640;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    std::filesystem::create_directories(g_outDir);
    const std::string dataDir = g_outDir + "/data";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);

    FileUtils::getInstance()->setSearchPaths({VELMORA_BUILD_RESOURCES});
    SettingsStore::setDataDirectory(dataDir);
    Director* director = Director::getInstance();
    g_view = GLViewHeadless::create(Size(float(width), float(height)), true);
    if (!g_view || !g_view->isOpenGLReady()) {
        std::fprintf(stderr, "velmora-webref: no offscreen GL context\n");
        return 1;
    }
    director->setOpenGLView(g_view);
    director->setFixedDeltaTime(true);
    director->setFrameCap(false);
    // The desktop keys, as the desktop and the browser host have them.
    DesktopInput keys(DesktopInput::Config{dataDir, false, WindowSettings{}});
    director->setAfterDrawHook([&keys](uint64_t) {
        keys.afterDraw();
        if (g_shotWanted.empty()) return;
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (readFramePixels(w, h, rgba)) {
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            writePNG(g_outDir + "/" + g_shotWanted + ".png", w, h, rgba);
        }
        g_shotWanted.clear();
    });

    g_session.open(g_outDir + "/session.txt");
    line() << "size " << width << " " << height << "\n";
    int rc = 0;
    {
        AppDelegate app;
        app.initGLContextAttrs();
        if (!app.applicationDidFinishLaunching()) return 1;
        session();
        director->setAfterDrawHook(nullptr);
        Director::reset();
    }
    writeValues(dataDir);
    g_session.close();
    std::printf("velmora-webref: session and pictures in %s\n", g_outDir.c_str());
    return rc;
}
