// velmora-sim bench: what one race step costs, against the world step alone, at the start of
// the track and 20 km on, and how much memory the race holds. Drives vehicle 1 on terrain 1
// with the auto policy; the tank is kept full between frames and a stuck or overturned car is
// put back on its wheels a little further on, so the race can be carried to 20 km.
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <GLES2/gl2.h>
#include <cstdio>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "AllocationCounter.h"
#include "Car.h"
#include "CarSpecification.h"
#include "GameMenu.h"
#include "Commands.h"
#include "Ground.h"
#include "GhostCar.h"
#include "HelloWorld.h"
#include "RunRecord.h"
#include "SimSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

const char* const kCommand = "bench";
const char* const kHelp =
    "usage: velmora-sim bench [--frames N] [--render] [--data-dir D]\n"
    "  --frames N   frames measured from the start of the race (default 12000)\n"
    "  --render     then play again drawn at 1000 x 600, in a process of its own: the vehicle\n"
    "               selection at rest for 3 s at 60 frames a second, a fade to the upgrade\n"
    "               scene, a fade into the race, the race driven with the frame cap off (at most\n"
    "               3600 frames), out to the upgrade scene and into a second race. Adds\n"
    "               drawCalls (most per race frame), drawCallsMean, fps, cpuMsPerFrame (user +\n"
    "               system time of all threads, the GL driver's included), idleCpuMsPerSecond\n"
    "               (the menu at rest), renderPeakRssKb (peak resident memory of that process),\n"
    "               floorRssKb (peak of a process that only opens an empty GL context of the\n"
    "               same size on the same driver and presents frames), gameRssKb (the two's\n"
    "               difference), firstDrawRssKb (what the same empty context adds once it\n"
    "               draws one textured quad a frame with a shader of its own: the driver's\n"
    "               start-up cost of drawing at all, part of gameRssKb), window\n"
    "               (\"offscreen\", or \"x11\" for a real window when SDL_VIDEODRIVER=x11 and\n"
    "               DISPLAY are set) and glRenderer\n"
    "The last line is one JSON object: frames, worldUs and stepUs (means), ratio, stepUs0 and\n"
    "stepUs20k (median race step over the first km of track and over 3000 frames from 20 km on),\n"
    "rssKb0 (at 1 km), rssKb (at the end), peakRssKb (peak resident memory of the race without\n"
    "GL), startupMs (median of 5 starts of the game, velmora beside this program: from starting\n"
    "the process to the end of its first presented frame, at 1000 x 600 on the offscreen driver;\n"
    "-1 when it cannot be run), allocsPerFrame and allocFrameShare (C++ heap allocations per\n"
    "frame, and the share of frames that make any, over the 3000 frames from 20 km on), cores,\n"
    "ghostUs (moving a ghost of the measured race to a frame of it, per frame) and runKbPerMinute\n"
    "(the size of the measured race's recorded run, in kB per minute of driving).\n";

const float kKilometre = 1000.0f;          // metres of track
const float kFarMark = 20000.0f;           // where the second measurement starts
const long long kMaxFramesToFarMark = 600000;
const int kFarFrames = 3000;               // frames measured at 20 km
const float kRescueHop = 10.0f;            // metres a stuck car is carried on
const float kRescueSpeed = 6.0f;           // m/s it is given there

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The car's bodies: every dynamic body that is not a plank of the bridge.
std::vector<b2Body*> carBodies(HelloWorld* race) {
    std::vector<b2Body*> bodies;
    const std::vector<b2Body*>& planks = race->getGround()->getBridgeBodies();
    for (b2Body* b = race->getWorld()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        bool plank = false;
        for (b2Body* p : planks) plank = plank || p == b;
        if (!plank) bodies.push_back(b);
    }
    return bodies;
}

class SurfaceProbe : public b2RayCastCallback {
public:
    explicit SurfaceProbe(HelloWorld* race) : _race(race) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        b2Body* body = fixture->GetBody();
        bool track = body == _race->getGround()->getGroundBody();
        for (b2Body* p : _race->getGround()->getBridgeBodies()) track = track || p == body;
        if (!track) return -1;  // ignore the car itself
        hit = true;
        surface = point;
        return fraction;
    }
    bool hit = false;
    b2Vec2 surface;

private:
    HelloWorld* _race;
};

