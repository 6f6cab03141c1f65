/*
 * Draws a whole catalogue onto one opaque cairo sheet and writes it as a PNG. The cell size and
 * column count are fixed first, since the sheet's dimensions follow from them. Each image is then
 * painted in catalogue order, left to right and top to bottom: backdrop, scaled picture, two
 * caption lines.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Vehicles.h"

namespace art {

bool writeContactSheet(const Catalogue& images, const std::vector<cairo_surface_t*>& surfaces, const std::string& file) {
    // few images get big cells, so a handful can be looked at closely
    const bool few = images.size() <= 16;
    const int cellW = few ? 540 : 220, thumbH = few ? 300 : 124, cellH = thumbH + 36, columns = few ? 4 : 10;
    // Rounds up so a part-filled last row still gets space: 17 images in 10 columns give (17 + 9)
    // / 10 = 2 rows.
    const int rows = static_cast<int>((images.size() + columns - 1) / columns);
    const int width = columns * cellW, height = rows * cellH + 10;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);

    for (size_t i = 0; i < images.size(); ++i) {
        const int cx = static_cast<int>(i % columns) * cellW, cy = static_cast<int>(i / columns) * cellH;
        const int boxX = cx + 6, boxY = cy + 6, boxW = cellW - 12, boxH = thumbH;
        // checkerboard
        for (int y = 0; y < boxH; y += 8)
            for (int x = 0; x < boxW; x += 8) {
                double v = ((x / 8 + y / 8) % 2) ? 0.62 : 0.74;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, boxX + x, boxY + y, std::min(8, boxW - x), std::min(8, boxH - y));
                cairo_fill(cr);
            }
        // The two lists are matched by index, so surfaces needs an entry for every image; a null
        // one leaves the bare checkerboard above its captions.
        cairo_surface_t* s = surfaces[i];
        if (s) {
            double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            // Capped at 1, so small images keep their real size. An 840 x 624 image in a 528 x 300
            // box gets 296 / 624, about 0.47.
            double k = std::min(1.0, std::min((boxW - 4) / w, (boxH - 4) / h));
            cairo_save(cr);
            cairo_translate(cr, boxX + (boxW - w * k) / 2, boxY + (boxH - h * k) / 2);
            cairo_scale(cr, k, k);
            // The source is fixed to the matrix in force here, so the translate and scale must
            // come first.
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        char size[96];
        std::snprintf(size, sizeof size, "%d x %d  %s", images[i].width, images[i].height,
                      vehicleImageCaption(images[i].name).c_str());
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, boxX, boxY + boxH + 13);
        cairo_show_text(cr, images[i].name.c_str());
        cairo_set_source_rgb(cr, 0.65, 0.68, 0.72);
        cairo_move_to(cr, boxX, boxY + boxH + 26);
        cairo_show_text(cr, size);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace art
