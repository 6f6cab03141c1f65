/*
 * Packs small images onto shared pages and keeps account of which rectangles are taken.
 * TextureAtlas holds the pages: an image that passes the checks in add goes to the first page that
 * accepts it, or to a new one. AtlasLayout divides a page into shelves and each shelf into runs,
 * used or free, and counts the slots handed out. That count tells removeEmptyPages which pages
 * hold nothing, and compact relies on it after placing the images anew.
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
    // The border takes a pixel on each side, so a page of 512 pixels takes an image side of at
    // most 510.
    if (w + 2 > _options.pageSize || h + 2 > _options.pageSize) return false;
    const Texture2D::TexParams& p = image->getTexParameters();
    if (p.minFilter != GL_LINEAR || p.magFilter != GL_LINEAR || p.wrapS != GL_CLAMP_TO_EDGE ||
        p.wrapT != GL_CLAMP_TO_EDGE)
        return false;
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
        // A count of 1 means only the atlas still holds the page. After an erase the index stays
        // put, since the next page has moved into its position.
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
    // Sorting must come before the retains below, which would lift every count above 1 and make
    // cache-only images look in use. In-use heights 40 and 90 with a cache-only 200 come out as
    // 90, 40, 200.
    std::stable_sort(images.begin(), images.end(), [&](const Texture2D* a, const Texture2D* b) {
        if (inUse(a) != inUse(b)) return inUse(a);
        return a->getPixelsHigh() > b->getPixelsHigh();
    });
    // All images leave before the first is placed, so the sorted order decides who gets the
    // emptied pages. The extra reference keeps each image alive until the next loop has placed it.
    for (Texture2D* image : images) {
        image->retain();
        image->leavePage();
    }
    for (Texture2D* image : images) {
        bool placed = false;
        for (Texture2D* page : _pages)
            if ((placed = image->placeOnPage(page))) break;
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
    for (Texture2D* page : _pages) page->fitPageRows(true);
}

// ---- layout ----

bool AtlasLayout::allocate(int w, int h, Slot* out) {
    if (w <= 0 || h <= 0 || w > _size || h > _size) return false;
    auto takeFrom = [&](Shelf& shelf) {
        // The leftmost free run that is wide enough, else the room at the shelf's end.
        for (size_t i = 0; i < shelf.runs.size(); ++i) {
            Run& run = shelf.runs[i];
            if (run.used || run.w < w) continue;
            const int rest = run.w - w;
            run.w = w;
            run.used = true;
            *out = Slot{run.x, shelf.y, w, shelf.h};
            // A free run at x 100, 50 wide, asked for 30 becomes a used run at 100 and a free one
            // at 130, 20 wide.
            if (rest > 0) shelf.runs.insert(shelf.runs.begin() + long(i) + 1, Run{run.x + w, rest, false});
            return true;
        }
        if (_size - shelf.end < w) return false;
        shelf.runs.push_back(Run{shelf.end, w, true});
        *out = Slot{shelf.end, shelf.y, w, shelf.h};
        shelf.end += w;
        return true;
    };
    auto fits = [&](const Shelf& shelf) {
        if (_size - shelf.end >= w) return true;
        for (const Run& run : shelf.runs)
            if (!run.used && run.w >= w) return true;
        return false;
    };
    // A shelf of about this height first (the lowest that fits), then a new shelf, then any
    // taller shelf with room.
    Shelf* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (Shelf& shelf : _shelves) {
            // For a height of 20 the first pass accepts shelves 20 to 34 high. Taller ones are
            // considered only in the second pass, once no rows are left for a new shelf, so low
            // images don't waste tall rows.
            if (shelf.h < h || (pass == 0 && shelf.h > h + h / 2 + 4)) continue;
            if ((best && shelf.h >= best->h) || !fits(shelf)) continue;
            best = &shelf;
        }
        if (!best && pass == 0 && _size - _shelvesEnd >= h) {
            _shelves.push_back(Shelf{_shelvesEnd, h, {}, 0});
            _shelvesEnd += h;
            best = &_shelves.back();
        }
    }
    if (!best || !takeFrom(*best)) return false;
    ++_used;
    return true;
}

void AtlasLayout::free(const Slot& slot) {
    for (size_t s = 0; s < _shelves.size(); ++s) {
        Shelf& shelf = _shelves[s];
        // The slot's corner identifies it: y gives the shelf and x the run, so it must come back
        // as allocate returned it.
        if (shelf.y != slot.y) continue;
        for (size_t i = 0; i < shelf.runs.size(); ++i) {
            if (shelf.runs[i].x != slot.x || !shelf.runs[i].used) continue;
            shelf.runs[i].used = false;
            // Join free neighbours, so the space can take a wider image later.
            if (i + 1 < shelf.runs.size() && !shelf.runs[i + 1].used) {
                shelf.runs[i].w += shelf.runs[i + 1].w;
                shelf.runs.erase(shelf.runs.begin() + long(i) + 1);
            }
            if (i > 0 && !shelf.runs[i - 1].used) {
                shelf.runs[i - 1].w += shelf.runs[i].w;
                shelf.runs.erase(shelf.runs.begin() + long(i));
            }
            // A shelf never ends in a free run: that space goes back to the open end. With used
            // runs 0 to 60 and 60 to 100, freeing the second moves end from 100 to 60. Joining
            // neighbours first means one pop is enough.
            if (!shelf.runs.empty() && !shelf.runs.back().used) {
                shelf.end = shelf.runs.back().x;
                shelf.runs.pop_back();
            }
            if (_used > 0) --_used;
            break;
        }
        break;
    }
    // Empty shelves at the bottom give their rows back; an empty page starts afresh.
    while (!_shelves.empty() && _shelves.back().runs.empty()) {
        _shelvesEnd = _shelves.back().y;
        _shelves.pop_back();
    }
    if (_used == 0) {
        _shelves.clear();
        _shelvesEnd = 0;
    }
}

}  // namespace engine
