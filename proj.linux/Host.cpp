#include "Host.h"
#include "ReplayLaunch.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "AppDelegate.h"
#include "AssetList.h"
#include "DesktopInput.h"
#include "ResourceManifest.h"
#include "Tour.h"
#include "engine/base/SideFile.h"
#include "engine/app/Engine.h"
#include "engine/engine.h"
#include "engine/platform/headless/GLViewHeadless.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "engine/fonts/FontCache.h"
#include "engine/render/FrameCapture.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace host {

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Accepts plain decimal digits above zero and writes `out` only on success. The digit test comes
// first because strtoull alone would take leading spaces and a sign, turning "-1" into a huge
// number; errno then catches values too large for the type. Zero is refused, as 0 frames already
// means running until the window closes.
bool parseCount(const std::string& text, unsigned long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v == 0) return false;
    out = v;
    return true;
}

// Splits at the first x: "1000x600" gives "1000" and "600". A second x, as in "1000x600x2", stays
// in the height part and fails parseCount, as does an empty side. Each side may be at most 16384,
// and `out` is left alone on failure.
bool parseWindowSize(const std::string& text, engine::Size& out) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseCount(text.substr(0, x), w) || !parseCount(text.substr(x + 1), h)) return false;
    if (w > 16384 || h > 16384) return false;
    out = engine::Size(float(w), float(h));
    return true;
}

// Text from outside the program (a file, the command line, the environment) as it may be
// printed: a name holding terminal escapes must not reach the terminal raw.
std::string shown(const std::string& text) { return engine::printableBytes(text, 1024); }

void endLikeAClosedWindow(int) { engine::Director::endFromSignal(); }

// A manifest lists a few hundred files in a line each.
const size_t kMaxManifestBytes = 1024 * 1024;

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether a window can be shown: an X or Wayland display, or a video driver the user chose
// (SDL_VIDEODRIVER, e.g. kmsdrm on a console).
bool hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER"); }

// The length test has to come first, because the unsigned subtraction would wrap for a string
// shorter than the suffix. Case matters: ".TTF" does not match ".ttf".
bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

}  // namespace

std::string usageText() {
    return "usage: velmora [options]\n"
           "  --help              show this text\n"
           "  --version           print the version\n"
           "  --data-dir DIR      keep the settings and progress in DIR\n"
           "  --resources DIR     load the game files from DIR\n"
           "  --headless          run without a window\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot FILE   save the last frame as a PNG\n"
           "  --window WxH        window size (default 1000x600)\n"
           "  --fullscreen        start in full screen\n"
           "  --tour DIR          visit every scene and save a screenshot of each in DIR\n"
           "  --replay FILE       play a recorded run (the game keeps them in replays/ in the data folder)\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // "--data-dir --help" is a forgotten value, never a folder named "--help" (a path
            // that does start with "-" can be given as ./-name).
            if (args[i + 1][0] == '-') {
                error = "option " + a + " needs a value, not the option \"" + args[i + 1] + "\"";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--resources") { if (!value(o.resources)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--tour") { if (!value(o.tourDir)) return false; }
        else if (a == "--replay") { if (!value(o.replayFile)) return false; }
        else if (a == "--frames") {
            if (!value(v)) return false;
            if (!parseCount(v, o.frames)) {
                error = "--frames needs a whole number above 0, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, o.window)) {
                error = "--window needs a size such as 1000x600, not \"" + shown(v) + "\"";
                return false;
            }
            if (o.window.width < engine::GLViewSDL::kMinWidth || o.window.height < engine::GLViewSDL::kMinHeight) {
                error = "--window " + v + " is smaller than the smallest window, " +
                        std::to_string(engine::GLViewSDL::kMinWidth) + "x" +
                        std::to_string(engine::GLViewSDL::kMinHeight);
                return false;
            }
            o.windowGiven = true;
        } else {
            error = "unknown option \"" + shown(a) + "\"";
            return false;
        }
    }
    return true;
}

