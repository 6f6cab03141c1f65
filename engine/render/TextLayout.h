#pragma once
// Text in lines and a box: splits at line breaks, wraps at spaces to a width, measures the
// block, and draws it with a Font into one straight-alpha RGBA8 image. Measuring needs no
// drawing, so a label knows its size before (and without) its pixels are made.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/base/Types.h"

namespace engine {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // of each line, in pixels
    int lineSkip = 1;
    int width = 0, height = 0;  // the whole block, in pixels
};

// Only spaces and line breaks end a line: a word wider than maxWidth pixels stays whole on a
// line of its own and overflows (maxWidth 0 = no wrapping). A "\r" before a line break is dropped.
TextLayout layoutText(const Font& font, const std::string& text, int maxWidth);
// The same into an existing layout, keeping its storage: laying out a text of as many lines as
// before, each no longer than before, allocates nothing.
void layoutText(const Font& font, const std::string& text, int maxWidth, TextLayout& layout);

// The block's pixels (layout.width x layout.height), each line placed by the alignment; the
// colour's alpha scales the glyphs' coverage.
void drawText(const Font& font, const TextLayout& layout, TextHAlignment alignment, const Color4B& color,
              std::vector<uint8_t>& rgba);

}  // namespace engine
