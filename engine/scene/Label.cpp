#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

void purgeFontCache() { FontCache::getInstance()->purge(); }

namespace {

int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at explicit line breaks, then wraps each paragraph at spaces so that no line is
// wider than maxWidth pixels (0 = no wrapping). Only spaces and line breaks break a line: a word
// wider than the box stays whole on a line of its own and overflows the box.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (line.empty() || textWidth(font, candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                if (space == std::string::npos) break;
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        fullPath = FontCache::getInstance()->fallbackFontPath();
        log("font \"%s\" not found in the resource folders; %s", fontFile.c_str(),
            fullPath.empty() ? "its text is not drawn" : "using the game's own font instead");
    }
    return createAutoreleasedWith<Label>(&Label::initLabel, text, fullPath, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::string fullPath = FontCache::getInstance()->resolveSystemFont(fontName);  // a failure is logged there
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

bool Label::renderText(std::vector<uint8_t>& pixels, int& blockW, int& blockH) const {
    const int pixelSize = std::max(1, int(std::lround(_fontSize * kContentScaleFactor)));
    TTF_Font* font = FontCache::getInstance()->getFont(_fontPath, pixelSize);
    if (!font) return false;

    const int maxWidth = _dimensions.width > 0 ? int(std::lround(_dimensions.width * kContentScaleFactor)) : 0;
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    std::vector<std::string> lines = layoutLines(font, _text, maxWidth);
    // Wrapping that needs more lines than the box has room for would spill out of it: the text
    // keeps its own lines instead, and the label shrinks it into the box (updateTexture).
    const int maxHeight = _dimensions.height > 0 ? int(std::lround(_dimensions.height * kContentScaleFactor)) : 0;
    if (maxWidth > 0 && maxHeight > 0 && int(lines.size()) * lineSkip > std::max(maxHeight, lineSkip))
        lines = layoutLines(font, _text, 0);
    std::vector<int> widths;
    widths.reserve(lines.size());
    blockW = 0;
    for (const auto& line : lines) {
        widths.push_back(textWidth(font, line));
        blockW = std::max(blockW, widths.back());
    }
    blockH = int(lines.size()) * lineSkip;

    pixels.assign(size_t(blockW) * size_t(blockH) * 4, 0);
    const SDL_Color fg{_textColor.r, _textColor.g, _textColor.b, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fg);
        if (!rendered) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        int x0 = 0;
        if (_hAlignment == TextHAlignment::CENTER) x0 = (blockW - widths[i]) / 2;
        else if (_hAlignment == TextHAlignment::RIGHT) x0 = blockW - widths[i];
        const int y0 = int(i) * lineSkip;
        const int copyW = std::min(rgba->w, blockW - x0);
        const int copyH = std::min(rgba->h, blockH - y0);
        SDL_LockSurface(rgba);
        for (int y = 0; y < copyH; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
            uint8_t* dst = pixels.data() + (size_t(y0 + y) * size_t(blockW) + size_t(x0)) * 4;
            for (int x = 0; x < copyW; ++x) {
                dst[x * 4 + 0] = src[x * 4 + 0];
                dst[x * 4 + 1] = src[x * 4 + 1];
                dst[x * 4 + 2] = src[x * 4 + 2];
                dst[x * 4 + 3] = uint8_t(unsigned(src[x * 4 + 3]) * _textColor.a / 255);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return true;
}

bool Label::updateTexture() {
    std::vector<uint8_t> pixels;
    int blockW = 0, blockH = 0;
    if (!renderText(pixels, blockW, blockH)) return false;
    ++_renderCount;
    Director::getInstance()->setNeedsRedraw();  // new text to show

    if (_texture) {
        _texture->updatePixels(blockW, blockH, std::move(pixels));
    } else {
        _texture = Texture2D::createWithPixels(blockW, blockH, std::move(pixels));
        if (_texture) {
            _texture->retain();
            // Once on the GPU the pixels are not kept: the text can be rendered again whenever
            // they are asked for (a new GL context, a read-back). Without GL they are not kept
            // at all. Only a text that was set turns into new pixels (getRenderCount).
            _texture->setPixelSource([this](std::vector<uint8_t>& rgba) {
                int w = 0, h = 0;
                return renderText(rgba, w, h);
            });
        }
    }
    // The text shares the atlas pages with the small images, so a label between two sprites
    // does not split their draw call. (A texture keeps its page, or finds another rectangle,
    // when its text changes; one that was empty or too large is placed once it fits.)
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (_texture && !_texture->isInAtlas() && cache)
        cache->getAtlas()->add(_texture, TextureAtlas::Fit::ROOM_TO_CHANGE);
    if (_texture && !Director::getInstance()->getRenderer()->isGLAvailable()) _texture->releasePixelsInMemory();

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
