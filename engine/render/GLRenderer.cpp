#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <cstddef>

#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

GLRenderer::~GLRenderer() {
    if (_glGeneration && _glGeneration == currentGLGeneration()) {
        GLuint buffers[2] = {_quadVbo, _indexVbo};
        glDeleteBuffers(2, buffers);
    }
}

void GLRenderer::prepareGLObjects() {
    if (_glGeneration == currentGLGeneration() && _quadVbo) return;
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    _quadVbo = buffers[0];
    _indexVbo = buffers[1];
    _glGeneration = currentGLGeneration();
    // One index buffer for every batch: quad i uses vertices 4i..4i+3 as (bl, br, tl) (br, tr, tl).
    _batchIndices.resize(kMaxQuadsPerBatch * 6);
    for (size_t i = 0; i < kMaxQuadsPerBatch; ++i) {
        uint16_t base = uint16_t(i * 4);
        uint16_t* idx = &_batchIndices[i * 6];
        idx[0] = base; idx[1] = uint16_t(base + 1); idx[2] = uint16_t(base + 2);
        idx[3] = uint16_t(base + 1); idx[4] = uint16_t(base + 3); idx[5] = uint16_t(base + 2);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexVbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_batchIndices.size() * sizeof(uint16_t)), _batchIndices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLRenderer::flushBatch() {
    if (_batchVertices.empty()) return;
    GLProgram* program = _batchProgram;
    // White vertex colours multiply every texel by 1.0: the program without the colour draws
    // the same pixels and the driver does less for each.
    if (program == _spriteProgram && _batchPlainWhite && _plainSpriteProgram) program = _plainSpriteProgram;
    if (!program || !program->use()) {
        _batchVertices.clear();
        return;
    }
    // The whole state is set for every batch: a custom command in between may have changed any of it.
    program->setUniformsForBuiltins(Mat4::IDENTITY);  // vertices are already in design space
    if (_batchOpaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (_batchTexture) _batchTexture->bind();
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_batchVertices.size() * sizeof(V2F_C4B_T2F)), _batchVertices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, position)));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, color)));
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexVbo);
    glDrawElements(GL_TRIANGLES, GLsizei(_batchVertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _batchVertices.clear();
}

void GLRenderer::clearUncovered(FirstItem first) {
    _clearPending = false;
    if (first == FirstItem::IS_CLEAR) {
        const Color4B& c = _queue.front().quad.bl.color;
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (first == FirstItem::DRAW) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GLRenderer::handOverPlainState() {
    // For a custom command: no buffers bound, only the arrays the caller enables, blending as
    // for sprites.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
}

void GLRenderer::render() {
    if (!hasCurrentGLContext()) {
        _clearPending = false;
        clear();
        return;
    }
    // Programs drawing in this frame (the batches', the custom commands') project with it.
    GLProgram::setProjection(_projection);
    _drawCalls = 0;
    _lastQueued = unsigned(_queue.size());
    _lastQuads = 0;
    for (const Item& item : _queue)
        if (item.type != RenderCommand::Type::CUSTOM) ++_lastQuads;
    prepareGLObjects();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const FirstItem first = classifyFirstItem();
    if (_clearPending) clearUncovered(first);

    GLProgram* spriteProgram = _spriteProgram;
    GLProgram* colorProgram = _colorProgram;
    _batchTexture = nullptr;
    _batchProgram = nullptr;
    _batchVertices.clear();

    for (const Item& item : _queue) {
        if (item.type == RenderCommand::Type::CUSTOM) {
            flushBatch();
            handOverPlainState();
            if (item.custom->func) item.custom->func();
            _batchTexture = nullptr;
            _batchProgram = nullptr;
            continue;
        }
        // The clear has drawn it already.
        if (first == FirstItem::IS_CLEAR && &item == &_queue.front()) continue;
        // Batched by what is bound: images on one atlas page share a batch.
        Texture2D* texture = item.type == RenderCommand::Type::QUAD ? item.texture->getBoundTexture() : nullptr;
        GLProgram* program = item.type == RenderCommand::Type::QUAD ? (item.program ? item.program : spriteProgram)
                                                                     : colorProgram;
        const bool opaque = isOpaque(item);
        if (!_batchVertices.empty() && (texture != _batchTexture || program != _batchProgram ||
                                        opaque != _batchOpaque || _batchVertices.size() >= kMaxQuadsPerBatch * 4))
            flushBatch();
        const bool white = isPlainWhite(item.quad);
        _batchPlainWhite = _batchVertices.empty() ? white : _batchPlainWhite && white;
        _batchTexture = texture;
        _batchProgram = program;
        _batchOpaque = opaque;
        _batchVertices.push_back(item.quad.bl);
        _batchVertices.push_back(item.quad.br);
        _batchVertices.push_back(item.quad.tl);
        _batchVertices.push_back(item.quad.tr);
        // Its page grew after the quad was made (an image placed later in the same frame): the
        // same pixels are now a smaller share of the page's height.
        if (item.pageRows && texture && texture->getPixelsHigh() != item.pageRows) {
            const float scale = float(item.pageRows) / float(texture->getPixelsHigh());
            for (size_t k = _batchVertices.size() - 4; k < _batchVertices.size(); ++k) _batchVertices[k].texCoords.y *= scale;
        }
    }
    flushBatch();
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    _queue.clear();
}

void GLRenderer::beginFrame(int frameWidth, int frameHeight) {
    glViewport(0, 0, frameWidth, frameHeight);
    _clearPending = true;
}

}  // namespace engine
