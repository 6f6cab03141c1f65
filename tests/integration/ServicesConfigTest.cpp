// services.conf: rewards per zone, countdown, no-fill mode and share links, and what a bad
// file or bad value falls back to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/ServicesConfig.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using services::ServicesConfig;

namespace {

// Counts line ends, not lines: "a\nb" gives 1, and a last message with no newline after it is not
// counted. The log counts expected below therefore rely on each message ending in one.
int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// One row of the table below: a settings text and what parsing it must give. The text is a C
// string, so it ends at its first zero byte; content holding a zero byte is tested through a real
// file in the last test.
struct ParseCase {
    const char* name;
    const char* text;
    int v4vcAmount;
    const char* v4vcCurrency;
    int countdown;
    bool noFill;
    int logLines;
    const char* logged;  // a piece of the log, or empty
};

// Printed by name: gtest would otherwise dump the struct's bytes, padding included.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only ties the row type to the test body, which runs once per row.
class ServicesConfigParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ServicesConfigParse, ReadsGoodValuesAndFallsBackOnBadOnes) {
    const ParseCase& c = GetParam();
    // The capture surrounds the parse alone, so the line count further down sees nothing but what
    // parsing wrote.
    testing::internal::CaptureStderr();
    ServicesConfig config = ServicesConfig::parse(c.text, "services.conf");
    std::string logged = testing::internal::GetCapturedStderr();

    // at() throws when the zone is missing, which fails the test; operator[] would quietly insert
    // an empty reward.
    EXPECT_EQ(config.rewards.at("v4vc").amount, c.v4vcAmount);
    EXPECT_EQ(config.rewards.at("v4vc").currency, c.v4vcCurrency);
    EXPECT_EQ(config.countdown, c.countdown);
    EXPECT_EQ(config.noFill, c.noFill);
    EXPECT_EQ(lineCount(logged), c.logLines) << logged;
    // An empty piece is found at position 0, so for rows without one this check passes whatever
    // was logged and the line count above does the work.
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    // Bytes from the file reach the terminal escaped: no control byte but the line ends.
    for (char ch : logged) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << logged;
    // Zones the file does not mention keep their defaults.
    if (std::string(c.text).find("reward.car") == std::string::npos) {
        // Skipped for a text that names the car zone at all, even with a bad value, as the
        // BadValues row does.
        EXPECT_EQ(config.rewards.at("car").currency, "Vehicle");
        EXPECT_EQ(config.rewards.at("car").amount, 1);
    }
}

