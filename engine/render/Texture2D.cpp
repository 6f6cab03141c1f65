#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/AtlasLayout.h"

namespace engine {

namespace {
unsigned drawRound = 1;
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
bool allOpaque(const std::vector<uint8_t>& rgba) {
    if (rgba.empty()) return false;
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}
bool isPageParams(const Texture2D::TexParams& p) {
    return p.minFilter == GL_LINEAR && p.magFilter == GL_LINEAR && p.wrapS == GL_CLAMP_TO_EDGE &&
           p.wrapT == GL_CLAMP_TO_EDGE;
}
}  // namespace

Texture2D::Texture2D() : _params{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE} {}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return nullptr;
    return createAutoreleasedWith<Texture2D>([&](Texture2D* texture) {
        texture->_width = width;
        texture->_height = height;
        texture->_opaque = allOpaque(rgba);
        texture->_pixels = std::move(rgba);
        return true;
    });
}


Texture2D* Texture2D::createWithImageFile(const std::string& fullPath, std::string* error) {
    int w = 0, h = 0;
    if (!hasCurrentGLContext()) {
        // Nothing is drawn: inflating the pixels now would cost most of a headless start.
        if (!probePngSize(fullPath, w, h, error)) return nullptr;
        return createAutoreleasedWith<Texture2D>([&](Texture2D* texture) {
            texture->_width = w;
            texture->_height = h;
            texture->_opacityKnown = false;
            texture->_path = fullPath;
            return true;
        });
    }
    std::vector<uint8_t> pixels;
    if (!decodePngFile(fullPath, w, h, pixels, error)) return nullptr;
    Texture2D* texture = createWithPixels(w, h, std::move(pixels));
    if (texture) texture->setPath(fullPath);
    return texture;
}

void Texture2D::releasePixelsInMemory() {
    // An upload still to come makes them again first.
    if (canRemakePixels()) std::vector<uint8_t>().swap(_pixels);
}

bool Texture2D::reloadPixels() const {
    if (_path.empty() && _pixelSource) {
        std::vector<uint8_t> pixels;
        if (!_pixelSource(pixels) || pixels.size() != size_t(_width) * size_t(_height) * 4) return false;
        _pixels = std::move(pixels);
        return true;
    }
    if (_path.empty() || _damaged) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!decodePngFile(_path, w, h, pixels, &error) || w != _width || h != _height) {
        // Said once: it is not tried again at every upload or question.
        _damaged = true;
        log("error: the game file \"%s\" cannot be %s and is not shown: %s. Reinstall the game to repair it.",
            _path.c_str(), _opacityKnown ? "read again" : "decoded", error.empty() ? "its size changed" : error.c_str());
        return false;
    }
    if (!_opacityKnown) {
        _opaque = allOpaque(pixels);
        _opacityKnown = true;
    }
    _pixels = std::move(pixels);
    return true;
}

bool Texture2D::isOpaque() const {
    // Decoded to answer this alone, without GL the pixels are not kept (they can be made again);
    // with a context their upload, coming next, lets them go.
    if (!_opacityKnown && !_damaged && reloadPixels() && !hasCurrentGLContext()) std::vector<uint8_t>().swap(_pixels);
    return _opaque;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (!hasPixelsInMemory()) reloadPixels();
    return _pixels;
}

bool Texture2D::probeImageFile(const std::string& fullPath, std::string* error) {
    // The checks the loader makes before decoding are the whole probe: inflating every image
    // of the game would cost the start most of its time.
    int w = 0, h = 0;
    return probePngSize(fullPath, w, h, error);
}

Texture2D::~Texture2D() {
    leavePage();
    releaseGLName();
}

unsigned Texture2D::getName() const { return _page ? _page->_name : _name; }

Texture2D* Texture2D::createAtlasPage(int size) {
    return createAutoreleasedWith<Texture2D>([&](Texture2D* page) {
        page->_width = size;
        page->_height = std::min(size, AtlasLayout::kMinPageRows);
        page->_layout = std::make_unique<AtlasLayout>(size);
        return true;
    });
}

