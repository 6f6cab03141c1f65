/*
 * Copies the current GL viewport into memory and stores it as a PNG file. Saving a frame runs in a
 * fixed order: the pixels are read and turned upright, their alpha is made opaque, libpng encodes
 * them into a byte vector, and that vector goes to disk in one call. Each stage reports failure by
 * returning false, which ends the save there. The reading and writing halves share no state, so
 * either can be used alone.
 */
#include "engine/render/FrameCapture.h"

#include <GLES2/gl2.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/base/SideFile.h"
#include "engine/render/GLContext.h"

namespace engine {

bool readFramePixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!hasCurrentGLContext()) return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    // Rows must be packed tightly to fit the buffer: an alignment of 8 left set elsewhere would
    // pad each row of an odd width, 12 bytes to 16 at width 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads from the bottom row up; images run top to bottom.
    rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    // With height 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row, row);
    return true;
}

namespace {

// libpng leaves a failing write by longjmp: the frames it can leave hold plain data only, and
// the bytes go to a vector owned outside them.
void appendToVector(png_structp png, png_bytep data, size_t n) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + n);
}

void flushNothing(png_structp) {}

const size_t kReasonBytes = 200;

// libpng requires that its error handler never returns. The reason is copied out first, then the
// jump lands at the setjmp in encodePNG.
void onError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kReasonBytes, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// 8-bit RGBA rows, top to bottom, as a PNG file's bytes.
bool encodePNG(int width, int height, const uint8_t* rgba, std::vector<uint8_t>* bytes, char* why) {
    // This reason stands when libpng returns null without calling onError.
    std::snprintf(why, kReasonBytes, "out of memory");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, why, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns 0 when first set and 1 after an error. Neither png nor info is assigned between here
    // and a jump, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, appendToVector, flushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The encoder gets a bare pointer and cannot check its length: a 2 x 2 image needs at least 16
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    std::vector<uint8_t> bytes;
    char why[kReasonBytes] = "";
    if (!encodePNG(width, height, rgba.data(), &bytes, why) || bytes.empty()) {
        log("cannot write \"%s\": %s", path.c_str(), why);
        return false;
    }
    std::string error;
    if (!writeSideFile(path, bytes.data(), bytes.size(), error)) {
        log("cannot write \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool saveCurrentFramePNG(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!readFramePixels(w, h, pixels)) {
        log("no frame to save as \"%s\" (no GL context)", path.c_str());
        return false;
    }
    // The frame is opaque whatever the alpha the blending left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return writePNG(path, w, h, pixels);
}

}  // namespace engine
