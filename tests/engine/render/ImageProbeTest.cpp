#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

#include "engine/base/Ref.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/DataDir.h"
#include "support/OffscreenGL.h"

namespace {

std::vector<char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// The start-up check finds every kind of broken image file without decoding the good ones:
// cut off anywhere, a damaged byte, a missing end, not an image at all.
TEST(ImageProbeTest, WholeImagesPassAndCutOrDamagedOnesAreRefusedWithAReason) {
    const std::string dir = testsupport::makeFreshDataDir();
    std::vector<uint8_t> rgba(37 * 23 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 5);
    ASSERT_TRUE(engine::writePNG(dir + "/good.png", 37, 23, rgba));
    const std::vector<char> good = readFile(dir + "/good.png");
    ASSERT_GT(good.size(), 60u);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        bool ok;
    };
    std::vector<char> damaged = good;
    damaged[good.size() / 2] ^= 0x10;  // inside the image data
    std::vector<char> badHeader = good;
    badHeader[16 + 8] = 3;  // bit depth 3 does not exist
    const std::vector<Case> cases = {
        {"whole", good, true},
        {"cut in the data", std::vector<char>(good.begin(), good.begin() + long(good.size() / 2)), false},
        {"cut before the end chunk", std::vector<char>(good.begin(), good.end() - 12), false},
        {"cut inside the end chunk", std::vector<char>(good.begin(), good.end() - 3), false},
        {"a damaged byte", damaged, false},
        {"a header that is not valid", badHeader, false},
        {"the signature only", std::vector<char>(good.begin(), good.begin() + 8), false},
        {"empty", {}, false},
        {"text", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/case.png";
        writeFile(path, c.bytes);
        std::string error;
        EXPECT_EQ(engine::Texture2D::probeImageFile(path, &error), c.ok) << error;
        EXPECT_EQ(error.empty(), c.ok) << error;
        // The check agrees with the loader.
        engine::Texture2D* loaded = engine::Texture2D::createWithImageFile(path);
        EXPECT_EQ(loaded != nullptr, c.ok);
        // No director runs here to drain the pool the loaded texture was handed to.
        engine::AutoreleasePool::getInstance().clear();
    }
    EXPECT_FALSE(engine::Texture2D::probeImageFile(dir + "/missing.png"));
}

}  // namespace

namespace {

uint32_t crcOf(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The file again with its image data replaced by what `change` makes of it, every chunk's
// length and checksum made right: only the compressed stream itself is damaged.
std::vector<char> withImageData(const std::vector<char>& png, const std::function<void(std::string&)>& change) {
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
    };
    auto put32 = [](std::string& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(char(v >> s));
    };
    std::string out(png.begin(), png.begin() + 8), data;
    std::vector<std::pair<std::string, std::string>> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t n = be32(at);
        chunks.push_back({std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                          std::string(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + n)});
        at += 12 + n;
    }
    for (const auto& c : chunks)
        if (c.first == "IDAT") data += c.second;
    change(data);
    bool written = false;
    for (const auto& c : chunks) {
        if (c.first == "IDAT" && written) continue;
        const std::string body = c.first == "IDAT" ? data : c.second;
        written = written || c.first == "IDAT";
        put32(out, uint32_t(body.size()));
        out += c.first + body;
        put32(out, crcOf(c.first + body));
    }
    return std::vector<char>(out.begin(), out.end());
}

}  // namespace