// Puts a stuck or overturned car back on its wheels `ahead` metres further on, rolling forward.
class Rescuer {
public:
    explicit Rescuer(HelloWorld* race) : _race(race) {
        b2Body* chassis = race->getCar()->getBody();
        for (b2Body* b : carBodies(race)) _offsets.push_back({b, chassis->GetLocalPoint(b->GetPosition()), b->GetAngle() - chassis->GetAngle()});
    }
    // Call once per frame; true when it moved the car.
    bool update() {
        b2Body* chassis = _race->getCar()->getBody();
        float x = chassis->GetPosition().x;
        float angle = std::remainder(chassis->GetAngle(), 2.0f * b2_pi);
        ++_frames;
        if (std::fabs(angle) > 2.0f) ++_overturned; else _overturned = 0;
        if (_frames % 240 == 0) {
            bool stuck = x - _lastX < 2.0f;
            _lastX = x;
            if (stuck) return rescue(kRescueHop);
        }
        if (_overturned > 90) return rescue(kRescueHop);
        return false;
    }
    int rescues = 0;

private:
    struct Offset { b2Body* body; b2Vec2 local; float angle; };
    bool rescue(float ahead) {
        b2Body* chassis = _race->getCar()->getBody();
        // no further than the track already laid
        float x = chassis->GetPosition().x + ahead;
        float laid = _race->getGround()->getCurrentX() - 6.0f;
        if (x > laid) x = laid;
        b2Vec2 from(x, chassis->GetPosition().y + 80);
        b2Vec2 to(from.x, chassis->GetPosition().y - 400);
        SurfaceProbe probe(_race);
        _race->getWorld()->RayCast(&probe, from, to);
        if (!probe.hit) return false;
        b2Vec2 base(from.x, probe.surface.y + 2.5f);
        for (const Offset& o : _offsets) {
            o.body->SetTransform(base + o.local, o.angle);
            o.body->SetLinearVelocity(b2Vec2(kRescueSpeed, 0));
            o.body->SetAngularVelocity(0);
            o.body->SetAwake(true);
        }
        _overturned = 0;
        _lastX = base.x;
        ++rescues;
        return true;
    }
    HelloWorld* _race;
    std::vector<Offset> _offsets;
    long long _frames = 0;
    int _overturned = 0;
    float _lastX = -1e9f;
};

// Milliseconds from starting the game (`velmora` in the folder of this program) until it has
// presented its first frame and ended: `velmora --frames 1` with a window of 1000 x 600 on the
// offscreen driver and a fresh data folder. The median of `runs` starts; -1 when it cannot run.
// The cores this process may run on (what nproc says; taskset narrows it).
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

double measureStartup(int runs) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return -1;
    const std::string game = (self.parent_path() / "velmora").string();
    if (::access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "velmora-sim bench: no game at %s, so no start-up time\n", game.c_str());
        return -1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        char pattern[] = "/tmp/velmora-startup-XXXXXX";
        if (!::mkdtemp(pattern)) return -1;
        const std::string dataDir = pattern;
        std::fflush(stdout);  // the child must not write this program's buffered lines again
        std::fflush(stderr);
        const double t0 = sim::nowMicros();
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // Its log lines are not this program's output.
            if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
            if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
            ::execl(game.c_str(), game.c_str(), "--frames", "1", "--window", "1000x600", "--data-dir",
                    dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const double ms = (sim::nowMicros() - t0) / 1000.0;
        std::filesystem::remove_all(dataDir, ec);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "velmora-sim bench: %s --frames 1 did not end well, so no start-up time\n",
                         game.c_str());
            return -1;
        }
        times.push_back(ms);
    }
    return sim::percentile(times, 50.0);
}

}  // namespace

namespace {

// The drawn figures, from a process of its own (see runPart).
struct RenderFigures {
    std::string glRenderer;
    std::string window = "offscreen";
    unsigned maxDrawCalls = 0;
    double meanDrawCalls = 0;
    double fps = 0;
    double cpuMsPerFrame = 0;
    double idleCpuMsPerSecond = 0;
    long peakRssKb = 0;
};

const engine::Size kDrawnFrame(1000, 600);
const int kIdleFrames = 180;   // 3 s at 60 frames a second
const int kFadeFrames = 125;   // a 2 s fade and a few frames more

// A real window when the x11 driver is asked for (and a display given); offscreen otherwise.
bool wantsRealWindow() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    return driver && std::string(driver) == "x11" && display && *display;
}

