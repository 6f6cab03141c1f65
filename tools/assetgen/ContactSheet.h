#pragma once
#include <string>
#include <vector>

#include "Kit.h"

namespace art {
// Lays every image out on one sheet, each scaled into a cell with its file name and pixel size
// under it, on a checkerboard so transparent parts show.
bool writeContactSheet(const Catalogue& images, const std::vector<cairo_surface_t*>& surfaces, const std::string& file);
}
