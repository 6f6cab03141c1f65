#pragma once
// An image in memory and, when a GL context exists, on the GPU (uploaded on first use).
// Images are drawn at twice the resolution they are shown at: the content size in points is
// the pixel size divided by the content scale factor (2).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class AtlasLayout;

constexpr float kContentScaleFactor = 2.0f;

class Texture2D : public Ref {
public:
    struct TexParams { unsigned minFilter, magFilter, wrapS, wrapT; };  // GL enums
    // RGBA8 pixels, rows top to bottom.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
    // An image from a PNG file (no other format, at most 8192 pixels a side), as RGBA8 pixels.
    // With a GL context the file is decoded at once. Without one no pixel is ever shown, so the
    // file is only checked (header, chunks, checksums) and sized from its header; its pixels are
    // decoded when something asks for them (getPixels, isOpaque, an upload once a context
    // exists). A compressed stream that is broken behind sound checksums then shows as
    // isDamaged, with the error logged, instead of at load.
    // Null when it cannot be read; *error (when given) then says why.
    static Texture2D* createWithImageFile(const std::string& fullPath, std::string* error = nullptr);
    // Whether the file is a whole, undamaged image, keeping nothing (the start-up asset check).
    // A PNG is checked chunk by chunk (header, checksums, image data, end) without inflating
    // its pixels, which would cost the start most of its time; other formats are decoded.
    static bool probeImageFile(const std::string& fullPath, std::string* error = nullptr);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(_width / kContentScaleFactor, _height / kContentScaleFactor); }
    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _params; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering
    // Binds to texture unit 0, uploading first if needed. Returns the GL name (0 without GL).
    // An image on an atlas page binds the page: drawing that samples the whole texture
    // (coordinates 0…1 and beyond) needs an image of its own, which any repeating wrap mode
    // or nearest filtering set through setTexParameters gives it.
    unsigned bind();
    unsigned getName() const;
    // Replaces the pixels (same or new size); uploaded again at the next bind.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    // The pixel source (setPixelSource) now makes other pixels, of this size: the copy in
    // memory goes, and the source makes the new ones when they are asked for or uploaded.
    void updatePixelsFromSource(int width, int height);
    // No pixel of it is transparent (known from its pixels, also after they are let go); what
    // shows it at full opacity can be drawn without blending. An image whose pixels have not
    // been decoded yet is decoded to tell.
    bool isOpaque() const;
    // Its file could not be decoded when its pixels were first asked for (see
    // createWithImageFile): it has no pixels, and is not read again.
    bool isDamaged() const { return _damaged; }

    // Atlas pages (see TextureAtlas). What a draw of this image binds: its page, or itself.
    Texture2D* getBoundTexture() { return _page ? _page : this; }
    const Texture2D* getBoundTexture() const { return _page ? _page : this; }
    bool isInAtlas() const { return _page != nullptr; }
    bool isAtlasPage() const { return _layout != nullptr; }
    const AtlasLayout* getAtlasLayout() const { return _layout.get(); }  // a page's, else null
    // Where the image lies in what is bound, as texture coordinates (v = 0 at the top row): the
    // whole texture (0, 0)-(1, 1) on its own, its rectangle when it is on a page.
    struct TexRect { float u0, v0, u1, v1; };
    const TexRect& getTexRect() const { return _texRect; }
    // The RGBA8 pixels. An image from a file gives up its copy in memory once it is on the
    // GPU; asking for the pixels (or a new GL context) reads the file again.
    const std::vector<uint8_t>& getPixels() const;
    bool hasPixelsInMemory() const { return !_pixels.empty() || _width == 0 || _height == 0; }
    // Pixels that can be made again (a label's text) need not stay in memory either: the source
    // fills the vector with width x height RGBA8 pixels when they are asked for or uploaded.
    // Its owner clears it before it goes.
    using PixelSource = std::function<bool(std::vector<uint8_t>& rgba)>;
    void setPixelSource(PixelSource source) { _pixelSource = std::move(source); }
    bool canRemakePixels() const { return !_path.empty() || bool(_pixelSource); }
    // Lets go of the copy in memory when it can be made again (the next bind or getPixels
    // makes it); otherwise does nothing.
    void releasePixelsInMemory();
    // Draw rounds: every bind marks the texture (a page for the images on it) with the current
    // round. A new round starts when what is drawn changes wholesale (a fade's second half
    // shows only the new scene); a texture not bound since then can give up its copy on the GPU.
    static unsigned startDrawRound();
    bool wasBoundInRound(unsigned round) const { return _boundRound >= round; }
    // Lets go of the copy on the GPU; the next bind uploads it again (from the file, the pixel
    // source or the pixels kept). A page puts all its images on again. Not for an image on a
    // page: the page is what has the copy.
    void releaseGPUCopy();
    void setPath(const std::string& path) { _path = path; }
    const std::string& getPath() const { return _path; }

private:
    friend class TextureAtlas;
    friend class Creation;
    Texture2D();
    static Texture2D* createAtlasPage(int size);
    bool placeOnPage(Texture2D* page);   // false when the page has no room
    // A page: its texture's rows for what its shelves use (a power of two); `shrink` lets it
    // lose rows. The images keep their places; only their share of the height changes.
    void fitPageRows(bool shrink);
    void leavePage();
    void copyToPage();                   // with the page bound
    void applyParams();
    void releaseGLName();
    void resize(int width, int height);  // new pixels of this size are set or to be made
    bool reloadPixels() const;
    int _width = 0, _height = 0;
    mutable std::vector<uint8_t> _pixels;
    unsigned _name = 0;
    unsigned _generation = 0;   // GL context the name belongs to
    unsigned _boundRound = 0;   // the draw round of its last bind
    int _allocatedW = 0, _allocatedH = 0;  // a page: the size its GL texture has
    bool _pixelsDirty = true;
    mutable bool _opaque = false;
    mutable bool _opacityKnown = true;  // false until the pixels of a file not yet decoded are
    mutable bool _damaged = false;
    TexParams _params;
    bool _paramsDirty = true;
    std::string _path;
    PixelSource _pixelSource;
    // On a page: the page (retained), the rectangle given to the image (with its border).
    Texture2D* _page = nullptr;
    int _slotX = 0, _slotY = 0, _slotW = 0, _slotH = 0;
    bool _roomToChange = false;
    bool _pageCopyPending = false;
    TexRect _texRect{0, 0, 1, 1};
    std::unique_ptr<AtlasLayout> _layout;  // only on a page
};

}  // namespace engine
