#include "engine/fonts/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
// The browser has no fontconfig: there every system font is the game's own font, which is the
// one fontconfig gives natively for the menus' "Helvetica" (Liberation Sans).
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#define VELMORA_HAVE_FONTCONFIG 1
#endif
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// A font file's bytes, read once and shared by its faces of every size: a face opened on the
// file itself reads it a few bytes at a time, two system calls for each of its tables and
// glyphs.
using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Far above any font of the game or the system's; a larger file is not opened.
const size_t kMaxFontFileBytes = 64 << 20;

FontBytes readFontFile(const std::string& fullPath) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::string whyNotOpened;
    const FileUtils::ReadResult read = FileUtils::readWholeFile(fullPath, kMaxFontFileBytes, *bytes, &whyNotOpened);
    if (read == FileUtils::ReadResult::CANNOT_OPEN) {
        SDL_SetError("%s", whyNotOpened.c_str());  // the font library's error is SDL's
        return nullptr;
    }
    if (read != FileUtils::ReadResult::OK || bytes->empty()) {
        SDL_SetError("cannot read the file");
        return nullptr;
    }
    return bytes;
}

// One open TrueType face of a file, shared by the file's every size: SDL_ttf gives each face
// its own copies of the file's layout tables (about 100 KB for the game's font), so a face per
// size would hold the same tables many times. Before each use the face is set to the size
// asked for; setting it is what opening the face at that size does, so the text is the same.
class SharedFace {
public:
    SharedFace(TTF_Font* font, FontBytes bytes, int size) : _font(font), _bytes(std::move(bytes)), _size(size) {}
    ~SharedFace() {
        if (TTF_WasInit()) TTF_CloseFont(_font);
    }
    SharedFace(const SharedFace&) = delete;
    SharedFace& operator=(const SharedFace&) = delete;
    bool hasBytes(const std::vector<uint8_t>& bytes) const { return *_bytes == bytes; }
    // The face at that size; null when it cannot be set to it.
    TTF_Font* at(int size) {
        if (size != _size) {
            if (TTF_SetFontSize(_font, size) != 0) {
                _size = 0;  // half set, perhaps: set again at the next use
                return nullptr;
            }
            _size = size;
        }
        return _font;
    }

private:
    TTF_Font* _font;   // owned
    FontBytes _bytes;  // what the face reads its tables and glyphs from
    int _size;         // the size the face is set to now
};

// A font file at one pixel size.
class TtfFont : public Font {
public:
    TtfFont(std::shared_ptr<SharedFace> face, int size) : _face(std::move(face)), _size(size) {}
    int getLineSkip() const override {
        TTF_Font* font = _face->at(_size);
        return font ? TTF_FontLineSkip(font) : 0;
    }
    int getTextWidth(const std::string& text) const override {
        if (text.empty()) return 0;
        TTF_Font* font = _face->at(_size);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }
    bool renderLine(const std::string& text, const Color3B& color, std::vector<uint8_t>& rgba, int& width,
                    int& height) const override {
        TTF_Font* font = _face->at(_size);
        if (!font) return false;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
        if (!rendered) return false;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!converted) return false;
        width = converted->w;
        height = converted->h;
        rgba.resize(size_t(width) * size_t(height) * 4);
        SDL_LockSurface(converted);
        for (int y = 0; y < height; ++y)
            std::memcpy(rgba.data() + size_t(y) * size_t(width) * 4,
                        static_cast<const uint8_t*>(converted->pixels) + size_t(y) * size_t(converted->pitch),
                        size_t(width) * 4);
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
        return true;
    }

private:
    std::shared_ptr<SharedFace> _face;
    int _size;
};

// Fonts are found by (file, pixel size) without building a key: a label asks for its font each
// time its text changes, and copying a long path there would allocate every time.
struct FontKeyRef {
    const std::string& path;
    int size;
};
struct FontKeyLess {
    using is_transparent = void;
    using Key = std::pair<std::string, int>;
    static bool less(const std::string& ap, int as, const std::string& bp, int bs) {
        const int c = ap.compare(bp);
        return c != 0 ? c < 0 : as < bs;
    }
    bool operator()(const Key& a, const Key& b) const { return less(a.first, a.second, b.first, b.second); }
    bool operator()(const Key& a, const FontKeyRef& b) const { return less(a.first, a.second, b.path, b.size); }
    bool operator()(const FontKeyRef& a, const Key& b) const { return less(a.path, a.size, b.first, b.second); }
};

struct FontState {
    std::map<std::pair<std::string, int>, std::unique_ptr<TtfFont>, FontKeyLess> fonts;
    std::set<std::pair<std::string, int>> failed;
    std::map<std::string, std::string> systemFonts;
    std::map<std::string, std::shared_ptr<SharedFace>> faces;  // the open faces, by path
    ~FontState() {
        // At exit the fonts are closed only while the font renderer still runs.
        fonts.clear();
        faces.clear();
#ifdef VELMORA_HAVE_FONTCONFIG
        if (fontconfigStarted) FcFini();  // its configuration is otherwise never freed
#endif
    }
    bool fontconfigStarted = false;
};
FontState& state() {
    static FontState s;
    return s;
}

