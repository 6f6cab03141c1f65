#pragma once
// Text from a font file ("fonts/arial.ttf") or a system font name ("Helvetica"), through the
// font library (render/Font.h). With a text box (dimensions) the content size is the box and
// the text is wrapped at spaces and aligned inside it; text that does not fit (a line wider than
// the box, or more wrapped lines than the box is high) keeps its own lines and is drawn smaller,
// in proportion, to the box's width. Without a box the content size is the size of the text.
// The text is laid out again only when it changes; its pixels are drawn only when something
// asks for them (an upload to the GPU, a read-back), so where nothing is drawn they never are.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class Font;
class Texture2D;

// Closes the open fonts (labels open them again when they next render their text).
void purgeFontCache();

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    float getFontSize() const { return _fontSize; }
    const std::string& getFontPath() const { return _fontPath; }
    // How many times the text was laid out anew, to be drawn from new pixels (tests check that
    // unchanged text costs nothing).
    unsigned getRenderCount() const { return _renderCount; }
    Texture2D* getTexture() const { return _texture; }    // the rendered text (null before the first render)
    const Rect& getTextRect() const { return _textRect; } // where it lies inside the content box
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    friend class Creation;
    Label() = default;
    bool initLabel(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                   TextHAlignment h, TextVAlignment v);
    // Lays the text out again, sets the content size and gives the texture the new size (its
    // pixels are made when asked for); false without a font.
    bool updateTexture();
    // The text's pixels (rows top to bottom) at the laid-out size; false without a font.
    bool renderText(std::vector<uint8_t>& pixels) const;
    Font* font() const;

    std::string _text;
    std::string _fontPath;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    Texture2D* _texture = nullptr;  // retained
    TextLayout _layout;             // the text in lines, as last laid out
    Rect _textRect;                 // where the rendered text lies inside the content box
    unsigned _renderCount = 0;
};

}  // namespace engine