sim::SessionOptions drawnSession(const std::string& dataDir) {
    sim::SessionOptions options;
    options.dataDir = dataDir;
    options.withGL = true;
    options.visibleWindow = wantsRealWindow();
    options.frameSize = kDrawnFrame;
    return options;
}

// With VELMORA_TRACE_MEM set, the drawn part says on stderr where its memory is at each phase:
// resident and peak resident memory, the heap in use and free, the textures the cache holds,
// the atlas pages, what the textures take on the GPU and what pixels are still kept in memory.
// VELMORA_TRACE_TEX=<phase> lists the textures at that phase.
void traceMemory(const char* phase) {
    static const bool enabled = std::getenv("VELMORA_TRACE_MEM") != nullptr;
    if (!enabled) return;
    const struct mallinfo2 heap = mallinfo2();
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    engine::TextureAtlas* atlas = cache->getAtlas();
    auto bytesOf = [](const engine::Texture2D* t) { return size_t(t->getPixelsWide()) * size_t(t->getPixelsHigh()) * 4; };
    size_t gpuBytes = 0, cpuBytes = 0;
    const char* listPhase = std::getenv("VELMORA_TRACE_TEX");
    const bool list = listPhase && std::string(listPhase) == phase;
    cache->forEachTexture([&](const std::string& path, const engine::Texture2D* t) {
        const size_t bytes = bytesOf(t);
        if (!t->isInAtlas() && t->getName()) gpuBytes += bytes;
        if (t->hasPixelsInMemory()) cpuBytes += bytes;
        if (list)
            std::fprintf(stderr, "    %5d x %-5d %s %s refs %u%s\n", t->getPixelsWide(), t->getPixelsHigh(),
                         t->isInAtlas() ? "page" : (t->getName() ? "own " : "none"),
                         path.substr(path.rfind('/') + 1).c_str(), t->getReferenceCount(),
                         t->hasPixelsInMemory() ? " (pixels kept)" : "");
    });
    for (size_t i = 0; i < atlas->getPageCount(); ++i) {
        const engine::Texture2D* page = atlas->getPage(i);
        if (page->getName()) gpuBytes += bytesOf(page);
        if (list)
            std::fprintf(stderr, "    page %d x %d, shelves use %d rows, %zu images\n", page->getPixelsWide(),
                         page->getPixelsHigh(), page->getAtlasLayout()->getUsedRows(),
                         page->getAtlasLayout()->getUsedCount());
        if (list && std::getenv("VELMORA_TRACE_SLOTS"))
            for (const engine::Texture2D* m : page->getAtlasLayout()->members)
                std::fprintf(stderr, "      slot %4d x %-4d at %4.0f %4.0f %s\n", m->getPixelsWide(), m->getPixelsHigh(),
                             m->getTexRect().u0 * page->getPixelsWide(), m->getTexRect().v0 * page->getPixelsHigh(),
                             m->getPath().empty() ? "(text)" : m->getPath().substr(m->getPath().rfind('/') + 1).c_str());
    }
    std::fprintf(stderr,
                 "mem %-16s rss %7.1f MB  peak %7.1f MB  heap used %6.1f MB free %6.1f MB  textures %2zu "
                 "pages %zu  gpu %5.1f MB  cpu pixels %5.1f MB\n",
                 phase, sim::residentKb() / 1024.0, sim::peakResidentKb() / 1024.0,
                 (heap.uordblks + heap.hblkhd) / 1048576.0, heap.fordblks / 1048576.0, cache->getTextureCount(),
                 atlas->getPageCount(), gpuBytes / 1048576.0, cpuBytes / 1048576.0);
}

// Runs frames, tracing memory every `every` frames as `phase`.
void runTraced(sim::Session& session, int frames, const char* phase, int every = 25) {
    for (int done = 0; done < frames;) {
        const int n = std::min(every, frames - done);
        session.runFrames(n);
        done += n;
        traceMemory(phase);
    }
}

HelloWorld* raceLayerOf(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<HelloWorld*>(scene->getChildren().front());
}

