#pragma once
// An image in memory and, when a GL context exists, on the GPU (uploaded on first use).
// Images are drawn at twice the resolution they are shown at: the content size in points is
// the pixel size divided by the content scale factor (2).
#include <string>
#include <vector>
#include <cstdint>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

constexpr float kContentScaleFactor = 2.0f;

class Texture2D : public Ref {
public:
    struct TexParams { unsigned minFilter, magFilter, wrapS, wrapT; };  // GL enums
    // RGBA8 pixels, rows top to bottom.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
    // Decodes a PNG file (no other format, at most 8192 pixels a side) into RGBA8 pixels;
    // needs no GL.
    // Null when it cannot be read; *error (when given) then says why.
    static Texture2D* createWithImageFile(const std::string& fullPath, std::string* error = nullptr);
    // Whether the file decodes as an image, keeping nothing (the start-up asset check).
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
    unsigned bind();
    unsigned getName() const { return _name; }
    // Replaces the pixels (same or new size); uploaded again at the next bind.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    // The RGBA8 pixels. An image from a file gives up its copy in memory once it is on the
    // GPU; asking for the pixels (or a new GL context) reads the file again.
    const std::vector<uint8_t>& getPixels() const;
    bool hasPixelsInMemory() const { return !_pixels.empty() || _width == 0 || _height == 0; }
    void setPath(const std::string& path) { _path = path; }
    const std::string& getPath() const { return _path; }

private:
    Texture2D();
    void applyParams();
    void releaseGLName();
    bool reloadPixels() const;
    int _width = 0, _height = 0;
    mutable std::vector<uint8_t> _pixels;
    unsigned _name = 0;
    unsigned _generation = 0;   // GL context the name belongs to
    bool _pixelsDirty = true;
    TexParams _params;
    bool _paramsDirty = true;
    std::string _path;
};

}  // namespace engine
