#pragma once
// The TrueType font library of the SDL and browser backends: files opened through SDL_ttf by
// (file, pixel size), and system font names resolved to files through fontconfig (none in the
// browser). The backends install it as the engine's font library when their view is made.
// Labels look their font up each time they lay out or draw their text, so every cached face
// can be closed when the caches are purged; the next use opens it again.
#include <string>
#include "engine/render/Font.h"

namespace engine {

class FontCache : public FontLibrary {
public:
    static FontCache* getInstance();
    // Makes it the engine's font library (Font.h), unless another one is installed.
    static void installIfNone();
    // The font at that path and size. A file that cannot be opened (missing, damaged, out of
    // memory) gives the fallback font instead, logged once per file and size; null only when
    // the fallback cannot be opened either.
    Font* getFont(const std::string& fullPath, int pixelSize) override;
    // The font file fontconfig picks for a family name such as "Helvetica". When fontconfig
    // knows no font, or its file does not open, the fallback font's path (logged once);
    // empty only when there is no fallback font either.
    std::string resolveSystemFont(const std::string& familyName) override;
    // The game's own font for whatever cannot be found or opened, by name in the resource
    // folders ("fonts/arial.ttf" unless set).
    void setFallbackFont(const std::string& file);
    // Its full path; empty when it is not in the resource folders.
    std::string fallbackFontPath() const override;
    // Whether the file opens as a TrueType font (start-up check); *error says why not.
    static bool probeFontFile(const std::string& fullPath, std::string* error = nullptr);
    void purge() override;  // closes every open font
    size_t openFontCount() const override;
    // Closes the fonts and stops SDL_ttf (the engine's shutdown).
    void shutdown() override;

private:
    FontCache() = default;
    ~FontCache() override;
    std::string _fallbackFont = "fonts/arial.ttf";
};

}  // namespace engine