std::string executableDirectory() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return {};
    std::string path(buffer, size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string findResourceDirectory(const std::string& explicitDir) {
    if (!explicitDir.empty()) return isDirectory(explicitDir) ? explicitDir : std::string();
    std::vector<std::string> candidates;
    std::string exeDir = executableDirectory();
    if (!exeDir.empty()) {
        candidates.push_back(exeDir + "/../Resources");
        candidates.push_back(exeDir + "/../share/games/velmora");
    }
#ifdef VELMORA_BUILD_RESOURCES
    candidates.push_back(VELMORA_BUILD_RESOURCES);
#endif
    for (const auto& dir : candidates)
        if (isDirectory(dir)) return dir;
    return {};
}

// Gathers every problem instead of stopping at the first, in three passes: the files loaded by
// name, the rest of the manifest, then the system fonts.
std::vector<std::string> checkGameFiles() {
    std::vector<std::string> problems;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The manifest says what each file must be; its entries are relative to its own folder.
    std::map<std::string, manifest::Entry> expected;
    std::string manifestFolder;
    const std::string manifestPath = files->fullPathForFilename(manifest::kFileName);
    if (manifestPath.empty()) {
        problems.push_back(std::string(manifest::kFileName) + " (missing)");
    } else {
        // Keeps the trailing slash, so a name can be appended directly. A path without a slash
        // gives an empty folder, since npos + 1 is 0.
        manifestFolder = manifestPath.substr(0, manifestPath.rfind('/') + 1);
        std::string text, why;
        std::vector<manifest::Entry> entries;
        // parse runs only if the read succeeded, so `why` comes from whichever step failed.
        if (engine::readSideFile(manifestPath, kMaxManifestBytes, text, why) != engine::SideFileRead::READ ||
            !manifest::parse(text, entries, why))
            problems.push_back(std::string(manifest::kFileName) + " (unreadable: " + why + ")");
        // When parse stops at a bad line, the entries before it are still here and still used for
        // comparing. For a name listed twice the later entry wins.
        for (const manifest::Entry& e : entries) expected[e.name] = e;
    }
    // Must be taken before the loops below add problems of their own: at this point an empty list
    // means the manifest was found, read and parsed to its end.
    const bool haveManifest = problems.empty();
    std::set<std::string> checked;
    for (const std::string& name : requiredAssetFiles()) {
        checked.insert(name);
        std::string fullPath = files->fullPathForFilename(name);
        if (fullPath.empty()) {
            problems.push_back(name + " (missing)");
            continue;
        }
        // A file that matches its size and checksum is the one assetgen wrote: it opens, and
        // comparing is much cheaper than opening. Without a manifest each file is opened.
        auto entry = expected.find(name);
        if (entry != expected.end()) {
            const std::string damage = manifest::compare(entry->second, fullPath);
            if (!damage.empty()) problems.push_back(name + " (" + damage + ")");
            continue;
        }
        // With a complete manifest, a required file it does not list is a problem in itself. With
        // a missing or broken one, the file falls through and is opened instead.
        if (haveManifest) {
            problems.push_back(name + " (not in " + std::string(manifest::kFileName) + ")");
            continue;
        }
        std::string error;
        bool ok = endsWith(name, ".ttf") || endsWith(name, ".otf")
                      ? engine::FontCache::probeFontFile(fullPath, &error)
                      : engine::Texture2D::probeImageFile(fullPath, &error);
        if (!ok) problems.push_back(name + " (unreadable" + (error.empty() ? "" : ": " + error) + ")");
    }
    // Files the manifest lists beyond the ones loaded by name.
    for (const auto& [name, entry] : expected) {
        // Files from the first loop are skipped so that one damaged file is not reported twice.
        if (checked.count(name)) continue;
        const std::string damage = manifest::compare(entry, manifestFolder + name);
        if (!damage.empty()) problems.push_back(name + " (" + damage + ")");
    }
    // The menus' system font, or the game's own font that stands in for it.
    for (const std::string& family : requiredSystemFonts()) {
        // Finding a file for the family is not enough; it also has to open as a font.
        const std::string file = engine::FontCache::getInstance()->resolveSystemFont(family);
        if (file.empty() || !engine::FontCache::probeFontFile(file))
            problems.push_back("the font \"" + family + "\" (no usable system font, and no fonts/arial.ttf in its place)");
    }
    return problems;
}

void shutdown() { engine::shutdownEngine(); }

void installEndingSignals() {
    // A closed terminal (SIGHUP), Ctrl+\ (SIGQUIT), Ctrl+C and a polite kill end the game the
    // way closing its window does: the loop ends, the race under way is credited. A second
    // one ends it at once, should the ending hang.
    struct sigaction ending {};
    ending.sa_handler = endLikeAClosedWindow;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESETHAND;
    for (int signal : {SIGHUP, SIGQUIT, SIGINT, SIGTERM}) sigaction(signal, &ending, nullptr);
    // Output to a reader that has gone (velmora | head -1) only fails that write.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int runHost(const std::vector<std::string>& args) {
    installEndingSignals();
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "velmora: %s (see velmora --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }

    // Without a display SDL falls back to an invisible offscreen window, and the game would run
    // unseen until it is killed.
    if (!options.headless && options.tourDir.empty() && !hasDisplay()) {
        std::fprintf(stderr,
                     "velmora: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start it in a desktop session, or use --headless\n");
        return 2;
    }

    std::string resources = findResourceDirectory(options.resources);
    if (resources.empty()) {
        if (!options.resources.empty())
            std::fprintf(stderr, "velmora: the resource folder \"%s\" does not exist\n", shown(options.resources).c_str());
        else
            std::fprintf(stderr, "velmora: cannot find the game files (build the project, or give --resources DIR)\n");
        return options.resources.empty() ? 1 : 2;
    }
    engine::FileUtils::getInstance()->setSearchPaths({resources});
    if (!options.dataDir.empty()) engine::SettingsStore::setDataDirectory(options.dataDir);
    // A window opens as it was left (window.conf); --window and --fullscreen override that.
    const bool windowed = !options.headless;
    WindowSettings window;
    if (windowed) {
        window = DesktopInput::chooseWindow(WindowSettings::load(engine::SettingsStore::getDataDirectory()),
                                            options.windowGiven, options.window, options.fullscreen);
        options.window = engine::Size(float(window.width), float(window.height));
        options.fullscreen = window.fullscreen;
    }

    std::vector<std::string> problems = checkGameFiles();
    if (!problems.empty()) {
        std::string list;
        for (const auto& p : problems) list += (list.empty() ? "" : ", ") + shown(p);
        std::fprintf(stderr, "velmora: cannot start, game files missing or unreadable in %s: %s\n",
                     shown(resources).c_str(), list.c_str());
        shutdown();
        return 1;
    }

    if (!options.tourDir.empty()) {
        const int tourResult = runTour(options.tourDir);
        shutdown();
        return tourResult;
    }

    // A recorded run plays on a store of its own; window.conf stays the player's.
    const std::string playerData = engine::SettingsStore::getDataDirectory();
    ReplayLaunch replay;
    if (!options.replayFile.empty()) {
        std::string why;
        if (!replay.load(options.replayFile, why) || !replay.start(why)) {
            std::fprintf(stderr, "velmora: %s\n", why.c_str());
            shutdown();
            return 1;
        }
    }

    // The desktop's windows are SDL windows.
    engine::GLViewSDL::installAsFactory();
    AppDelegate::setFallbackWindowSize(options.window);
    AppDelegate::setFallbackFullscreen(options.fullscreen);

    engine::Director* director = engine::Director::getInstance();
    if (options.headless) {
        // Created before the application runs, so the start-up sequence finds a view and opens no window.
        engine::GLViewHeadless* view = engine::GLViewHeadless::create(options.window, !options.screenshot.empty());
        if (!view) {
            std::fprintf(stderr, "velmora: the headless view cannot be made\n");
            shutdown();
            return 1;
        }
        if (!options.screenshot.empty() && !view->isOpenGLReady()) {
            std::fprintf(stderr, "velmora: no offscreen GL context for --screenshot\n");
            engine::AutoreleasePool::getInstance().clear();
            shutdown();
            return 1;
        }
        director->setOpenGLView(view);
        director->setFixedDeltaTime(true);
        director->setFrameCap(false);
    }

    // Keyboard, game controllers, F11/F12 and the window's memory, for a real window.
    std::optional<DesktopInput> desktop;
    if (windowed) desktop.emplace(DesktopInput::Config{playerData, true, window});

    // The last drawn frame is kept, then written once the loop has ended (also when the
    // window is closed by hand).
    int shotWidth = 0, shotHeight = 0;
    std::vector<uint8_t> shot;
    if (!options.screenshot.empty() || desktop) {
        director->setAfterDrawHook([&](uint64_t) {
            if (desktop) desktop->afterDraw();
            if (options.screenshot.empty()) return;
            int w = 0, h = 0;
            if (engine::readFramePixels(w, h, shot)) {
                shotWidth = w;
                shotHeight = h;
            }
        });
    }

    int rc = 0;
    {
        AppDelegate app;
        rc = app.run(options.frames);
        director->setAfterDrawHook(nullptr);
        desktop.reset();  // window.conf written; the race and view it held let go before the reset
        if (rc == 0 && !options.screenshot.empty()) {
            if (shot.empty()) {
                std::fprintf(stderr, "velmora: no frame was drawn, so there is no screenshot\n");
                rc = 1;
            } else {
                for (size_t i = 3; i < shot.size(); i += 4) shot[i] = 255;
                if (!engine::writePNG(options.screenshot, shotWidth, shotHeight, shot)) rc = 1;
            }
        }
        engine::Director::reset();
    }
    shutdown();
    return rc;
}

}  // namespace host
