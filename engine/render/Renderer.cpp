#include "engine/render/Renderer.h"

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
    if (_spriteProgram) _spriteProgram->retain();
    if (_colorProgram) _colorProgram->retain();
}

Renderer::~Renderer() {
    if (_spriteProgram) _spriteProgram->release();
    if (_colorProgram) _colorProgram->release();
}

void Renderer::addQuad(Texture2D* texture, const Quad& quad, GLProgram* program) {
    if (!texture) return;
    _queue.push_back(Item{RenderCommand::Type::QUAD, texture, program, quad, nullptr});
}

void Renderer::addColorQuad(const Quad& quad) {
    _queue.push_back(Item{RenderCommand::Type::COLOR_QUAD, nullptr, nullptr, quad, nullptr});
}

void Renderer::addCommand(CustomCommand* command) {
    if (!command) return;
    _queue.push_back(Item{RenderCommand::Type::CUSTOM, nullptr, nullptr, Quad{}, command});
}

void Renderer::drawFrame(int frameWidth, int frameHeight, const FrameFill& fill) {
    beginFrame(frameWidth, frameHeight);
    if (fill) fill(this);
    render();
}

void Renderer::render() { clear(); }

void Renderer::clear() {
    // Nothing is drawn, but the statistics are those the frame would have had.
    _lastQueued = unsigned(_queue.size());
    _lastQuads = 0;
    _drawCalls = 0;
    // A quad without a program of its own uses the sprite program; null stands for it here.
    const GLProgram* spriteProgram = _spriteProgram;
    const Texture2D* texture = nullptr;
    const GLProgram* program = nullptr;
    size_t inBatch = 0;
    for (const Item& item : _queue) {
        if (item.type == RenderCommand::Type::CUSTOM) {
            if (inBatch) ++_drawCalls;
            inBatch = 0;
            continue;
        }
        ++_lastQuads;
        const Texture2D* t = item.type == RenderCommand::Type::QUAD ? item.texture->getBoundTexture() : nullptr;
        const GLProgram* p =
            item.type == RenderCommand::Type::QUAD && item.program != spriteProgram ? item.program : nullptr;
        const bool sameBatch = inBatch && t == texture && p == program && inBatch < kMaxQuadsPerBatch;
        if (!sameBatch) {
            if (inBatch) ++_drawCalls;
            inBatch = 0;
        }
        texture = t;
        program = p;
        ++inBatch;
    }
    if (inBatch) ++_drawCalls;
    _queue.clear();
}

}  // namespace engine
