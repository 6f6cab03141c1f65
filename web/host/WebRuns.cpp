#include "WebRuns.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "AppDelegate.h"
#include "HelloWorld.h"
#include "SceneAssets.h"
#include "SceneFlow.h"
#include "ReplayStart.h"
#include "RunFiles.h"
#include "RunLink.h"
#include "RunRecord.h"
#include "engine/base/Log.h"
#include "engine/engine.h"

namespace {

const char* const kReplayData = "/tmp/velmora-replay";  // in memory: never written to IndexedDB
const int kMaxLinkBytes = 1 << 20;

std::unique_ptr<RunRecord> g_replay;

// The race of a run from a link is the first scene, but its vehicle and terrain images stream
// in after the first frame: a race without them would not collect a coin (the body's image is
// what touches them). This empty scene asks for the race's images once it runs, then runs the race.
class WaitForImages : public engine::Layer {
public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        unscheduleUpdate();
        sceneflow::whenFilesReady(sceneAssetFiles(SceneId::Race), [] {
            if (engine::Scene* race = sceneflow::make(SceneId::Race)) engine::Director::getInstance()->replaceScene(race);
        });
    }
};

engine::Scene* waitThenRace() {
    engine::Scene* scene = engine::Scene::create();
    WaitForImages* waiting = engine::createAutoreleased<WaitForImages>();
    if (scene && waiting) scene->addChild(waiting);
    return scene;
}
std::string g_text;  // the last string handed to the page

}  // namespace

namespace webruns {

void startFromPage() {
    const int size = EM_ASM_INT({
        var s = Module.velmoraReplay;
        return typeof s === 'string' ? lengthBytesUTF8(s) + 1 : 0;
    });
    if (size <= 1) return;
    std::string why;
    if (size > kMaxLinkBytes) {
        why = "the link is far too long for a run";
    } else {
        std::string text(static_cast<size_t>(size), '\0');
        EM_ASM({ stringToUTF8(Module.velmoraReplay, $0, $1); }, &text[0], size);
        text.resize(static_cast<size_t>(size - 1));
        auto run = std::make_unique<RunRecord>();
        if (runlink::decode(text, *run, why) && replaystart::check(*run, "the link's run", why)) {
            ::mkdir(kReplayData, 0700);
            g_replay = std::move(run);
            replaystart::start(*g_replay, kReplayData);
            AppDelegate::setFirstSceneFactory(waitThenRace);
            return;
        }
    }
    engine::log("velmora: the run in the link is not played: %s", why.c_str());
    EM_ASM({ if (Module.replayRefused) Module.replayRefused(UTF8ToString($0)); }, why.c_str());
}

}  // namespace webruns

extern "C" {
EMSCRIPTEN_KEEPALIVE int velmora_ghost_shown() { return HelloWorld::isGhostShown() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void velmora_set_ghost_shown(int shown) { HelloWorld::setGhostShown(shown != 0); }

// The last run kept on this browser, as the text of a link ("" when there is none).
EMSCRIPTEN_KEEPALIVE const char* velmora_last_run_link() {
    g_text.clear();
    RunRecord run;
    if (runfiles::load(runfiles::lastRunPath(), run) == runfiles::Load::LOADED) g_text = runlink::encode(run);
    return g_text.c_str();
}

// While a run from a link plays: {"replaying":true,"frames":N,"over":bool,"endsAsRecorded":bool,
// "distance":D,"coins":C,"cans":K}; otherwise {"replaying":false}.
EMSCRIPTEN_KEEPALIVE const char* velmora_replay_state() {
    HelloWorld* race = HelloWorld::live();
    if (!g_replay || !race || HelloWorld::getReplay() != g_replay.get()) {
        g_text = "{\"replaying\":false}";
        return g_text.c_str();
    }
    const RunRecord::Result now = race->resultSoFar();
    const bool over = race->isGameOver();
    g_text = "{\"replaying\":true,\"frames\":" + std::to_string(now.frames) + ",\"over\":" +
             (over ? "true" : "false") + ",\"endsAsRecorded\":" +
             (over && replaystart::endsAsRecorded(g_replay->result, now) ? "true" : "false") +
             ",\"distance\":" + std::to_string(now.distance) + ",\"coins\":" + std::to_string(now.coins) +
             ",\"cans\":" + std::to_string(now.cans) + "}";
    return g_text.c_str();
}
}
