/*
 * Queues a frame's quads and custom commands in draw order and, in this base class, only counts
 * the draw calls they would need. drawFrame runs beginFrame, the fill callback and render in that
 * order; render here goes straight to clear, which works out the statistics and empties the queue.
 * Batching depends on texture, program and opacity, and classifyFirstItem decides whether the
 * first item can stand in for clearing the frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

Renderer::Renderer() {
    _projection = Mat4::orthographic(0, 480, 0, 320);
    _queue.reserve(256);
    // Kept for the renderer's life (programs build themselves in whatever context is current),
    // so a frame needs no name lookups.
    GLProgramCache* programs = GLProgramCache::getInstance();
    _spriteProgram = programs->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    _colorProgram = programs->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    _plainSpriteProgram = programs->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE);
    // A reference of its own keeps each program alive when the cache is purged.
    for (GLProgram* program : {_spriteProgram, _colorProgram, _plainSpriteProgram})
        if (program) program->retain();
}

Renderer::~Renderer() {
    for (GLProgram* program : {_spriteProgram, _colorProgram, _plainSpriteProgram})
        if (program) program->release();
}

bool Renderer::isPlainWhite(const Quad& q) {
    for (const V2F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr})
        if (v->color.r != 255 || v->color.g != 255 || v->color.b != 255 || v->color.a != 255) return false;
    return true;
}

void Renderer::addQuad(Texture2D* texture, const Quad& quad, GLProgram* program) {
    if (!texture) return;
    // The page's height at this moment: if it grows from 512 to 1024 rows before drawing, the GL
    // renderer scales the quad's y texture coordinates by 0.5. 0 means no such correction.
    const int pageRows = texture->isInAtlas() ? texture->getBoundTexture()->getPixelsHigh() : 0;
    _queue.push_back(Item{RenderCommand::Type::QUAD, texture, program, quad, nullptr, pageRows});
}

void Renderer::addColorQuad(const Quad& quad) {
    _queue.push_back(Item{RenderCommand::Type::COLOR_QUAD, nullptr, nullptr, quad, nullptr, 0});
}

void Renderer::addCommand(CustomCommand* command) {
    if (!command) return;
    _queue.push_back(Item{RenderCommand::Type::CUSTOM, nullptr, nullptr, Quad{}, command, 0});
}

void Renderer::drawFrame(int frameWidth, int frameHeight, const FrameFill& fill) {
    beginFrame(frameWidth, frameHeight);
    if (fill) fill(this);
    render();
}

void Renderer::render() { clear(); }

bool Renderer::isOpaque(const Item& item) const {
    const Quad& q = item.quad;
    // One translucent corner is enough to need blending, as the alpha is interpolated across the
    // quad.
    if (q.bl.color.a != 255 || q.br.color.a != 255 || q.tl.color.a != 255 || q.tr.color.a != 255) return false;
    if (item.type == RenderCommand::Type::COLOR_QUAD) return true;
    // Only an image bound on its own: on a page it shares its batch with transparent neighbours.
    return item.type == RenderCommand::Type::QUAD && !item.texture->isInAtlas() && item.texture->isOpaque();
}

// DRAW means the frame still needs a clear to black, COVERS that the first quad hides everything,
// IS_CLEAR that a clear in its colour replaces it.
Renderer::FirstItem Renderer::classifyFirstItem() const {
    if (_queue.empty() || _queue.front().type == RenderCommand::Type::CUSTOM) return FirstItem::DRAW;
    const Item& item = _queue.front();
    if (!isOpaque(item)) return FirstItem::DRAW;
    // An upright rectangle over the whole of what the projection shows.
    const Quad& q = item.quad;
    if (q.bl.position.x != q.tl.position.x || q.br.position.x != q.tr.position.x ||
        q.bl.position.y != q.br.position.y || q.tl.position.y != q.tr.position.y)
        return FirstItem::DRAW;
    // The corners of clip space taken back to design space: with the initial projection they are
    // (0, 0) and (480, 320), so a quad starting at x = 1 does not cover.
    const Mat4 toDesign = _projection.inverse();
    const Vec2 lo = toDesign.transformPoint(Vec2(-1, -1)), hi = toDesign.transformPoint(Vec2(1, 1));
    const float x0 = std::min(q.bl.position.x, q.br.position.x), x1 = std::max(q.bl.position.x, q.br.position.x);
    const float y0 = std::min(q.bl.position.y, q.tl.position.y), y1 = std::max(q.bl.position.y, q.tl.position.y);
    if (x0 > std::min(lo.x, hi.x) || x1 < std::max(lo.x, hi.x) || y0 > std::min(lo.y, hi.y) ||
        y1 < std::max(lo.y, hi.y))
        return FirstItem::DRAW;
    // Alpha is left out because isOpaque has already required 255 at every corner.
    auto same = [](const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    if (item.type == RenderCommand::Type::COLOR_QUAD && same(q.bl.color, q.br.color) &&
        same(q.bl.color, q.tl.color) && same(q.bl.color, q.tr.color))
        return FirstItem::IS_CLEAR;
    return FirstItem::COVERS;
}

void Renderer::clear() {
    // Nothing is drawn, but the statistics are those the frame would have had.
    _lastQueued = unsigned(_queue.size());
    _lastQuads = 0;
    _drawCalls = 0;
    // A quad without a program of its own uses the sprite program; null stands for it here.
    const GLProgram* spriteProgram = _spriteProgram;
    const Texture2D* texture = nullptr;
    const GLProgram* program = nullptr;
    bool opaque = false;
    size_t inBatch = 0;
    const bool firstIsClear = classifyFirstItem() == FirstItem::IS_CLEAR;
    for (const Item& item : _queue) {
        if (item.type == RenderCommand::Type::CUSTOM) {
            // A custom command ends the batch before it and is not itself counted.
            if (inBatch) ++_drawCalls;
            inBatch = 0;
            continue;
        }
        ++_lastQuads;
        // Counted as a quad but not as part of a draw call, since the clear paints it.
        if (firstIsClear && &item == &_queue.front()) continue;
        const Texture2D* t = item.type == RenderCommand::Type::QUAD ? item.texture->getBoundTexture() : nullptr;
        const GLProgram* p =
            item.type == RenderCommand::Type::QUAD && item.program != spriteProgram ? item.program : nullptr;
        const bool o = isOpaque(item);
        // Only neighbours in the queue can join: textures A, A, B, A make three draw calls, not
        // two. A full batch ends as well.
        const bool sameBatch = inBatch && t == texture && p == program && o == opaque && inBatch < kMaxQuadsPerBatch;
        if (!sameBatch) {
            if (inBatch) ++_drawCalls;
            inBatch = 0;
        }
        texture = t;
        program = p;
        opaque = o;
        ++inBatch;
    }
    if (inBatch) ++_drawCalls;
    _queue.clear();
}

}  // namespace engine