void Texture2D::fitPageRows(bool shrink) {
    if (!_layout) return;
    const int used = _layout->getUsedRows(), most = _layout->getSize();
    int rows = std::min(most, AtlasLayout::kMinPageRows);
    while (rows < used && rows < most) rows *= 2;
    if (rows == _height || (rows < _height && !shrink)) return;
    _height = rows;
    const float w = float(_width), h = float(_height);
    for (Texture2D* m : _layout->members)
        m->_texRect = {(m->_slotX + 1) / w, (m->_slotY + 1) / h, (m->_slotX + 1 + m->_width) / w,
                       (m->_slotY + 1 + m->_height) / h};
}

bool Texture2D::placeOnPage(Texture2D* page) {
    AtlasLayout* layout = page->_layout.get();
    int w = _width + 2, h = _height + 2;  // a one-pixel border all round
    if (_roomToChange) {
        w = (w + 31) / 32 * 32;
        h = (h + 7) / 8 * 8;
    }
    AtlasLayout::Slot slot{};
    if (!layout->allocate(w, h, &slot)) return false;
    page->retain();
    _page = page;
    _slotX = slot.x, _slotY = slot.y, _slotW = slot.w, _slotH = slot.h;
    layout->members.push_back(this);
    const float pw = float(page->_width), ph = float(page->_height);
    _texRect = {(_slotX + 1) / pw, (_slotY + 1) / ph, (_slotX + 1 + _width) / pw, (_slotY + 1 + _height) / ph};
    _pageCopyPending = true;
    layout->uploadPending = true;
    page->fitPageRows(false);  // a new shelf below: more rows
    // Whatever the image had on the GPU of its own is not drawn any more.
    releaseGLName();
    return true;
}

void Texture2D::leavePage() {
    if (!_page) return;
    AtlasLayout* layout = _page->_layout.get();
    layout->free(AtlasLayout::Slot{_slotX, _slotY, _slotW, _slotH});
    auto& members = layout->members;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i] == this) {
            members[i] = members.back();
            members.pop_back();
            break;
        }
    Texture2D* page = _page;
    _page = nullptr;
    _texRect = {0, 0, 1, 1};
    _pageCopyPending = false;
    _pixelsDirty = true;  // on its own from now on: uploaded at its next bind
    _paramsDirty = true;
    page->release();
}

void Texture2D::copyToPage() {
    _pageCopyPending = false;
    const std::vector<uint8_t>& px = getPixels();
    if (_width <= 0 || _height <= 0 || px.size() != size_t(_width) * size_t(_height) * 4) return;
    // The image and a border of its own edge pixels around it.
    const int w = _width + 2, h = _height + 2;
    std::vector<uint8_t> framed(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = y == 0 ? 0 : (y > _height ? _height - 1 : y - 1);
        const uint8_t* src = px.data() + size_t(sy) * size_t(_width) * 4;
        uint8_t* dst = framed.data() + size_t(y) * size_t(w) * 4;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, size_t(_width) * 4);
        std::memcpy(dst + size_t(w - 1) * 4, src + size_t(_width - 1) * 4, 4);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _slotX, _slotY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    if (canRemakePixels()) std::vector<uint8_t>().swap(_pixels);
}

unsigned Texture2D::startDrawRound() { return ++drawRound; }

void Texture2D::releaseGPUCopy() {
    if (_page || !_name) return;
    releaseGLName();
    _pixelsDirty = true;  // a page: made again and its images put on again at the next bind
    _paramsDirty = true;
}

void Texture2D::releaseGLName() {
    // A name from a context that no longer exists is simply forgotten.
    if (_name && _generation == currentGLGeneration() && hasCurrentGLContext()) {
        GLuint name = _name;
        glDeleteTextures(1, &name);
    }
    _name = 0;
    _generation = 0;
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return;
    _opaque = allOpaque(rgba);
    _opacityKnown = true;
    _pixels = std::move(rgba);
    resize(width, height);
}

void Texture2D::updatePixelsFromSource(int width, int height) {
    if (width < 0 || height < 0 || !_pixelSource) return;
    _opaque = false;  // not known before the pixels are made: drawn with blending
    _opacityKnown = true;
    std::vector<uint8_t>().swap(_pixels);
    resize(width, height);
}

