#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

TextLayout layoutText(const Font& font, const std::string& text, int maxWidth) {
    TextLayout layout;
    std::vector<std::string>& lines = layout.lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0 || font.getTextWidth(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (line.empty() || font.getTextWidth(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                if (space == std::string::npos) break;
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    layout.lineSkip = std::max(1, font.getLineSkip());
    layout.widths.reserve(lines.size());
    for (const auto& line : lines) {
        layout.widths.push_back(font.getTextWidth(line));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    layout.height = int(lines.size()) * layout.lineSkip;
    return layout;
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
        if (alignment == TextHAlignment::CENTER) x0 = (blockW - layout.widths[i]) / 2;
        else if (alignment == TextHAlignment::RIGHT) x0 = blockW - layout.widths[i];
        const int y0 = int(i) * layout.lineSkip;
        const int copyW = std::min(w, blockW - x0);
        const int copyH = std::min(h, blockH - y0);
        for (int y = 0; y < copyH; ++y) {
            const uint8_t* src = line.data() + size_t(y) * size_t(w) * 4;
            uint8_t* dst = rgba.data() + (size_t(y0 + y) * size_t(blockW) + size_t(x0)) * 4;
            for (int x = 0; x < copyW; ++x) {
                dst[x * 4 + 0] = src[x * 4 + 0];
                dst[x * 4 + 1] = src[x * 4 + 1];
                dst[x * 4 + 2] = src[x * 4 + 2];
                dst[x * 4 + 3] = uint8_t(unsigned(src[x * 4 + 3]) * color.a / 255);
            }
        }
    }
}

}  // namespace engine