// A file whose chunks and checksums are all sound can still hold a broken compressed stream:
// the checks cannot see it without inflating. Where a load decodes (a GL context is there to
// show the pixels) it is a clear load error with the reason; without GL a load reads only the
// header, and the first request for the pixels finds it: none, the texture says it is damaged
// and the error names the file, once. Never an image with rows missing.
TEST(ImageProbeTest, ABrokenCompressedStreamIsAnErrorWhenDecodedNeverAnImageWithGaps) {
    ASSERT_FALSE(engine::hasCurrentGLContext());
    const std::string dir = testsupport::makeFreshDataDir();
    std::vector<uint8_t> rgba(64 * 48 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 13 + i / 7);
    ASSERT_TRUE(engine::writePNG(dir + "/good.png", 64, 48, rgba));
    const std::vector<char> good = readFile(dir + "/good.png");
    struct Case {
        const char* name;
        std::function<void(std::string&)> change;
    };
    const Case cases[] = {
        {"cut short", [](std::string& d) { d.resize(d.size() / 2); }},
        {"a damaged byte", [](std::string& d) { d[d.size() / 2] = char(d[d.size() / 2] ^ 0x5a); }},
        {"its end check damaged", [](std::string& d) { d.back() = char(d.back() ^ 0x01); }},
    };
    const std::string path = dir + "/case.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, withImageData(good, c.change));
        std::string error;
        engine::Texture2D* lazy = engine::Texture2D::createWithImageFile(path, &error);
        ASSERT_NE(lazy, nullptr) << error;
        EXPECT_EQ(lazy->getPixelsWide(), 64);
        EXPECT_EQ(lazy->getPixelsHigh(), 48);
        EXPECT_FALSE(lazy->isDamaged());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(lazy->getPixels().empty());
        EXPECT_FALSE(lazy->isOpaque());
        EXPECT_TRUE(lazy->getPixels().empty());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(lazy->isDamaged());
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_NE(said.find("image data"), std::string::npos) << said;
        EXPECT_EQ(said.find(path), said.rfind(path)) << "said more than once: " << said;
        engine::AutoreleasePool::getInstance().clear();
    }

    auto gl = std::make_unique<testsupport::OffscreenGL>();  // a context: loads decode
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, withImageData(good, c.change));
        std::string error;
        EXPECT_EQ(engine::Texture2D::createWithImageFile(path, &error), nullptr);
        EXPECT_NE(error.find("image data"), std::string::npos) << error;
        engine::AutoreleasePool::getInstance().clear();
    }
    // Through the cache, as the scenes load their images: no texture, and the file is named
    // among the damaged ones.
    engine::TextureCache cache;
    const std::string damaged = dir + "/damaged.png";
    writeFile(damaged, withImageData(good, [](std::string& d) { d.resize(d.size() / 2); }));
    EXPECT_EQ(cache.addImage(damaged), nullptr);
    EXPECT_EQ(cache.addImage(damaged), nullptr);
    EXPECT_EQ(cache.getDamagedFiles(), std::set<std::string>{damaged});
    gl.reset();  // and the context with it
}

