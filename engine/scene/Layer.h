#pragma once
// Layers: full-screen nodes (design size, anchor in the middle, position of the origin).
// LayerColor fills itself with one colour, LayerGradient with a vertical two-colour gradient.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    const Color4B& getFillColor() const { return _fill; }
    // The fill follows the node's colour and opacity, so tinting and fade actions work on it.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

protected:
    Color4B _fill;
};

class LayerGradient : public Layer {
public:
    // `top` is the colour of the top edge, `bottom` that of the bottom edge; linear between.
    static LayerGradient* create(const Color4B& top, const Color4B& bottom);
    bool init() override;
    virtual bool initWithColors(const Color4B& top, const Color4B& bottom);
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    const Color4B& getTopColor() const { return _top; }
    const Color4B& getBottomColor() const { return _bottom; }

protected:
    Color4B _top, _bottom;
};

}  // namespace engine
