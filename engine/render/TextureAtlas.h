#pragma once
// Shared pages for small images, so that sprites and labels with different images still go out
// in one draw call. An image placed on a page keeps being its own Texture2D for everyone who
// uses it (size, pixels, path); only what is bound when it is drawn changes: the page, sampled
// in the image's rectangle (Texture2D::getTexRect). Each image gets a one-pixel border copied
// from its own edge pixels, so linear filtering at its edges reads what clamping to the edge
// would give on a texture of its own.
//
// Pages are filled shelf by shelf (rows of equal height, left to right). A freed rectangle is
// given to the next image that fits in it, and a page with no image left starts empty again,
// so images loaded and dropped again and again (scene after scene) reuse the same space.
//
// Where images go is decided on the page's whole size, but its texture holds only the rows
// its shelves use (rounded up to a power of two, so coordinates on it stay exact): it grows
// when a shelf is added below and shrinks again when compacting finds the lower shelves gone.
// A texture of the new size is then made in place of the old one, which is let go first, and
// the images are put on it again from their pixels (files are read again, text drawn again):
// a copy on the GPU would hold both textures at once, just when a scene change peaks anyway.
//
// Ownership: the atlas holds its pages (retained); every image on a page retains that page, so
// a page lives as long as any of its images, also after the atlas is gone.
#include <cstddef>
#include <vector>
#include "engine/render/AtlasLayout.h"

namespace engine {

class Texture2D;

class TextureAtlas {
public:
    struct Options {
        int pageSize = 2048;      // pixels on each side of a page (its texture: fewer rows)
        int maxImageSide = 512;   // larger images stay on textures of their own
    };
    static constexpr int kMinPageRows = AtlasLayout::kMinPageRows;
    // EXACT: the image's own size (a file). ROOM_TO_CHANGE: rounded up, so an image whose
    // pixels are replaced now and then with a slightly different size (text: a distance
    // counting up) keeps fitting in the rectangle it already has.
    enum class Fit { EXACT, ROOM_TO_CHANGE };
    TextureAtlas();
    explicit TextureAtlas(const Options& options);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Places the image on a page. False (the image stays on its own) when it is empty, larger
    // than maxImageSide, already on a page, or has texture parameters a page cannot give it
    // (a repeating wrap mode, nearest filtering).
    bool add(Texture2D* image, Fit fit = Fit::EXACT);
    // Takes an image off its page: from then on it is bound on its own.
    static void remove(Texture2D* image);

    size_t getPageCount() const { return _pages.size(); }
    Texture2D* getPage(size_t i) const { return _pages[i]; }
    // Lets go of pages no image uses any more.
    void removeEmptyPages();
    // When the images are spread over more than one page, places them all again, those in use
    // first (an image only the texture cache holds comes last), the tallest first, so that
    // what one scene draws shares as few pages as it fits in. Every image is copied to its page
    // again at the next bind. Then every page's texture is cut down to the rows it still uses.
    // The director calls it once a new scene runs.
    void compact();
    const Options& getOptions() const { return _options; }

private:
    Options _options;
    std::vector<Texture2D*> _pages;  // retained
};

}  // namespace engine