// The face for the file at that size: the one open for its path, or else one open for a copy
// of the file under another name (the game's font is the system's Liberation Sans, which
// fontconfig gives for "Helvetica"), or else a new one. Null, with SDL's error set, when the
// file cannot be opened or the face cannot be set to the size.
std::shared_ptr<SharedFace> faceFor(const FontState& s, const std::string& fullPath, int pixelSize) {
    auto it = s.faces.find(fullPath);
    if (it != s.faces.end()) return it->second->at(pixelSize) ? it->second : nullptr;
    FontBytes bytes = fullPath.empty() ? nullptr : readFontFile(fullPath);
    if (!bytes) return nullptr;
    for (const auto& open : s.faces)
        if (open.second->hasBytes(*bytes) && open.second->at(pixelSize)) return open.second;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The read-only memory is closed with the face.
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    return font ? std::make_shared<SharedFace>(font, std::move(bytes), pixelSize) : nullptr;
}

#ifdef VELMORA_HAVE_FONTCONFIG
// The font file fontconfig picks for the family name; empty when it picks none.
std::string fontconfigFile(FontState& s, const std::string& familyName) {
    if (!FcInit()) return {};
    s.fontconfigStarted = true;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(familyName.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::string file;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
#endif

bool ensureTTF() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log("the font renderer does not start: %s", TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

FontCache* FontCache::getInstance() {
    static FontCache instance;
    return &instance;
}

FontCache::~FontCache() = default;  // the fonts are closed with the state above

Font* FontCache::getFont(const std::string& fullPath, int pixelSize) {
    if (pixelSize <= 0 || !ensureTTF()) return nullptr;
    auto& s = state();
    auto it = s.fonts.find(FontKeyRef{fullPath, pixelSize});
    if (it != s.fonts.end()) return it->second.get();
    auto key = std::make_pair(fullPath, pixelSize);
    const std::string fallback = fallbackFontPath();
    if (!s.failed.count(key)) {
        if (std::shared_ptr<SharedFace> face = faceFor(s, fullPath, pixelSize)) {
            s.faces[fullPath] = face;
            return s.fonts.emplace(key, std::make_unique<TtfFont>(std::move(face), pixelSize)).first->second.get();
        }
        // A face that cannot take this size is not kept for the path; the fonts of other sizes
        // keep theirs.
        s.faces.erase(fullPath);
        s.failed.insert(key);
        log("font \"%s\" cannot be opened%s%s; %s", fullPath.c_str(), fullPath.empty() ? "" : ": ",
            fullPath.empty() ? "" : TTF_GetError(),
            fallback.empty() || fallback == fullPath ? "its text is not drawn" : "using the game's own font instead");
    }
    // Until the caches are purged the file is not tried again: the text keeps one look.
    if (fallback.empty() || fallback == fullPath) return nullptr;
    return getFont(fallback, pixelSize);
}

std::string FontCache::resolveSystemFont(const std::string& familyName) {
    auto& s = state();
    auto it = s.systemFonts.find(familyName);
    if (it != s.systemFonts.end()) return it->second;
#ifdef VELMORA_HAVE_FONTCONFIG
    std::string file = fontconfigFile(s, familyName);
    std::string why;
    if (file.empty()) why = "no font file for the system font \"" + familyName + "\"";
    else if (!probeFontFile(file, &why)) why = "the system font \"" + familyName + "\" (" + file + ") does not open: " + why;
    if (!why.empty()) {
        file = fallbackFontPath();
        log("%s; %s", why.c_str(), file.empty() ? "its text is not drawn" : ("using " + _fallbackFont + " instead").c_str());
    }
#else
    const std::string file = fallbackFontPath();
#endif
    s.systemFonts.emplace(familyName, file);
    return file;
}

void FontCache::setFallbackFont(const std::string& file) {
    _fallbackFont = file;
    state().systemFonts.clear();
}

std::string FontCache::fallbackFontPath() const {
    return _fallbackFont.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(_fallbackFont);
}

bool FontCache::probeFontFile(const std::string& fullPath, std::string* error) {
    if (!ensureTTF()) {
        if (error) *error = TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), 12);
    if (!font) {
        if (error) *error = TTF_GetError();
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

void FontCache::purge() {
    auto& s = state();
    s.fonts.clear();
    s.faces.clear();
    s.failed.clear();
}

void FontCache::shutdown() {
    purge();
    if (TTF_WasInit()) TTF_Quit();
}

void FontCache::installIfNone() {
    if (!hasFontLibrary()) setFontLibrary(getInstance());
}

size_t FontCache::openFontCount() const { return state().fonts.size(); }

}  // namespace engine
