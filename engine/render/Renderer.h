#pragma once
// Collects the frame's drawing as commands in visit order and executes them. Consecutive
// sprite quads that bind the same texture (the same atlas page, for images placed on one), with the
// same program and blending, go out in one draw call, never out of their order; a custom
// command breaks the batch and runs its function (which may issue GL calls itself).
// Without a GL context (headless) commands are collected and dropped.
// Sprite colours are straight (not premultiplied) alpha, blended SRC_ALPHA, ONE_MINUS_SRC_ALPHA;
// what is opaque (a colour quad of full alpha, an image of its own with no transparent pixel,
// at full opacity) is written without blending, which gives the same pixels for less work.
// The frame is cleared only where nothing is drawn over it anyway: when the first thing drawn
// is opaque and covers the whole frame (a sky, a menu's background) there is no clear, and a
// covering quad of one colour becomes the clear itself. The depth and stencil buffers are
// never used, so never cleared.
// beginFrame() sets the viewport over the whole frame; the director calls it before it visits
// the running scene, then render() once the scene is collected.
#include <cstdint>
#include <functional>
#include <vector>
#include "engine/base/Types.h"

namespace engine {

class Texture2D;
class GLProgram;

struct V2F_C4B_T2F {
    Vec2 position;   // design space, already transformed
    Color4B color;
    Vec2 texCoords;
};
struct Quad { V2F_C4B_T2F bl, br, tl, tr; };

class RenderCommand {
public:
    enum class Type { QUAD, CUSTOM, COLOR_QUAD };
    explicit RenderCommand(Type type) : _type(type) {}
    virtual ~RenderCommand() = default;
    Type getType() const { return _type; }
    float getGlobalZOrder() const { return _globalZOrder; }

protected:
    Type _type;
    float _globalZOrder = 0;
};

class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}
    void init(float globalZOrder, const Mat4& modelView, uint32_t flags) {
        _globalZOrder = globalZOrder; _modelView = modelView; _flags = flags;
    }
    const Mat4& getModelView() const { return _modelView; }
    // Set it once (capturing only `this` keeps it allocation-free); called at render time.
    std::function<void()> func;

private:
    Mat4 _modelView;
    uint32_t _flags = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    // Sprites: a textured quad already in design space; vertex colours carry opacity.
    void addQuad(Texture2D* texture, const Quad& quad, GLProgram* program = nullptr);
    // Untextured quads (colour and gradient layers).
    void addColorQuad(const Quad& quad);
    void addCommand(CustomCommand* command);  // the command must live until render()
    // Executes the queue; projection maps the design space to the viewport. Draws only while
    // a GL context is current; otherwise the queue is counted and dropped.
    void render();
    // Starts a drawn frame: the viewport over the whole frame (pixels); render() then clears
    // to black what the frame's first command does not cover.
    void beginFrame(int frameWidth, int frameHeight);
    // Drops the queue without drawing (no GL context); the statistics still count the
    // batches it would have drawn.
    void clear();
    void setGLAvailable(bool available) { _glAvailable = available; }
    bool isGLAvailable() const;  // set, or a GL context is current
    const Mat4& getProjection() const { return _projection; }
    void setProjection(const Mat4& projection) { _projection = projection; }

    // Statistics of the last render(). Headless, the batches are formed and counted all the
    // same (custom commands do not run there, so they add nothing).
    unsigned getDrawCalls() const { return _drawCalls; }
    unsigned getQueuedCommands() const { return _lastQueued; }
    unsigned getQuadCount() const { return _lastQuads; }  // sprite and colour quads
    // Custom commands count their own draw calls here.
    void addDrawCalls(unsigned n) { _drawCalls += n; }

    // What is queued for the next render(), in visit order (tests and tools look at it).
    struct Item {
        RenderCommand::Type type;
        Texture2D* texture;
        GLProgram* program;
        Quad quad;
        CustomCommand* custom;
        int pageRows;  // the height of the atlas page the quad's coordinates were made for, or 0
    };
    const std::vector<Item>& getQueue() const { return _queue; }

private:
    enum class FirstItem { DRAW, COVERS, IS_CLEAR };
    FirstItem classifyFirstItem() const;
    bool isOpaque(const Item& item) const;
    void flushBatch();
    void prepareGLObjects();
    std::vector<Item> _queue;
    std::vector<V2F_C4B_T2F> _batchVertices;
    std::vector<uint16_t> _batchIndices;
    Texture2D* _batchTexture = nullptr;
    GLProgram* _batchProgram = nullptr;
    bool _batchOpaque = false;
    bool _clearPending = false;  // beginFrame was called: render() clears what needs it
    GLProgram* _spriteProgram = nullptr;  // retained: the built-in programs, looked up once
    GLProgram* _colorProgram = nullptr;
    Mat4 _projection;
    bool _glAvailable = false;
    unsigned _drawCalls = 0;
    unsigned _lastQueued = 0;
    unsigned _lastQuads = 0;
    unsigned _quadVbo = 0;
    unsigned _indexVbo = 0;
    unsigned _glGeneration = 0;  // the context the buffers belong to
};

}  // namespace engine
