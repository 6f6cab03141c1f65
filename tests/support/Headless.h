#pragma once
// Running the real engine without a window in tests: a headless view of 480 x 320 design
// points, a fixed 1/60 s clock, the built Resources as search path and a fresh, empty data
// folder for the settings store.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/FileUtils.h"
#include "engine/input/Event.h"
#include "engine/platform/headless/GLViewHeadless.h"
#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace testsupport {

inline std::string testOutputDir() {
#ifdef VELMORA_TEST_OUTPUT
    std::string dir = VELMORA_TEST_OUTPUT;
#else
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-test-output").string();
#endif
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// Folders the test program made for itself, removed when it exits (in the process that made
// them: a forked child that exits takes nothing with it).
inline void removeAtExit(const std::string& folder) {
    struct Made {
        pid_t owner = ::getpid();
        std::vector<std::string> folders;
        ~Made() {
            if (::getpid() != owner) return;
            for (const std::string& f : folders) TempFolder::removeFolder(f);
        }
    };
    static Made made;
    made.folders.push_back(folder);
}

// A fresh, empty folder in the test output folder (or the temp folder), removed when the test
// program exits.
inline std::string makeFreshDataDir() {
    std::string pattern = testOutputDir() + "/data-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        pattern = (std::filesystem::temp_directory_path() / "velmora-data-XXXXXX").string();
        buffer.assign(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) return {};
    }
    removeAtExit(buffer.data());
    return std::string(buffer.data());
}

// Resets the director and installs a headless view (with an offscreen GL context when withGL)
// of `frame` pixels, the design space stretched onto it. Returns the settings store's fresh
// data folder.
inline std::string startHeadless(bool withGL = false, const engine::Size& frame = engine::Size(480, 320)) {
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    engine::GLViewHeadless* view = engine::GLViewHeadless::create(frame, withGL);
    director->setOpenGLView(view);
    if (view) view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.0 / 60);
    director->setFixedDeltaTime(true);
    director->setFrameCap(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
#ifdef VELMORA_TEST_RESOURCES
    files->setSearchPaths({VELMORA_TEST_RESOURCES});
#endif
    files->purgeCachedEntries();
    engine::SettingsStore::destroyInstance();
    std::string dataDir = makeFreshDataDir();
    engine::SettingsStore::setDataDirectory(dataDir);
    return dataDir;
}

inline engine::GLViewHeadless* view() {
    return dynamic_cast<engine::GLViewHeadless*>(engine::Director::getInstance()->getOpenGLView());
}

inline void runFrames(int n) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < n; ++i) director->mainLoop();
}

// A finger down at the point now and up at the same point one frame later; runs both frames.
inline void tap(const engine::Vec2& designPoint) {
    engine::GLViewHeadless* v = view();
    if (!v) return;
    v->touchBegan(0, designPoint);
    runFrames(1);
    v->touchEnded(0, designPoint);
    runFrames(1);
}

inline void stopHeadless() {
    engine::Director::reset();
    engine::SettingsStore::destroyInstance();
}

}  // namespace testsupport
