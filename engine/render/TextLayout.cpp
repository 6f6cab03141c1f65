/*
 * Breaks text into measured lines and paints them into one RGBA8 block. layoutText first settles
 * the lines, then measures them, so the block is as wide as its widest line and one line skip high
 * per line. drawText works from that finished layout: it places lines by the stored widths without
 * measuring again, so it needs the same font and one width per line.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

TextLayout layoutText(const Font& font, const std::string& text, int maxWidth) {
    TextLayout layout;
    layoutText(font, text, maxWidth, layout);
    return layout;
}

void layoutText(const Font& font, const std::string& text, int maxWidth, TextLayout& layout) {
    // The lines are written over the ones already there, so a label whose figure changes every
    // frame reuses its line strings and vectors instead of making new ones.
    std::vector<std::string>& lines = layout.lines;
    size_t count = 0;
    // The reference holds only until the next call, since growing the vector can move the strings.
    auto nextLine = [&]() -> std::string& {
        if (count == lines.size()) lines.emplace_back();
        return lines[count++];
    };
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        std::string& whole = nextLine();
        whole.assign(text, start, stop - start);
        if (maxWidth > 0 && font.getTextWidth(whole) > maxWidth) {
            // Copied because its slot is given back below and the first wrapped line overwrites
            // it.
            const std::string paragraph = whole;
            --count;
            std::string line;
            size_t pos = 0;
            // Equality lets a trailing space yield a last empty word, so "ab " keeps its space if
            // it fits.
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // An empty line takes any word, however wide, and this also drops the paragraph's
                // leading spaces.
                if (line.empty() || font.getTextWidth(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    nextLine() = line;
                    line = word;
                }
                if (space == std::string::npos) break;
                pos = space + 1;
            }
            nextLine() = line;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Drops lines left from a longer text; even an empty text keeps one empty line.
    lines.resize(count);
    layout.lineSkip = std::max(1, font.getLineSkip());
    layout.widths.resize(count);
    layout.width = 0;
    for (size_t i = 0; i < count; ++i) {
        layout.widths[i] = font.getTextWidth(lines[i]);
        layout.width = std::max(layout.width, layout.widths[i]);
    }
    layout.height = int(count) * layout.lineSkip;
}

void drawText(const Font& font, const TextLayout& layout, TextHAlignment alignment, const Color4B& color,
              std::vector<uint8_t>& rgba) {
    const int blockW = layout.width, blockH = layout.height;
    rgba.assign(size_t(blockW) * size_t(blockH) * 4, 0);
    const Color3B fg(color.r, color.g, color.b);
    std::vector<uint8_t> line;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        int w = 0, h = 0;
        if (!font.renderLine(layout.lines[i], fg, line, w, h)) continue;
        int x0 = 0;
        // A 41-pixel line in a 100-pixel block starts at 59 / 2 = 29.
        if (alignment == TextHAlignment::CENTER) x0 = (blockW - layout.widths[i]) / 2;
        else if (alignment == TextHAlignment::RIGHT) x0 = blockW - layout.widths[i];
        const int y0 = int(i) * layout.lineSkip;
        // The rendered image can differ from the measured size; clipping keeps the copy inside the
        // block.
        const int copyW = std::min(w, blockW - x0);
        const int copyH = std::min(h, blockH - y0);
        for (int y = 0; y < copyH; ++y) {
            const uint8_t* src = line.data() + size_t(y) * size_t(w) * 4;
            uint8_t* dst = rgba.data() + (size_t(y0 + y) * size_t(blockW) + size_t(x0)) * 4;
            for (int x = 0; x < copyW; ++x) {
                dst[x * 4 + 0] = src[x * 4 + 0];
                dst[x * 4 + 1] = src[x * 4 + 1];
                dst[x * 4 + 2] = src[x * 4 + 2];
                // Coverage 128 at colour alpha 128 gives 16384 / 255 = 64.
                dst[x * 4 + 3] = uint8_t(unsigned(src[x * 4 + 3]) * color.a / 255);
            }
        }
    }
}

}  // namespace engine
