#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include "WindowSettings.h"

namespace {

std::string freshFolder() {
    char pattern[] = "/tmp/velmora-window-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

}  // namespace

TEST(WindowSettings, RoundTripsSizeAndFullscreen) {
    std::string dir = freshFolder();
    WindowSettings saved;
    saved.width = 1920;
    saved.height = 1080;
    saved.fullscreen = true;
    ASSERT_TRUE(saved.save(dir));
    WindowSettings loaded = WindowSettings::load(dir);
    EXPECT_EQ(loaded.width, 1920);
    EXPECT_EQ(loaded.height, 1080);
    EXPECT_TRUE(loaded.fullscreen);
}

TEST(WindowSettings, MissingOrBadValuesKeepDefaults) {
    std::string dir = freshFolder();
    EXPECT_EQ(WindowSettings::load(dir).width, 1000);  // no file at all
    std::ofstream(dir + "/window.conf") << "width=abc\nheight=5\nfullscreen=yes\nnonsense\n";
    WindowSettings loaded = WindowSettings::load(dir);
    EXPECT_EQ(loaded.width, 1000);
    EXPECT_EQ(loaded.height, WindowSettings::kMinSize);  // clamped up to a usable size
    EXPECT_FALSE(loaded.fullscreen);
}
