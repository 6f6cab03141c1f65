// The browser build's app icons, in the sizes phones ask for when the page is installed: 192 and
// 512 pixels, and a 512-pixel "maskable" one that the phone crops to its own shape (a circle, a
// squircle ...), so it fills the whole square and keeps the picture inside the middle 80 %.
// iPhones take a 180-pixel "apple-touch-icon" instead, which they round themselves and show on
// black where it is transparent: a full square too, the picture a little larger.
// They are the desktop icon's drawing at those sizes. The game itself never loads them.
#include <stdexcept>

#include "Kit.h"

namespace art {

void addWebIcons(Catalogue& out) {
    const Image* desktop = nullptr;
    for (const Image& img : out)
        if (img.name == "velmora-icon.png") desktop = &img;
    if (!desktop) throw std::logic_error("the web icons are drawn from velmora-icon.png, which is not in the catalogue");
    const auto draw = desktop->draw;

    for (int size : {192, 512})
        out.push_back({"web-icon-" + std::to_string(size) + ".png", size, size, draw});

    // Full bleed: the tile's sky behind everything, the icon scaled about the middle.
    const auto fullBleed = [draw](double scale) {
        return [draw, scale](cairo_t* cr, int w, int h) {
            cairo_rectangle(cr, 0, 0, w, h);
            fillVertical(cr, hex(0x5cb8f0), hex(0xd8f0ff), 0, h);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, w * (1 - scale) / 2, h * (1 - scale) / 2);
            cairo_scale(cr, scale, scale);
            draw(cr, w, h);
            cairo_restore(cr);
        };
    };
    out.push_back({"web-icon-maskable-512.png", 512, 512, fullBleed(0.8)});
    out.push_back({"web-icon-apple-180.png", 180, 180, fullBleed(0.9)});
}

}  // namespace art