void Texture2D::resize(int width, int height) {
    _width = width;
    _height = height;
    _pixelsDirty = true;
    if (!_page) return;
    if (width > 0 && height > 0 && width + 2 <= _slotW && height + 2 <= _slotH) {
        // Still fits its rectangle: only the coordinates and the copy on the page change.
        const float pw = float(_page->_width), ph = float(_page->_height);
        _texRect = {(_slotX + 1) / pw, (_slotY + 1) / ph, (_slotX + 1 + width) / pw, (_slotY + 1 + height) / ph};
        _pageCopyPending = true;
        _page->_layout->uploadPending = true;
        return;
    }
    // Another rectangle on the same page, or a texture of its own.
    Texture2D* page = _page;
    page->retain();
    leavePage();
    if (width > 0 && height > 0 && width + 2 <= page->_layout->getSize() && height + 2 <= page->_layout->getSize())
        placeOnPage(page);
    page->release();
}

void Texture2D::setTexParameters(const TexParams& params) {
    _params = params;
    _paramsDirty = true;
    // A page samples linearly and clamps; anything else needs a texture of its own.
    if (_page && !isPageParams(params)) leavePage();
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({GL_LINEAR, GL_LINEAR, _params.wrapS, _params.wrapT});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters({GL_NEAREST, GL_NEAREST, _params.wrapS, _params.wrapT});
}

void Texture2D::applyParams() {
    GLenum wrapS = _params.wrapS, wrapT = _params.wrapT;
    // GLES 2.0 leaves a repeating non-power-of-two texture incomplete (it samples black).
    if (!isPowerOfTwo(_width) && wrapS != GL_CLAMP_TO_EDGE) wrapS = GL_CLAMP_TO_EDGE;
    if (!isPowerOfTwo(_height) && wrapT != GL_CLAMP_TO_EDGE) wrapT = GL_CLAMP_TO_EDGE;
    GLenum minFilter = _params.minFilter;
    // There are no mipmaps: a mipmapped minification filter would also leave it incomplete.
    if (minFilter != GL_NEAREST && minFilter != GL_LINEAR) minFilter = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
    _paramsDirty = false;
}

unsigned Texture2D::bind() {
    if (_page) return _page->bind();
    if (!hasCurrentGLContext()) return 0;
    _boundRound = drawRound;
    if (_name && _generation != currentGLGeneration()) {
        _name = 0;  // made in a context that is gone
    }
    glActiveTexture(GL_TEXTURE0);
    if (!_name) {
        GLuint name = 0;
        glGenTextures(1, &name);
        _name = name;
        _generation = currentGLGeneration();
        _pixelsDirty = true;
        _paramsDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    if (_layout && !_pixelsDirty && (_allocatedW != _width || _allocatedH != _height)) {
        // A page of another size: its texture is made again at that size and its images copied
        // to it again from their own pixels. Copying the rows it had on the GPU would hold the
        // old and the new texture at once, and a page grows just when a new scene's images
        // arrive while the old scene's are still there: the moment memory peaks anyway.
        GLuint old = _name, fresh = 0;
        glDeleteTextures(1, &old);
        glGenTextures(1, &fresh);
        _name = fresh;
        glBindTexture(GL_TEXTURE_2D, _name);
        _pixelsDirty = true;
        _paramsDirty = true;
    }
    if (_pixelsDirty && _layout) {
        // A page: space for its images, which are copied in below.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        _allocatedW = _width;
        _allocatedH = _height;
        _pixelsDirty = false;
        for (Texture2D* member : _layout->members) member->_pageCopyPending = true;
        _layout->uploadPending = !_layout->members.empty();
    }
    if (_pixelsDirty) {
        if (!hasPixelsInMemory()) reloadPixels();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _pixels.empty() ? nullptr : _pixels.data());
        _pixelsDirty = false;
        // An image from a file (or text) need not stay in memory twice: it can be made again.
        if (canRemakePixels()) std::vector<uint8_t>().swap(_pixels);
    }
    if (_paramsDirty) applyParams();
    if (_layout && _layout->uploadPending) {
        _layout->uploadPending = false;
        for (Texture2D* member : _layout->members)
            if (member->_pageCopyPending) member->copyToPage();
    }
    return _name;
}

}  // namespace engine