// The game as a player meets it, drawn: the first scene at rest (its CPU time per second with
// the frame cap on), a fade to the upgrade scene and one into the race, `frames` race frames
// with the frame cap off (draw calls, frames per second, CPU per frame), then out to the upgrade
// scene the way the game-over panel leaves and into a second race. The process's peak resident
// memory covers all of it.
bool measureDrawn(const std::string& dataDir, long long frames, RenderFigures* out) {
    sim::Session session;
    if (!session.start(drawnSession(dataDir))) return false;
    sim::storeSelection(sim::RaceSetup());
    engine::Director* director = engine::Director::getInstance();
    if (const GLubyte* name = glGetString(GL_RENDERER)) out->glRenderer = reinterpret_cast<const char*>(name);
    for (char& c : out->glRenderer)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (wantsRealWindow()) out->window = "x11";
    // Every drawn frame is finished before the next one starts, as a real window's present
    // finishes it (it has to read the frame's pixels to show them). The offscreen driver's swap
    // does nothing: without this the driver keeps queuing frames behind the game, each with its
    // own binned draw lists (about 20 MB more at once on llvmpipe), or drops a frame's work
    // unrasterized once the next frame clears the screen.
    director->setAfterDrawHook([](uint64_t) { glFinish(); });

    traceMemory("start");
    director->runWithScene(GameMenu::createScene());
    session.runFrames(60);
    traceMemory("menu");
    director->setFrameCap(true);
    double wall0 = sim::nowMicros(), cpu0 = cpuSeconds();
    director->runLoop(kIdleFrames);
    double wallSeconds = (sim::nowMicros() - wall0) / 1e6, cpuUsed = cpuSeconds() - cpu0;
    out->idleCpuMsPerSecond = wallSeconds > 0 ? cpuUsed * 1000.0 / wallSeconds : 0;
    director->setFrameCap(false);
    traceMemory("menu at rest");

    director->replaceScene(engine::TransitionFade::create(2.0f, CarSpecification::createScene()));
    runTraced(session, kFadeFrames, "fade to upgrade");
    engine::Scene* raceScene = HelloWorld::createScene();
    HelloWorld* race = raceLayerOf(raceScene);
    if (!race) return false;
    race->retain();
    director->replaceScene(engine::TransitionFade::create(2.0f, raceScene));
    runTraced(session, kFadeFrames, "fade to race");

    sim::PedalDriver driver(sim::Policy::Auto, 1);
    Rescuer rescuer(race);
    unsigned long long sumCalls = 0;
    wall0 = sim::nowMicros(), cpu0 = cpuSeconds();
    for (long long i = 0; i < frames; ++i) {
        race->getCar()->refilFuel();
        driver.apply(session.view(), race);
        director->mainLoop();
        rescuer.update();
        if ((i + 1) % 600 == 0) traceMemory("race");
        unsigned calls = director->getRenderer()->getDrawCalls();
        sumCalls += calls;
        if (calls > out->maxDrawCalls) out->maxDrawCalls = calls;
    }
    wallSeconds = (sim::nowMicros() - wall0) / 1e6, cpuUsed = cpuSeconds() - cpu0;
    out->meanDrawCalls = frames ? double(sumCalls) / frames : 0;
    out->fps = wallSeconds > 0 ? frames / wallSeconds : 0;
    out->cpuMsPerFrame = frames ? cpuUsed * 1000.0 / frames : 0;
    driver.release(session.view());
    race->release();

    // Out as the game-over panel leaves, and in again.
    director->purgeCachedData();
    traceMemory("race left");
    director->replaceScene(CarSpecification::createScene());
    runTraced(session, 60, "upgrade again", 30);
    director->replaceScene(engine::TransitionFade::create(2.0f, HelloWorld::createScene()));
    runTraced(session, kFadeFrames + 480, "second race", 50);
    out->peakRssKb = sim::peakResidentKb();
    session.stop();
    return true;
}

// An empty GL context of the drawn size on this driver, presenting 120 frames cleared whole
// (colour, depth and stencil) without the engine's drawing; `draw`, when given, adds its own
// drawing to each frame. Its peak memory goes to `out`.
bool presentFloorFrames(const std::string& dataDir, const std::function<void()>& draw, RenderFigures* out) {
    sim::Session session;
    if (!session.start(drawnSession(dataDir))) return false;
    for (int i = 0; i < 120; ++i) {
        session.view()->makeCurrent();
        glViewport(0, 0, GLsizei(kDrawnFrame.width), GLsizei(kDrawnFrame.height));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (draw) draw();
        glFinish();
        session.view()->swapBuffers();
    }
    out->peakRssKb = sim::peakResidentKb();
    session.stop();
    return true;
}

