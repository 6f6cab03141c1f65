#pragma once
// Where text gets its glyphs: a font library opens faces by (file, pixel size) and names
// system fonts; a face measures and draws one line at a time. Laying text out in lines and
// boxes is the engine's own (TextLayout), so every library wraps and aligns text alike.
// The platform backends install theirs (engine/fonts/FontCache: TrueType through SDL_ttf and
// fontconfig); until one is installed there are no fonts and text is not drawn.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/base/Types.h"

namespace engine {

// One typeface at one pixel size.
class Font {
public:
    virtual ~Font() = default;
    // The distance from one line's top to the next one's, in pixels (at least 1).
    virtual int getLineSkip() const = 0;
    // The width of the text drawn on one line, in pixels (0 for empty text).
    virtual int getTextWidth(const std::string& utf8) const = 0;
    // The line drawn in `color`, as straight-alpha RGBA8 rows top to bottom; false when it cannot
    // be drawn. Its width and height may differ a little from the measured ones.
    virtual bool renderLine(const std::string& utf8, const Color3B& color, std::vector<uint8_t>& rgba, int& width,
                            int& height) const = 0;
};

class FontLibrary {
public:
    virtual ~FontLibrary() = default;
    // The face of the file at the size; null when the file cannot be opened as a font. Owned
    // by the library and valid until purge().
    virtual Font* getFont(const std::string& fullPath, int pixelSize) = 0;
    // The font file a family name such as "Helvetica" stands for; empty when none.
    virtual std::string resolveSystemFont(const std::string& familyName) = 0;
    // The font that stands in for one that cannot be found; empty when there is none.
    virtual std::string fallbackFontPath() const { return {}; }
    // Closes every open face (they are opened again when next asked for).
    virtual void purge() = 0;
    // Closes everything and stops the library's own machinery (the engine's shutdown); it
    // starts again when next used.
    virtual void shutdown() { purge(); }
    virtual size_t openFontCount() const = 0;
};

// The library labels use: the one installed, or else one that has no fonts.
FontLibrary* getFontLibrary();
bool hasFontLibrary();
// Installs a library (not owned; null takes it away again). Call it before any text is made.
void setFontLibrary(FontLibrary* library);

}  // namespace engine
