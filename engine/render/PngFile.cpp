#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace engine {

namespace {

void initImageLoader() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}

// Larger than any texture a GLES 2.0 device takes; refused before a byte of pixels is made.
const uint32_t kMaxImageSide = 8192;

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Far above any image of the game; a larger file is not one of ours.
const size_t kMaxFileBytes = 64u << 20;

uint32_t crc32Of(const uint8_t* data, size_t n) {
    // zlib's, many bytes at a time: every byte of every image is summed at each load.
    return uint32_t(crc32_z(crc32_z(0, nullptr, 0), data, n));
}

}  // namespace

// The game's images are PNG files only. Every other format SDL_image knows (SVG, XCF, TGA ...)
// is refused: their decoders are not needed, and a damaged file must not reach them. Before
// the decoder sees the bytes, the header's size is checked (a damaged one must not ask for
// gigabytes) and every chunk must lie inside the file up to the end chunk: the PNG decoder
// does not notice the end of its input and can spin for ever on a chunk that claims more
// bytes than the file has. The same checks, with each chunk's checksum, a valid header and
// image data, are the start-up probe: they find a missing, cut-off, overwritten or damaged file
// without inflating its pixels, in a fraction of the time a decode takes.
bool readPngFile(const std::string& fullPath, std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) return fail(SDL_GetError());
    bytes.clear();
    Sint64 fileSize = SDL_RWsize(file);
    if (fileSize >= 0 && size_t(fileSize) <= kMaxFileBytes) {
        bytes.resize(size_t(fileSize));
        if (!bytes.empty() && SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
    }
    SDL_RWclose(file);
    if (fileSize < 0 || size_t(fileSize) > kMaxFileBytes) return fail("not an image of the game (size)");

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const size_t n = bytes.size();
    if (n < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return fail("not a PNG file");
    if (bigEndian32(&bytes[16]) > kMaxImageSide || bigEndian32(&bytes[20]) > kMaxImageSide)
        return fail("image larger than " + std::to_string(kMaxImageSide) + " pixels a side");
    const uint8_t* header = &bytes[16];
    const uint8_t depth = header[8], colour = header[9];
    const bool depthOk = colour == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                         : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                         : (colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16);
    if (bigEndian32(&bytes[8]) != 13 || bigEndian32(header) == 0 || bigEndian32(header + 4) == 0 || !depthOk ||
        header[10] != 0 || header[11] != 0 || header[12] > 1)
        return fail("damaged PNG file: its header is not valid");
    bool ended = false, data = false;
    for (size_t at = 8; at + 12 <= n && !ended;) {
        const size_t length = bigEndian32(&bytes[at]);
        if (length > n - at - 12) return fail("damaged PNG file: a chunk runs past the end of the file");
        if (crc32Of(&bytes[at + 4], length + 4) != bigEndian32(&bytes[at + 8 + length]))
            return fail("damaged PNG file: a chunk's checksum is wrong");
        data = data || std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        ended = std::memcmp(&bytes[at + 4], "IEND", 4) == 0;
        at += 12 + length;
    }
    if (!ended) return fail("damaged PNG file: it has no end");
    if (!data) return fail("damaged PNG file: it has no image data");
    return true;
}

namespace {
SDL_Surface* loadPng(const std::string& fullPath, std::string* error) {
    initImageLoader();
    auto fail = [&](const std::string& why) -> SDL_Surface* {
        if (error) *error = why;
        return nullptr;
    };
    std::vector<uint8_t> bytes;
    if (!readPngFile(fullPath, bytes, error)) return nullptr;
    const size_t n = bytes.size();
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), int(n));
    if (!memory) return fail(SDL_GetError());
    SDL_Surface* loaded = IMG_LoadPNG_RW(memory);
    SDL_RWclose(memory);
    // Its chunks were sound, so what is left is the compressed image data itself.
    if (!loaded) return fail(std::string("damaged PNG file: its image data cannot be decoded (") + IMG_GetError() + ")");
    return loaded;
}

}  // namespace

bool decodePngFile(const std::string& fullPath, int& w, int& h, std::vector<uint8_t>& pixels, std::string* error) {
    SDL_Surface* loaded = loadPng(fullPath, error);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    pixels.resize(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(rgba);
    const size_t rowBytes = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + y * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool probePngFile(const std::string& fullPath, std::string* error) {
    std::vector<uint8_t> bytes;
    return readPngFile(fullPath, bytes, error);
}

bool probePngSize(const std::string& fullPath, int& w, int& h, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!readPngFile(fullPath, bytes, error)) return false;
    // Checked by readPngFile: a sound header, each side 1 to 8192 pixels.
    w = int(bigEndian32(&bytes[16]));
    h = int(bigEndian32(&bytes[20]));
    return true;
}

}  // namespace engine
