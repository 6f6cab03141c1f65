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
    // Null when the file cannot be opened as a font (logged once per file and size).
    TTF_Font* getFont(const std::string& fullPath, int pixelSize);
    // The font file fontconfig picks for a family name such as "Helvetica"; empty when none.
    // A family set with setSystemFont is answered with that file instead.
    std::string resolveSystemFont(const std::string& familyName);
    // Where there is no fontconfig (the browser) the host names the files the game ships.
    void setSystemFont(const std::string& familyName, const std::string& fullPath);
    // Whether the file opens as a TrueType font (start-up check); *error says why not.
    static bool probeFontFile(const std::string& fullPath, std::string* error = nullptr);
    void purge();  // closes every open font
    size_t openFontCount() const;

private:
    FontCache() = default;
    ~FontCache();
};

}  // namespace engine
