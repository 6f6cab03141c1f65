#pragma once
// The renderer that draws: each batch of the queue goes out as one GLES 2.0 draw call, and a
// custom command runs its function (which may issue GL calls itself) with a plain GL state.
// The director uses it for a view with a GL context.
#include <cstdint>
#include <vector>
#include "engine/render/Renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer() { _batchVertices.reserve(256 * 4); }
    ~GLRenderer() override;
    // Draws while a GL context is current; without one it only counts, as Renderer does.
    void render() override;
    // The viewport over the whole frame (pixels); render() then clears to black what the
    // frame's first command does not cover.
    void beginFrame(int frameWidth, int frameHeight) override;

private:
    void flushBatch();
    void prepareGLObjects();
    void clearUncovered(FirstItem first);  // the clear the frame's first command leaves needed
    void handOverPlainState();
    std::vector<V2F_C4B_T2F> _batchVertices;
    std::vector<uint16_t> _batchIndices;
    Texture2D* _batchTexture = nullptr;
    GLProgram* _batchProgram = nullptr;
    bool _batchOpaque = false;
    bool _batchPlainWhite = false;  // every quad of the batch has opaque white vertex colours
    bool _clearPending = false;  // beginFrame was called: render() clears what needs it
    unsigned _quadVbo = 0;
    unsigned _indexVbo = 0;
    unsigned _glGeneration = 0;  // the context the buffers belong to
};

}  // namespace engine