// The floor: what the empty context takes, the same whatever the engine does.
bool measureFloor(const std::string& dataDir, RenderFigures* out) { return presentFloorFrames(dataDir, nullptr, out); }

GLuint compileFloorShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// What drawing anything at all adds to the floor on this driver: the same empty context
// drawing one textured, blended quad over the frame in every presented frame, with a shader
// and a 16 x 16 texture of its own (no engine). On a software driver this is mostly the shader
// compiler starting up, which no game that draws can avoid; it puts gameRssKb in proportion.
// The program and texture are made in the first frame, once the context is current.
bool measureDrawFloor(const std::string& dataDir, RenderFigures* out) {
    GLuint program = 0, texture = 0;
    bool failed = false;
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    auto draw = [&]() {
        if (failed) return;
        if (!program) {
            program = glCreateProgram();
            glAttachShader(program, compileFloorShader(GL_VERTEX_SHADER,
                "attribute vec4 a_position; attribute vec2 a_texCoord; varying mediump vec2 v_texCoord;\n"
                "void main() { gl_Position = a_position; v_texCoord = a_texCoord; }\n"));
            glAttachShader(program, compileFloorShader(GL_FRAGMENT_SHADER,
                "precision mediump float; varying mediump vec2 v_texCoord; uniform sampler2D u_texture;\n"
                "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n"));
            glBindAttribLocation(program, 0, "a_position");
            glBindAttribLocation(program, 1, "a_texCoord");
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (!linked) {
                failed = true;
                return;
            }
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            const std::vector<uint8_t> pixels(16 * 16 * 4, 128);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        glUseProgram(program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    return presentFloorFrames(dataDir, draw, out) && !failed;
}

// Runs one drawn part in this process and prints its figures as "key value" lines.
int runPart(const std::string& part, const std::string& dataDir, long long frames) {
    RenderFigures figures;
    const bool ok = part == "floor"       ? measureFloor(dataDir, &figures)
                    : part == "draw-floor" ? measureDrawFloor(dataDir, &figures)
                                           : measureDrawn(dataDir, frames, &figures);
    if (!ok) return 1;
    std::printf("peakRssKb %ld\nmaxDrawCalls %u\nmeanDrawCalls %.4f\nfps %.3f\ncpuMsPerFrame %.4f\n"
                "idleCpuMsPerSecond %.3f\nwindow %s\nglRenderer %s\n",
                figures.peakRssKb, figures.maxDrawCalls, figures.meanDrawCalls, figures.fps, figures.cpuMsPerFrame,
                figures.idleCpuMsPerSecond, figures.window.c_str(), figures.glRenderer.c_str());
    std::fflush(stdout);
    return 0;
}

// Runs this program again for one drawn part and reads its figures back: each part runs in a
// process of its own, so that neither the race measured before nor the other part counts in
// its peak memory.
bool runPartProcess(const std::string& part, const std::string& dataDir, long long frames, RenderFigures* out) {
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return false;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string framesText = std::to_string(frames);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<const char*> childArgs = {self.c_str(), "bench", "--part", part.c_str(), "--frames",
                                              framesText.c_str()};
        if (!dataDir.empty()) {
            childArgs.push_back("--data-dir");
            childArgs.push_back(dataDir.c_str());
        }
        childArgs.push_back(nullptr);
        ::execv(self.c_str(), const_cast<char* const*>(childArgs.data()));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "velmora-sim bench: the drawn part '%s' did not end well\n", part.c_str());
        return false;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "peakRssKb") out->peakRssKb = std::atol(value.c_str());
        else if (key == "maxDrawCalls") out->maxDrawCalls = unsigned(std::atol(value.c_str()));
        else if (key == "meanDrawCalls") out->meanDrawCalls = std::atof(value.c_str());
        else if (key == "fps") out->fps = std::atof(value.c_str());
        else if (key == "cpuMsPerFrame") out->cpuMsPerFrame = std::atof(value.c_str());
        else if (key == "idleCpuMsPerSecond") out->idleCpuMsPerSecond = std::atof(value.c_str());
        else if (key == "window") out->window = value;
        else if (key == "glRenderer") out->glRenderer = value;
    }
    return true;
}

}  // namespace

