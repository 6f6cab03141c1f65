#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/Headless.h"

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

    testsupport::startHeadless(true);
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
    testsupport::stopHeadless();
}

// Without GL an image is sized from its header and decoded only when its pixels are asked for:
// then they are the ones a load with GL gives, and so is what it says about its transparency.
TEST(ImageProbeTest, WithoutGLPixelsAreDecodedOnlyWhenAskedForAndMatchADecodedLoad) {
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
