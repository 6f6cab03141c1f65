#include "engine/render/Font.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// What labels get before a platform installs its font library: no face, so no text is drawn
// (said once).
class NoFonts : public FontLibrary {
public:
    Font* getFont(const std::string& fullPath, int) override {
        if (!_said) log("no font library: the text in \"%s\" is not drawn", fullPath.c_str());
        _said = true;
        return nullptr;
    }
    std::string resolveSystemFont(const std::string&) override { return {}; }
    void purge() override {}
    size_t openFontCount() const override { return 0; }

private:
    bool _said = false;
};

FontLibrary* g_library = nullptr;

}  // namespace

FontLibrary* getFontLibrary() {
    static NoFonts none;
    return g_library ? g_library : &none;
}

bool hasFontLibrary() { return g_library != nullptr; }

void setFontLibrary(FontLibrary* library) { g_library = library; }

}  // namespace engine
