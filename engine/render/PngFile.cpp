#include "engine/render/PngFile.h"

#include <cstdint>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <zlib.h>

#include "engine/base/FileUtils.h"

namespace engine {

namespace {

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

// The game's images are PNG files only, decoded by libpng itself: no decoder of another format
// (SVG, XCF, TGA ...) is linked, and a damaged file cannot reach one. Before the decoder sees
// the bytes, the header's size is checked (a damaged one must not ask for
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
    // A file cut short leaves no bytes: it is then not a PNG file, below.
    std::string whyNotOpened;
    switch (FileUtils::readWholeFile(fullPath, kMaxFileBytes, bytes, &whyNotOpened)) {
        case FileUtils::ReadResult::CANNOT_OPEN: return fail(whyNotOpened);
        case FileUtils::ReadResult::TOO_LARGE: return fail("not an image of the game (size)");
        case FileUtils::ReadResult::OK:
        case FileUtils::ReadResult::SHORT: break;
    }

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

// libpng leaves a failing read by longjmp: the frames it can leave hold plain data only.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, size_t n) {
    auto* source = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (n > source->size - source->at) png_error(png, "the image data runs past the end of the file");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

const size_t kReasonBytes = 200;

void onError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kReasonBytes, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Decodes the whole file (already checked by readPngFile) into `rgba`, w x h x 4 bytes made by
// the caller. Every format becomes 8-bit RGBA: 16-bit samples keep their high byte, palettes
// and grey are expanded, a transparent colour becomes alpha, and no alpha means opaque.
bool inflateInto(const uint8_t* data, size_t size, uint32_t w, uint32_t h, uint8_t* rgba, char* why) {
    std::snprintf(why, kReasonBytes, "out of memory");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, why, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader source{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readFromMemory);
    png_read_info(png, info);
    const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    png_set_expand(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_image_width(png, info) != w || png_get_image_height(png, info) != h ||
        png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected pixel layout");
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < h; ++y) png_read_row(png, rgba + size_t(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

namespace {
// The size in a header readPngFile has checked: each side 1 to 8192 pixels.
void headerSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    width = bigEndian32(&bytes[16]);
    height = bigEndian32(&bytes[20]);
}
}  // namespace

bool decodePngFile(const std::string& fullPath, int& w, int& h, std::vector<uint8_t>& pixels, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!readPngFile(fullPath, bytes, error)) return false;
    uint32_t width = 0, height = 0;
    headerSize(bytes, width, height);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    char why[kReasonBytes] = "";
    if (!inflateInto(bytes.data(), bytes.size(), width, height, rgba.data(), why)) {
        // Its chunks were sound, so what is left is the compressed image data itself.
        if (error) *error = std::string("damaged PNG file: its image data cannot be decoded (") + why + ")";
        return false;
    }
    w = int(width);
    h = int(height);
    pixels = std::move(rgba);
    return true;
}

bool probePngSize(const std::string& fullPath, int& w, int& h, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!readPngFile(fullPath, bytes, error)) return false;
    uint32_t width = 0, height = 0;
    headerSize(bytes, width, height);
    w = int(width);
    h = int(height);
    return true;
}

}  // namespace engine
