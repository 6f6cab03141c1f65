#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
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
