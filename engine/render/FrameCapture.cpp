#include "engine/render/FrameCapture.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads from the bottom row up; images run top to bottom.
    rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row, row);
    return true;
}

namespace {

// An SDL stream that appends whatever is written to a byte vector: the PNG is encoded in
// memory and written to its file in one checked step.
size_t appendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size * count);
    return count;
}

bool encodePNG(SDL_Surface* surface, std::vector<uint8_t>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = appendToVector;
    stream->hidden.unknown.data1 = &bytes;
    const bool ok = IMG_SavePNG_RW(surface, stream, 0) == 0;
    SDL_FreeRW(stream);
    return ok && !bytes.empty();
}

}  // namespace

bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("cannot write \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::vector<uint8_t> bytes;
    const bool encoded = encodePNG(surface, bytes);
    SDL_FreeSurface(surface);
    if (!encoded) {
        log("cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string why;
    if (!writeSideFile(path, bytes.data(), bytes.size(), why)) {
        log("cannot write \"%s\": %s", path.c_str(), why.c_str());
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

void shutdownImageCodec() { IMG_Quit(); }

}  // namespace engine