// 500 Coins, a countdown of 3 and nofill off are the defaults, so a row departs from them only
// where its text sets a usable or clampable value. Bad and clamped values share one log line and
// unknown keys share another: BadAndUnknown expects 2, while the six faults of BadValues give 1. A
// number too long for 64 bits still counts as out of range, not as unreadable. The lambda turns
// the first field into the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesConfigParse,
    ::testing::Values(
        ParseCase{"Empty", "", 500, "Coins", 3, false, 0, ""},
        ParseCase{"CommentsAndBlankLines", "# rewards\n\n   # more\n", 500, "Coins", 3, false, 0, ""},
        ParseCase{"GoodValues", "reward.v4vc = Coins 150\ncountdown = 5\nnofill = true\n", 150, "Coins", 5, true, 0, ""},
        ParseCase{"SpacingAndCrlf", "  reward.v4vc=Gems   42 \r\n countdown=0\r\n", 42, "Gems", 0, false, 0, ""},
        ParseCase{"AmountAboveTheCap", "reward.v4vc = Coins 5000000\n", 1000000, "Coins", 3, false, 1, "clamped to 1000000"},
        ParseCase{"AmountFarAboveTheCap", "reward.v4vc = Coins 99999999999999999999999\n", 1000000, "Coins", 3, false,
                  1, "clamped"},
        ParseCase{"NegativeAmount", "reward.v4vc = Coins -3\n", 0, "Coins", 3, false, 1, "clamped to 0"},
        ParseCase{"CountdownAboveFive", "countdown = 9\n", 500, "Coins", 5, false, 1, "clamped to 5"},
        // Several bad values: each keeps its default, all in one line.
        ParseCase{"BadValues",
                  "reward.v4vc = Coins lots\ncountdown = soon\nnofill = maybe\nreward.v4vc = 500\nno equals sign\n"
                  "= 4\nreward.car = Vehicle 1 2\n",
                  500, "Coins", 3, false, 1, "line 2"},
        // Unknown keys: reported once each, in one line, and ignored.
        ParseCase{"UnknownKeys", "colour = red\ncolour = blue\nreward.v4vc = Coins 7\nspeed = 3\n", 7, "Coins", 3,
                  false, 1, "ignoring unknown keys: colour, speed"},
        ParseCase{"BadAndUnknown", "countdown = x\nvolume = 3\n", 500, "Coins", 3, false, 2, "volume"},
        // A clamped value says what it was clamped to; only values that could not be read keep
        // their defaults.
        ParseCase{"ClampedAndBad", "countdown = 9\nnofill = maybe\n", 500, "Coins", 5, false, 1,
                  "line 1: countdown 9 is out of range, clamped to 5; line 2: nofill \"maybe\" is not true or false, "
                  "the default is kept"},
        ParseCase{"ByteOrderMark", "\xEF\xBB\xBFreward.v4vc = Coins 9\n", 9, "Coins", 3, false, 0, ""},
        ParseCase{"TerminalEscapes", "\x1b]0;owned\x07 = 1\ncountdown = \x1b[2J\n", 500, "Coins", 3, false, 2,
                  "\\x1b]0;owned\\x07"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ServicesConfig, DefaultsAndShareLinks) {
    ServicesConfig d = ServicesConfig::defaults();
    EXPECT_EQ(d.rewards.at("v4vc").currency, "Coins");
    EXPECT_EQ(d.rewards.at("v4vc").amount, 500);
    EXPECT_EQ(d.rewards.at("car").currency, "Vehicle");
    EXPECT_EQ(d.rewards.at("terrain").currency, "Terrain");
    EXPECT_EQ(d.rewards.at("terrain").amount, 1);
    EXPECT_EQ(d.countdown, 3);
    EXPECT_FALSE(d.noFill);
    EXPECT_FALSE(d.shareLink.empty());
    EXPECT_FALSE(d.shareImage.empty());

    testing::internal::CaptureStderr();
    // Only the middle line is refused, for the spaces in its value; its neighbours still take
    // effect. A zone absent from the defaults, such as bonus, is added and not reported as an
    // unknown key, which would cost a second log line.
    ServicesConfig c = ServicesConfig::parse(
        "share.link = https://example.org/velmora\nshare.image = has spaces.png\nreward.bonus = Stars 9\n", "x");
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.shareLink, "https://example.org/velmora");
    EXPECT_EQ(c.shareImage, d.shareImage);
    EXPECT_EQ(c.rewards.at("bonus").currency, "Stars");
    EXPECT_EQ(lineCount(logged), 1) << logged;
}

TEST(ServicesConfig, AFileThatCannotBeReadGivesTheDefaultsWithOneLogLine) {
    testsupport::TempFolder folder("velmora-conf");
    ASSERT_TRUE(folder.made());
    const fs::path dir = folder.path();
    // Binary mode keeps the bytes as given on every platform, and the stream closes when the
    // lambda returns, so the file is complete before it is loaded.
    auto write = [](const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    };
    // The length is given because a string built from the pointer alone would stop at the first
    // zero byte. 22 bytes of text and the bytes 0, 1 and 2 make 25; the 26th is the literal's own
    // terminator, so a larger number would read past it. The reward line is valid, yet 500 is
    // expected: the file is refused whole.
    write(dir / "binary.conf", std::string("reward.v4vc = Coins 9\n\0\x01\x02", 26));
    // 204800 bytes forming a single comment. Parsed, it would give the defaults silently, so only
    // the expected log line shows that the file was refused.
    write(dir / "huge.conf", std::string(200 * 1024, '#'));
    fs::create_directories(dir / "folder.conf");
    write(dir / "good.conf", "reward.v4vc = Coins 9\n");

    struct Case { const char* file; int logLines; int amount; };
    // missing.conf is never written: an absent file is a normal case and logs nothing, unlike one
    // that exists but cannot be used.
    const Case cases[] = {{"missing.conf", 0, 500}, {"binary.conf", 1, 500}, {"huge.conf", 1, 500},
                          {"folder.conf", 1, 500}, {"good.conf", 0, 9}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        ServicesConfig config = ServicesConfig::load((dir / c.file).string());
        std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(logged), c.logLines) << c.file << ": " << logged;
        EXPECT_EQ(config.rewards.at("v4vc").amount, c.amount) << c.file;
        // None of the files sets a countdown, so the default holds even for good.conf.
        EXPECT_EQ(config.countdown, 3) << c.file;
    }
}

}  // namespace
