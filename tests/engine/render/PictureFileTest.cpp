// A picture written beside the game's data (a screenshot, the tour's pictures) is a side file:
// a PNG that does not reach the disk whole is a failure, never a half file under its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FrameCapture.h"
#include "support/DataDir.h"
#include "support/SideFiles.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FileSizeLimit;
using testsupport::modeOf;
using testsupport::namesIn;
using testsupport::Umask;

// Noise compresses badly, so the PNG is as large as its pixels.
std::vector<uint8_t> noisyPixels(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    uint32_t x = 12345;
    for (uint8_t& b : rgba) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return rgba;
}

class SideFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::makeFreshDataDir(); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The screenshot path (F12, --screenshot, the tour's pictures) reports a PNG that was cut short.
TEST_F(SideFileTest, APictureThatIsCutShortIsAFailure) {
    const std::vector<uint8_t> pixels = noisyPixels(200, 100);  // about 80 KB of PNG
    const fs::path shot = dir / "shot.png";
    bool written = true;
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(16 * 1024);
        written = engine::writePNG(shot, 200, 100, pixels);
    }
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_NE(logged.find("shot.png"), std::string::npos) << logged;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_TRUE(namesIn(dir).empty());

    Umask open(0);
    ASSERT_TRUE(engine::writePNG(shot, 200, 100, pixels));
    EXPECT_EQ(modeOf(shot), mode_t(0644));
    EXPECT_GT(fs::file_size(shot), 60000u);
}

}  // namespace
