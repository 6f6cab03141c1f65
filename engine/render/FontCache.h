#pragma once
// Open TrueType fonts by (file, pixel size), and system font names resolved to files through
// fontconfig. Labels look their font up each time they render, so every cached font can be
// closed when the caches are purged; the next render opens it again.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();
    // The font at that path and size. A file that cannot be opened (missing, damaged, out of
    // memory) gives the fallback font instead, logged once per file and size; null only when
    // the fallback cannot be opened either.
    TTF_Font* getFont(const std::string& fullPath, int pixelSize);
    // The font file fontconfig picks for a family name such as "Helvetica". When fontconfig
    // knows no font, or its file does not open, the fallback font's path (logged once);
    // empty only when there is no fallback font either.
    std::string resolveSystemFont(const std::string& familyName);
    // The game's own font for whatever cannot be found or opened, by name in the resource
    // folders ("fonts/arial.ttf" unless set).
    void setFallbackFont(const std::string& file);
    // Its full path; empty when it is not in the resource folders.
    std::string fallbackFontPath() const;
    // Whether the file opens as a TrueType font (start-up check); *error says why not.
    static bool probeFontFile(const std::string& fullPath, std::string* error = nullptr);
    void purge();  // closes every open font
    size_t openFontCount() const;

private:
    FontCache() = default;
    ~FontCache();
    std::string _fallbackFont = "fonts/arial.ttf";
};

}  // namespace engine
