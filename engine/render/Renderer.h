#pragma once
// Collects the frame's drawing as commands in visit order. Consecutive sprite quads that bind
// the same texture (the same atlas page, for images placed on one), with the same program and
// blending, form one batch, never out of their order; a custom command breaks the batch.
// This class only collects and counts: render() works out the batches the frame would have
// and drops the queue. GLRenderer draws them; HeadlessRenderer (no GL) does not even collect.
// Sprite colours are straight (not premultiplied) alpha, blended SRC_ALPHA, ONE_MINUS_SRC_ALPHA;
// what is opaque (a colour quad of full alpha, an image of its own with no transparent pixel,
// at full opacity) is written without blending, which gives the same pixels for less work, and
// so forms batches of its own. A batch of sprites whose vertex colours are all opaque white
// (most of them: tinting and fading are the exceptions) is drawn with a program that leaves
// the colour out: multiplying by 1.0 changes no pixel, and the driver shades each pixel of
// the batch for less. The choice is made per batch, so it never splits one. The frame is
// cleared only where nothing is drawn over it anyway: when the first thing drawn is opaque and covers the whole frame (a sky, a menu's background)
// there is no clear, and a covering quad of one colour becomes the clear itself (GLRenderer).
// A frame is drawFrame(): beginFrame() (a drawing renderer sets the viewport over the whole
// frame), the scene visited into the queue, then render().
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
    virtual ~Renderer();
    // Sprites: a textured quad already in design space; vertex colours carry opacity.
    void addQuad(Texture2D* texture, const Quad& quad, GLProgram* program = nullptr);
    // Untextured quads (colour and gradient layers).
    void addColorQuad(const Quad& quad);
    void addCommand(CustomCommand* command);  // the command must live until render()
    // One frame over the whole frame (pixels): `fill` visits the scene into this renderer, then
    // the queue is rendered. The director draws every frame through this.
    using FrameFill = std::function<void(Renderer*)>;
    virtual void drawFrame(int frameWidth, int frameHeight, const FrameFill& fill);
    // Executes the queue; projection maps the design space to the viewport. Here: counts the
    // batches it would draw and drops it.
    virtual void render();
    // Starts a drawn frame: the viewport over the whole frame (pixels), cleared to black.
    virtual void beginFrame(int frameWidth, int frameHeight) {}
    // Drops the queue without drawing; the statistics still count the batches it would have drawn.
    void clear();
    const Mat4& getProjection() const { return _projection; }
    void setProjection(const Mat4& projection) { _projection = projection; }

    // Statistics of the last frame. Without GL the batches are counted all the same (custom
    // commands do not run there, so they add nothing).
    unsigned getDrawCalls() const { return statistics()._drawCalls; }
    unsigned getQueuedCommands() const { return statistics()._lastQueued; }
    unsigned getQuadCount() const { return statistics()._lastQuads; }  // sprite and colour quads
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

protected:
    // The renderer whose figures are current (a renderer that works them out only when asked
    // does so here).
    virtual const Renderer& statistics() const { return *this; }
    // 16-bit indices address at most 65536 vertices: 16384 quads per draw call.
    static constexpr size_t kMaxQuadsPerBatch = 16384;
    // How the frame's first command stands to the clear: drawn over a cleared frame, covering
    // the whole frame (no clear needed), or a covering quad of one colour (the clear itself).
    enum class FirstItem { DRAW, COVERS, IS_CLEAR };
    FirstItem classifyFirstItem() const;
    bool isOpaque(const Item& item) const;
    static bool isPlainWhite(const Quad& quad);  // every vertex colour is (255, 255, 255, 255)

    std::vector<Item> _queue;
    GLProgram* _spriteProgram = nullptr;  // retained: the built-in programs, looked up once
    GLProgram* _colorProgram = nullptr;
    GLProgram* _plainSpriteProgram = nullptr;  // the sprite program without the vertex colour
    Mat4 _projection;
    unsigned _drawCalls = 0;
    unsigned _lastQueued = 0;
    unsigned _lastQuads = 0;
};

}  // namespace engine
