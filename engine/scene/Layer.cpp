/*
 * Builds nodes that start at the design size and fill their content box with one colour or a
 * vertical gradient. Each create runs an init chain that passes through Layer::init before any
 * colours are stored, and stops with false if a step fails. At draw time the content box, the
 * model-view transform and the displayed opacity become one untextured quad for the renderer.
 */
#include "engine/scene/Layer.h"
#include <new>
#include "engine/scene/FrameServices.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Color4B withOpacity(const Color4B& c, uint8_t opacity) {
    // Adding 127 rounds to the nearest step instead of down: alpha 100 at opacity 130 is 13000,
    // which gives 51, not 50. Opacity 255 returns the alpha unchanged.
    return Color4B(c.r, c.g, c.b, static_cast<uint8_t>((c.a * opacity + 127) / 255));
}

// The node's content box through its model-view transform, one colour per edge.
void addBox(Renderer* renderer, const Mat4& transform, const Size& size, const Color4B& top, const Color4B& bottom) {
    Quad quad;
    quad.bl = {transform.transformPoint(Vec2(0, 0)), bottom, Vec2(0, 1)};
    quad.br = {transform.transformPoint(Vec2(size.width, 0)), bottom, Vec2(1, 1)};
    quad.tl = {transform.transformPoint(Vec2(0, size.height)), top, Vec2(0, 0)};
    quad.tr = {transform.transformPoint(Vec2(size.width, size.height)), top, Vec2(1, 0)};
    renderer->addColorQuad(quad);
}

}  // namespace

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The size is read once, here; a later change of the design size does not reach this layer by
    // itself.
    setContentSize(FrameServices::current().getDesignSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>(&LayerColor::initWithColor, color);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    _fill = color;
    Node::setColor(Color3B(color.r, color.g, color.b));
    // The colour's alpha becomes the node's opacity, so a later setOpacity replaces it rather than
    // scaling it.
    Node::setOpacity(color.a);
    return true;
}

void LayerColor::setColor(const Color3B& color) {
    Node::setColor(color);
    // draw takes its red, green and blue from _fill, so it must follow the node's colour; the
    // alpha stays as it was.
    _fill = Color4B(color.r, color.g, color.b, _fill.a);
}

void LayerColor::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    _fill.a = opacity;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // The fill's alpha is the node's opacity, which the displayed opacity already contains.
    const Color4B color(_fill.r, _fill.g, _fill.b, getDisplayedOpacity());
    addBox(renderer, transform, _contentSize, color, color);
}

LayerGradient* LayerGradient::create(const Color4B& top, const Color4B& bottom) {
    return createAutoreleasedWith<LayerGradient>(&LayerGradient::initWithColors, top, bottom);
}

bool LayerGradient::init() { return initWithColors(Color4B::BLACK, Color4B::BLACK); }

bool LayerGradient::initWithColors(const Color4B& top, const Color4B& bottom) {
    if (!Layer::init()) return false;
    _top = top;
    _bottom = bottom;
    return true;
}

void LayerGradient::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    const uint8_t opacity = getDisplayedOpacity();
    // Unlike the plain colour, each edge keeps its own alpha, scaled by the node's opacity, so
    // fading the node preserves the ratio between the edges up to rounding.
    addBox(renderer, transform, _contentSize, withOpacity(_top, opacity), withOpacity(_bottom, opacity));
}

}  // namespace engine
