/*
 * Packs images onto shared page textures, so that quads showing different images can bind the same
 * one. Placing an image only reserves a rectangle and marks its copy pending; the pixels reach the
 * page when it is next bound. The atlas retains its pages and so does every image on one, which
 * keeps a page alive until both have let go.
 */
#include "engine/render/TextureAtlas.h"

#include <GLES2/gl2.h>
#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

TextureAtlas::TextureAtlas() = default;

TextureAtlas::TextureAtlas(const Options& options) : _options(options) {}

TextureAtlas::~TextureAtlas() {
    for (Texture2D* page : _pages) page->release();
}

bool TextureAtlas::add(Texture2D* image, Fit fit) {
    if (!image || image->isInAtlas() || image->isAtlasPage()) return false;
    const int w = image->getPixelsWide(), h = image->getPixelsHigh();
    if (w <= 0 || h <= 0 || w > _options.maxImageSide || h > _options.maxImageSide) return false;
    if (w + 2 > _options.pageSize || h + 2 > _options.pageSize) return false;
    const Texture2D::TexParams& p = image->getTexParameters();
    if (p.minFilter != GL_LINEAR || p.magFilter != GL_LINEAR || p.wrapS != GL_CLAMP_TO_EDGE ||
        p.wrapT != GL_CLAMP_TO_EDGE)
        return false;
    // Set before placeOnPage(), which reads it to round the rectangle up: a 50 x 20 image takes 52
    // x 22 with its border, or 64 x 24 with room to change.
    image->_roomToChange = fit == Fit::ROOM_TO_CHANGE;
    for (Texture2D* page : _pages)
        if (image->placeOnPage(page)) return true;
    Texture2D* page = Texture2D::createAtlasPage(_options.pageSize);
    if (!page) return false;
    page->retain();
    _pages.push_back(page);
    return image->placeOnPage(page);
}

void TextureAtlas::remove(Texture2D* image) {
    if (image) image->leavePage();
}

void TextureAtlas::removeEmptyPages() {
    for (size_t i = 0; i < _pages.size();) {
        Texture2D* page = _pages[i];
        // A count of 1 is the atlas's own reference; a page held elsewhere stays.
        if (page->_layout->isEmpty() && page->getReferenceCount() == 1) {
            page->release();
            _pages.erase(_pages.begin() + long(i));
        } else {
            ++i;
        }
    }
}

void TextureAtlas::compact() {
    removeEmptyPages();
    if (_pages.size() < 2) {
        for (Texture2D* page : _pages) page->fitPageRows(true);
        return;
    }
    std::vector<Texture2D*> images;
    for (Texture2D* page : _pages)
        for (Texture2D* image : page->_layout->members) images.push_back(image);
    // Held only by the cache: a file image with one reference. Text and the like (no file) is
    // held by whoever shows it.
    auto inUse = [](const Texture2D* t) { return t->getPath().empty() || t->getReferenceCount() > 1; };
    // Sorted before the retain() below, which would make every file image look in use. Images only
    // the cache holds go last, so they tend to gather on the later pages.
    std::stable_sort(images.begin(), images.end(), [&](const Texture2D* a, const Texture2D* b) {
        if (inUse(a) != inUse(b)) return inUse(a);
        return a->getPixelsHigh() > b->getPixelsHigh();
    });
    // All leave before any is placed, so packing starts from emptied pages.
    for (Texture2D* image : images) {
        image->retain();
        image->leavePage();
    }
    for (Texture2D* image : images) {
        bool placed = false;
        for (Texture2D* page : _pages)
            if ((placed = image->placeOnPage(page))) break;
        // An image that finds no place keeps a texture of its own.
        if (!placed) {
            Texture2D* page = Texture2D::createAtlasPage(_options.pageSize);
            if (page) {
                page->retain();
                _pages.push_back(page);
                image->placeOnPage(page);
            }
        }
        image->release();
    }
    removeEmptyPages();
    // Losing rows changes the images' texture coordinates, so ones read earlier no longer hold.
    for (Texture2D* page : _pages) page->fitPageRows(true);
}

}  // namespace engine