int runBenchCommand(const SimArgs& argv) {
    sim::Args args;
    if (!args.parse(argv, {"--frames", "--data-dir", "--part"}, {"--render"}, kCommand)) return 2;
    if (args.has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    long long frames = 12000;
    if (args.has("--frames") && !sim::parseIntInRange(args.get("--frames"), 1, 100000000LL, &frames))
        return sim::usageError(kCommand, "bad frame count '" + args.get("--frames") + "' (1-100000000)");
    bool render = args.has("--render");
    // The drawn measurement runs itself in processes of their own: "--part drawn|floor|draw-floor".
    if (args.has("--part")) {
        const std::string part = args.get("--part");
        if (part != "drawn" && part != "floor" && part != "draw-floor") return sim::usageError(kCommand, "unknown part '" + part + "'");
        return runPart(part, args.get("--data-dir"), frames < 3600 ? frames : 3600);
    }

    sim::SessionOptions options;
    options.dataDir = args.get("--data-dir");
    sim::Session session;
    if (!session.start(options)) return 1;
    sim::RaceSetup setup;  // vehicle 1 on terrain 1, all levels 1
    sim::storeSelection(setup);
    HelloWorld* race = sim::startRace();
    if (!race) {
        std::fprintf(stderr, "velmora-sim bench: the race scene could not be built\n");
        return 1;
    }
    race->retain();

    engine::Director* director = engine::Director::getInstance();
    sim::StepTimer timer;
    HelloWorld::setStepProbe(&timer);
    sim::PedalDriver driver(sim::Policy::Auto, 1);
    Rescuer rescuer(race);
    const float startX = race->getCar()->getBody()->GetPosition().x;

    // Heap allocations made inside the frames themselves (the injected touches and the rescues
    // are the tool's, not the game's).
    uint64_t frameAllocations = 0, framesAllocating = 0;
    auto frame = [&]() {
        race->getCar()->refilFuel();
        driver.apply(session.view(), race);
        timer.stepped = false;
        const uint64_t allocations = sim::allocationCount();
        director->mainLoop();
        const uint64_t made = sim::allocationCount() - allocations;
        frameAllocations += made;
        framesAllocating += made ? 1 : 0;
        rescuer.update();
        return race->getCar()->getBody()->GetPosition().x - startX;
    };

    // From the start: the whole-step and world-step means, and the first kilometre alone.
    std::vector<double> steps, worlds, firstKm;
    steps.reserve(frames);
    worlds.reserve(frames);
    long rssKb0 = 0;
    float travelled = 0;
    for (long long i = 0; i < frames; ++i) {
        travelled = frame();
        if (!timer.stepped) continue;
        steps.push_back(timer.stepUs);
        worlds.push_back(timer.worldUs);
        if (travelled <= kKilometre) firstKm.push_back(timer.stepUs);
        else if (rssKb0 == 0) rssKb0 = sim::residentKb();
    }
    // Still short of a kilometre: carry on until there (not counted in the means above).
    for (long long i = 0; travelled <= kKilometre && i < kMaxFramesToFarMark; ++i) {
        travelled = frame();
        if (timer.stepped && travelled <= kKilometre) firstKm.push_back(timer.stepUs);
    }
    if (rssKb0 == 0) rssKb0 = sim::residentKb();

    // On to 20 km, then the same measurement again.
    long long toFar = 0;
    while (travelled < kFarMark && toFar < kMaxFramesToFarMark) {
        travelled = frame();
        ++toFar;
    }
    std::vector<double> far;
    far.reserve(kFarFrames);
    frameAllocations = framesAllocating = 0;  // from here: a race long under way
    for (int i = 0; i < kFarFrames; ++i) {
        frame();
        if (timer.stepped) far.push_back(timer.stepUs);
    }
    long rssKb = sim::residentKb();
    long peakRssKb = sim::peakResidentKb();
    HelloWorld::setStepProbe(nullptr);
    // The ghost of this race as the next race would show it: the cost of moving its images to
    // a frame of the recorded run, and the recorded run's size per minute.
    const RunRecord run = race->recordSoFar();
    double ghostUs = 0;
    {
        GhostCar ghost(race->getGround(), run);
        const int shown = std::max(1, std::min(run.result.frames, 20000));
        const double t0 = sim::nowMicros();
        for (int f = 0; f < shown; ++f) ghost.showFrame(f);
        ghostUs = (sim::nowMicros() - t0) / shown;
    }
    const double runMinutes = run.result.frames / 3600.0;
    const double runKbPerMinute = runMinutes > 0 ? run.encode().size() / 1024.0 / runMinutes : 0;
    const double allocsPerFrame = double(frameAllocations) / kFarFrames;
    const double allocatingShare = double(framesAllocating) / kFarFrames;

    double worldUs = sim::mean(worlds), stepUs = sim::mean(steps);
    // Medians for the two stretches: a shared machine's hiccups move a mean more than the track does.
    double stepUs0 = sim::percentile(firstKm, 50.0), stepUs20k = sim::percentile(far, 50.0);
    double ratio = worldUs > 0 ? stepUs / worldUs : 0;
    std::printf("bench: vehicle 1, terrain 1, auto policy; %lld frames measured from the start, %zu in the first km, "
                "%zu from %.0f m on (reached after %lld more frames, %d rescues)\n",
                frames, firstKm.size(), far.size(), travelled - kFarFrames * 0.0f, toFar, rescuer.rescues);
    race->release();
    session.stop();

    const double startupMs = measureStartup(5);
    if (render) {
        RenderFigures drawn, floor, drawFloor;
        long long renderFrames = frames < 3600 ? frames : 3600;
        if (!runPartProcess("floor", options.dataDir, renderFrames, &floor)) return 1;
        if (!runPartProcess("draw-floor", options.dataDir, renderFrames, &drawFloor)) return 1;
        if (!runPartProcess("drawn", options.dataDir, renderFrames, &drawn)) return 1;
        std::printf("{\"frames\":%lld,\"worldUs\":%.3f,\"stepUs\":%.3f,\"ratio\":%.4f,\"stepUs0\":%.3f,"
                    "\"stepUs20k\":%.3f,\"rssKb0\":%ld,\"rssKb\":%ld,\"peakRssKb\":%ld,\"startupMs\":%.1f,"
                    "\"drawCalls\":%u,\"drawCallsMean\":%.2f,\"fps\":%.1f,\"cpuMsPerFrame\":%.3f,"
                    "\"idleCpuMsPerSecond\":%.1f,\"renderFrames\":%lld,\"renderPeakRssKb\":%ld,"
                    "\"floorRssKb\":%ld,\"gameRssKb\":%ld,\"firstDrawRssKb\":%ld,\"window\":\"%s\",\"allocsPerFrame\":%.3f,"
                    "\"allocFrameShare\":%.4f,\"cores\":%u,\"glRenderer\":\"%s\",\"ghostUs\":%.3f,\"runKbPerMinute\":%.2f}\n",
                    frames, worldUs, stepUs, ratio, stepUs0, stepUs20k, rssKb0, rssKb, peakRssKb, startupMs,
                    drawn.maxDrawCalls, drawn.meanDrawCalls, drawn.fps, drawn.cpuMsPerFrame, drawn.idleCpuMsPerSecond,
                    renderFrames, drawn.peakRssKb, floor.peakRssKb, drawn.peakRssKb - floor.peakRssKb,
                    drawFloor.peakRssKb - floor.peakRssKb,
                    drawn.window.c_str(), allocsPerFrame, allocatingShare, usableCores(), drawn.glRenderer.c_str(), ghostUs,
                    runKbPerMinute);
    } else {
        std::printf("{\"frames\":%lld,\"worldUs\":%.3f,\"stepUs\":%.3f,\"ratio\":%.4f,\"stepUs0\":%.3f,"
                    "\"stepUs20k\":%.3f,\"rssKb0\":%ld,\"rssKb\":%ld,\"peakRssKb\":%ld,\"startupMs\":%.1f,"
                    "\"allocsPerFrame\":%.3f,\"allocFrameShare\":%.4f,\"cores\":%u,\"ghostUs\":%.3f,"
                    "\"runKbPerMinute\":%.2f}\n",
                    frames, worldUs, stepUs, ratio, stepUs0, stepUs20k, rssKb0, rssKb, peakRssKb, startupMs,
                    allocsPerFrame, allocatingShare, usableCores(), ghostUs, runKbPerMinute);
    }
    std::fflush(stdout);
    return 0;
}
