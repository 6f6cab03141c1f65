// What a race-sized frame of sprites costs the renderer: about 60 sprites over a handful of
// textures, collected and batched without GL (headless runs, the simulator) and drawn in an
// offscreen GL context. The renderer's own work allocates nothing once its vectors have grown:
// the "allocs/frame" counter shows it.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/headless/GLViewHeadless.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the program; only the renderer benchmarks read the count.
// (GCC cannot see that this operator new and these deletes are a malloc/free pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

Texture2D* solid(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return Texture2D::createWithPixels(64, 64, std::move(px));
}

// 60 quads as a race frame has them: runs of the same texture (coins, planks) between others.
void fillQueue(Renderer& renderer, const std::vector<Texture2D*>& textures) {
    for (int i = 0; i < 60; ++i) {
        Quad q;
        const float x = float(i % 20) * 24, y = float(i / 20) * 40;
        const Color4B c(255, 255, 255, 255);
        q.bl = {Vec2(x, y), c, Vec2(0, 1)};
        q.br = {Vec2(x + 20, y), c, Vec2(1, 1)};
        q.tl = {Vec2(x, y + 20), c, Vec2(0, 0)};
        q.tr = {Vec2(x + 20, y + 20), c, Vec2(1, 0)};
        renderer.addQuad(textures[size_t(i / 12) % textures.size()], q);
    }
}

void BM_RendererBatchesWithoutGL(benchmark::State& state) {
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i) textures.push_back(solid(uint8_t(i * 50), 100, 200));
    for (Texture2D* t : textures) t->retain();
    AutoreleasePool::getInstance().clear();
    Renderer renderer;
    fillQueue(renderer, textures);
    renderer.clear();  // the vectors have their size now
    const long before = g_allocations.load();
    for (auto _ : state) {
        fillQueue(renderer, textures);
        renderer.clear();
        benchmark::DoNotOptimize(renderer.getDrawCalls());
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(state.iterations());
    state.counters["drawCalls"] = renderer.getDrawCalls();
    for (Texture2D* t : textures) t->release();
}
BENCHMARK(BM_RendererBatchesWithoutGL);

void BM_RendererDrawsOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Director::reset();
    GLViewHeadless* view = GLViewHeadless::create(Size(480, 320), true);
    if (!view || !view->isOpenGLReady()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Director::getInstance()->setOpenGLView(view);
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i) textures.push_back(solid(uint8_t(i * 50), 100, 200));
    for (Texture2D* t : textures) t->retain();
    AutoreleasePool::getInstance().clear();
    Renderer& renderer = *Director::getInstance()->getRenderer();
    fillQueue(renderer, textures);
    renderer.render();  // uploads the textures and builds the programs
    const long before = g_allocations.load();
    for (auto _ : state) {
        fillQueue(renderer, textures);
        renderer.render();
        glFinish();  // the frame's GL work, not only its submission
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(state.iterations());
    state.counters["drawCalls"] = renderer.getDrawCalls();
    for (Texture2D* t : textures) t->release();
    Director::reset();
}
BENCHMARK(BM_RendererDrawsOffscreen);

}  // namespace
