/*
 * Shows one texture as a quad tinted with the node's colour and displayed opacity. Both factories
 * end in initWithTexture, which runs init and then passes the texture to setTexture, where the
 * held reference is swapped and the content size follows the image. A new texture or flip asks for
 * a redraw, and draw reads the state afresh.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/scene/FrameServices.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithFile, filename);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>(&Sprite::initWithTexture, texture);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    TextureCache* cache = FrameServices::current().getTextureCache();
    Texture2D* texture = cache ? cache->addImage(filename) : nullptr;  // logs when it fails
    return texture && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::setTexture(const std::string& filename) {
    TextureCache* cache = FrameServices::current().getTextureCache();
    Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
    // A failed load leaves the current image and size in place.
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture != _texture) {
        // The sprite owns one reference to its current texture: the new one is retained before the
        // old is released, and the destructor gives back the last.
        if (texture) texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
        FrameServices::current().setNeedsRedraw();
    }
    // Runs even when the texture is unchanged, so a content size set by hand returns to the
    // image's; null gives zero.
    setContentSize(_texture ? _texture->getContentSize() : Size::ZERO);
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == _flippedX) return;
    _flippedX = flipped;
    FrameServices::current().setNeedsRedraw();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture || !renderer) return;
    uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const float w = _contentSize.width, h = _contentSize.height;
    const Color4B color(_color.r, _color.g, _color.b, alpha);
    // The image's rectangle in what is bound: all of its own texture, or its part of an atlas page.
    const Texture2D::TexRect& r = _texture->getTexRect();
    float u0 = r.u0, u1 = r.u1;
    // Mirrors the image without moving the corners: with u0 = 0.25 and u1 = 0.5, the left corners
    // now sample 0.5 and the right ones 0.25.
    if (_flippedX) std::swap(u0, u1);
    // Pixel rows run top to bottom, so the top edge samples the top row (v0).
    Quad quad;
    quad.bl = {transform.transformPoint(Vec2(0, 0)), color, Vec2(u0, r.v1)};
    quad.br = {transform.transformPoint(Vec2(w, 0)), color, Vec2(u1, r.v1)};
    quad.tl = {transform.transformPoint(Vec2(0, h)), color, Vec2(u0, r.v0)};
    quad.tr = {transform.transformPoint(Vec2(w, h)), color, Vec2(u1, r.v0)};
    renderer->addQuad(_texture, quad, _glProgram);
}

}  // namespace engine
