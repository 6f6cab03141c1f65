#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/FrameServices.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

void purgeFontCache() { getFontLibrary()->purge(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        fullPath = getFontLibrary()->fallbackFontPath();
        log("font \"%s\" not found in the resource folders; %s", fontFile.c_str(),
            fullPath.empty() ? "its text is not drawn" : "using the game's own font instead");
    }
    return createAutoreleasedWith<Label>(&Label::initLabel, text, fullPath, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::string fullPath = getFontLibrary()->resolveSystemFont(fontName);  // a failure is logged there
    return createAutoreleasedWith<Label>(&Label::initLabel, text, fullPath, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    if (!_texture) return;
    // Whoever else still holds the texture keeps its pixels, in memory now.
    if (_texture->getReferenceCount() > 1) _texture->getPixels();
    _texture->setPixelSource(nullptr);
    _texture->release();
}

bool Label::initLabel(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                      TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _fontPath = fontPath;
    _fontSize = fontSize > 0 ? fontSize : 12;
    _dimensions = dimensions;
    _hAlignment = h;
    _vAlignment = v;
    // A label whose text cannot be drawn (no usable font at all, logged by the font cache) is
    // still a label: it draws nothing and tries again when its text changes.
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateTexture();
}

void Label::setTextColor(const Color4B& color) {
    if (color == _textColor) return;
    _textColor = color;
    updateTexture();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    updateTexture();
}

Font* Label::font() const {
    const int pixelSize = std::max(1, int(std::lround(_fontSize * kContentScaleFactor)));
    return getFontLibrary()->getFont(_fontPath, pixelSize);
}

bool Label::renderText(std::vector<uint8_t>& pixels) const {
    Font* f = font();
    if (!f) return false;
    drawText(*f, _layout, _hAlignment, _textColor, pixels);
    return true;
}

bool Label::updateTexture() {
    Font* f = font();
    if (!f) return false;
    const int maxWidth = _dimensions.width > 0 ? int(std::lround(_dimensions.width * kContentScaleFactor)) : 0;
    layoutText(*f, _text, maxWidth, _layout);
    // Wrapping that needs more lines than the box has room for would spill out of it: the text
    // keeps its own lines instead, and is shrunk into the box below.
    const int maxHeight = _dimensions.height > 0 ? int(std::lround(_dimensions.height * kContentScaleFactor)) : 0;
    if (maxWidth > 0 && maxHeight > 0 && _layout.height > std::max(maxHeight, _layout.lineSkip))
        layoutText(*f, _text, 0, _layout);
    ++_renderCount;
    const int blockW = _layout.width, blockH = _layout.height;
    FrameServices::current().setNeedsRedraw();  // new text to show

    if (!_texture) {
        _texture = Texture2D::createWithPixels(0, 0, {});
        if (_texture) {
            _texture->retain();
            // The pixels are made from the text whenever they are asked for (an upload, a new GL
            // context, a read-back) and not kept once on the GPU; where nothing is drawn they are
            // never made at all.
            _texture->setPixelSource([this](std::vector<uint8_t>& rgba) { return renderText(rgba); });
        }
    }
    if (_texture) _texture->updatePixelsFromSource(blockW, blockH);
    // The text shares the atlas pages with the small images, so a label between two sprites
    // does not split their draw call. (A texture keeps its page, or finds another rectangle,
    // when its text changes; one that was empty or too large is placed once it fits.)
    TextureCache* cache = FrameServices::current().getTextureCache();
    if (_texture && !_texture->isInAtlas() && cache)
        cache->getAtlas()->add(_texture, TextureAtlas::Fit::ROOM_TO_CHANGE);

    float textW = blockW / kContentScaleFactor, textH = blockH / kContentScaleFactor;
    const float boxW = _dimensions.width > 0 ? _dimensions.width : textW;
    const float boxH = _dimensions.height > 0 ? _dimensions.height : textH;
    // Text wider than its box is drawn smaller, in proportion, so that it fits the box's width
    // (a single line in a box just under its line height is left as it is: its letters fit).
    if (_dimensions.width > 0 && textW > boxW) {
        const float fit = boxW / textW;
        textW = boxW;
        textH *= fit;
    }
    float x = 0, y = 0;
    if (_hAlignment == TextHAlignment::CENTER) x = (boxW - textW) * 0.5f;
    else if (_hAlignment == TextHAlignment::RIGHT) x = boxW - textW;
    if (_vAlignment == TextVAlignment::TOP) y = boxH - textH;
    else if (_vAlignment == TextVAlignment::CENTER) y = (boxH - textH) * 0.5f;
    _textRect = Rect(x, y, textW, textH);
    setContentSize(Size(boxW, boxH));
    return true;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture || !renderer || _texture->getPixelsWide() == 0 || _texture->getPixelsHigh() == 0) return;
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Color4B color(_color.r, _color.g, _color.b, alpha);
    const float x0 = _textRect.getMinX(), x1 = _textRect.getMaxX();
    const float y0 = _textRect.getMinY(), y1 = _textRect.getMaxY();
    Quad quad;
    const Texture2D::TexRect& r = _texture->getTexRect();
    quad.bl = {transform.transformPoint(Vec2(x0, y0)), color, Vec2(r.u0, r.v1)};
    quad.br = {transform.transformPoint(Vec2(x1, y0)), color, Vec2(r.u1, r.v1)};
    quad.tl = {transform.transformPoint(Vec2(x0, y1)), color, Vec2(r.u0, r.v0)};
    quad.tr = {transform.transformPoint(Vec2(x1, y1)), color, Vec2(r.u1, r.v0)};
    renderer->addQuad(_texture, quad, _glProgram);
}

}  // namespace engine
