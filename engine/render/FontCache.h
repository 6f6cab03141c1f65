#pragma once
// The desktop's font library: TrueType files opened through SDL_ttf by (file, pixel size), and
// system font names resolved to files through fontconfig. Labels look their font up each time
// they lay out or draw their text, so every cached face can be closed when the caches are
// purged; the next use opens it again.
#include <string>
#include "engine/render/Font.h"

namespace engine {

class FontCache : public FontLibrary {
public:
    static FontCache* getInstance();
    // Null when the file cannot be opened as a font (logged once per file and size).
    Font* getFont(const std::string& fullPath, int pixelSize) override;
    // The font file fontconfig picks for a family name such as "Helvetica"; empty when none.
    std::string resolveSystemFont(const std::string& familyName) override;
    // Whether the file opens as a TrueType font (start-up check); *error says why not.
    static bool probeFontFile(const std::string& fullPath, std::string* error = nullptr);
    void purge() override;  // closes every open font
    size_t openFontCount() const override;
    // Closes the fonts and stops SDL_ttf (the engine's shutdown).
    void shutdown();

private:
    FontCache() = default;
    ~FontCache() override;
};

}  // namespace engine