// Without GL an image is sized from its header and decoded only when its pixels are asked for:
// then they are the ones a load with GL gives, and so is what it says about its transparency.
TEST(ImageProbeTest, WithoutGLPixelsAreDecodedOnlyWhenAskedForAndMatchADecodedLoad) {
    ASSERT_FALSE(engine::hasCurrentGLContext());
    const std::string dir = testsupport::makeFreshDataDir();
    std::vector<uint8_t> clear(37 * 23 * 4), solid(clear.size());
    for (size_t i = 0; i < clear.size(); ++i) {
        clear[i] = uint8_t(i * 7 + i / 5);
        solid[i] = i % 4 == 3 ? 255 : clear[i];
    }
    ASSERT_TRUE(engine::writePNG(dir + "/clear.png", 37, 23, clear));
    ASSERT_TRUE(engine::writePNG(dir + "/solid.png", 37, 23, solid));
    struct Case {
        const char* file;
        const std::vector<uint8_t>& pixels;
        bool opaque;
    };
    const Case cases[] = {{"clear.png", clear, false}, {"solid.png", solid, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir + "/" + c.file;
        engine::Texture2D* byPixels = engine::Texture2D::createWithImageFile(path);
        engine::Texture2D* byOpacity = engine::Texture2D::createWithImageFile(path);
        ASSERT_TRUE(byPixels && byOpacity);
        EXPECT_FALSE(byPixels->hasPixelsInMemory());
        EXPECT_EQ(byPixels->getContentSize().width, 37 / engine::kContentScaleFactor);
        EXPECT_EQ(byPixels->getPixels(), c.pixels);
        EXPECT_EQ(byPixels->isOpaque(), c.opaque);
        // Asked for its transparency alone, it does not keep the pixels it decoded to tell.
        EXPECT_EQ(byOpacity->isOpaque(), c.opaque);
        EXPECT_FALSE(byOpacity->hasPixelsInMemory());
        EXPECT_FALSE(byOpacity->isDamaged());
        engine::AutoreleasePool::getInstance().clear();
    }
}

namespace {

// A PNG of the given header fields and unfiltered rows, with any chunks between the header and
// the image data (a palette, a transparent colour).
std::string chunkBytes(const std::string& type, const std::string& body) {
    std::string out;
    for (int s = 24; s >= 0; s -= 8) out.push_back(char(uint32_t(body.size()) >> s));
    out += type + body;
    const uint32_t crc = crcOf(type + body);
    for (int s = 24; s >= 0; s -= 8) out.push_back(char(crc >> s));
    return out;
}

// A PNG of the given header fields and unfiltered rows, with any chunks between the header and
// the image data (a palette, a transparent colour).
std::vector<char> makePng(int w, int h, int depth, int colour, const std::string& rows, const std::string& extra = "") {
    std::string header;
    for (uint32_t v : {uint32_t(w), uint32_t(h)})
        for (int s = 24; s >= 0; s -= 8) header.push_back(char(v >> s));
    header += std::string{char(depth), char(colour), 0, 0, 0};
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    packed.resize(packedSize);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunkBytes("IHDR", header) + extra +
                            chunkBytes("IDAT", packed) + chunkBytes("IEND", "");
    return std::vector<char>(png.begin(), png.end());
}

}  // namespace

// Whatever a PNG stores (grey, palette, 16-bit samples, a transparent colour), its pixels come
// out as 8-bit RGBA: grey spread to all three channels, 16-bit samples by their high byte, the
// transparent colour or palette entry with its alpha, and no alpha at all as opaque.
TEST(ImageProbeTest, EveryKindOfPngDecodesToEightBitRGBA) {
    const std::string dir = testsupport::makeFreshDataDir();
    const std::string s(1, '\0');  // each row's filter byte: none
    const std::string palette = chunkBytes("PLTE", std::string("\x10\x20\x30\xff\x00\x80", 6));
    struct Case {
        const char* name;
        std::vector<char> png;
        std::vector<uint8_t> rgba;  // the two pixels of the one row
    };
    const std::vector<Case> cases = {
        {"grey", makePng(2, 1, 8, 0, s + "\x07\xf0"), {7, 7, 7, 255, 240, 240, 240, 255}},
        {"grey, 16-bit", makePng(2, 1, 16, 0, s + "\x12\x34\xab\xcd"), {0x12, 0x12, 0x12, 255, 0xab, 0xab, 0xab, 255}},
        {"grey, 2-bit", makePng(2, 1, 2, 0, s + "\x70"), {0x55, 0x55, 0x55, 255, 0xff, 0xff, 0xff, 255}},
        {"grey and alpha", makePng(2, 1, 8, 4, s + std::string("\x40\x80\x90\x00", 4)), {0x40, 0x40, 0x40, 0x80, 0x90, 0x90, 0x90, 0}},
        {"colour", makePng(2, 1, 8, 2, s + "\x01\x02\x03\x04\x05\x06"), {1, 2, 3, 255, 4, 5, 6, 255}},
        {"colour with a transparent one",
         makePng(2, 1, 8, 2, s + "\x01\x02\x03\x04\x05\x06", chunkBytes("tRNS", std::string("\x00\x04\x00\x05\x00\x06", 6))),
         {1, 2, 3, 255, 4, 5, 6, 0}},
        {"colour and alpha, 16-bit", makePng(2, 1, 16, 6, s + std::string("\x11\x00\x22\x00\x33\x00\x44\x00\xaa\x01\xbb\x02\xcc\x03\xdd\x04", 16)),
         {0x11, 0x22, 0x33, 0x44, 0xaa, 0xbb, 0xcc, 0xdd}},
        {"palette", makePng(2, 1, 8, 3, s + std::string("\x01\x00", 2), palette), {0xff, 0x00, 0x80, 255, 0x10, 0x20, 0x30, 255}},
        {"palette with alpha", makePng(2, 1, 4, 3, s + "\x10", palette + chunkBytes("tRNS", std::string("\x00", 1))),
         {0xff, 0x00, 0x80, 255, 0x10, 0x20, 0x30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/kind.png";
        writeFile(path, c.png);
        engine::Texture2D* texture = engine::Texture2D::createWithImageFile(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixels(), c.rgba);
        engine::AutoreleasePool::getInstance().clear();
    }
}
