// Files written beside the game's data (settings text, screenshots): replaced through a fresh
// temporary file with modes nobody else can write, and a write that does not reach the disk is
// a failure, never a half file under the real name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/SideFile.h"
#include "support/DataDir.h"
#include "support/SideFiles.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FileSizeLimit;
using testsupport::modeOf;
using testsupport::namesIn;
using testsupport::Umask;

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// compare against text that is not empty.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SideFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::makeFreshDataDir(); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SideFileTest, AReplacementGetsTheOwnersModesWhateverTheUmask) {
    struct Case { mode_t umask; mode_t expected; };
    // The mode is 0644 with the umask's bits taken away: 022 removes nothing from it, 077 leaves
    // 0600, and umask 0 still does not give others write access. The rounds share one file name,
    // so the last one also shows that a replacement does not inherit the 0644 of the file it
    // replaces.
    for (const Case c : {Case{0, 0644}, Case{022, 0644}, Case{077, 0600}}) {
        const fs::path file = dir / "settings.txt";
        std::string why;
        {
            Umask mask(c.umask);
            ASSERT_TRUE(engine::writeSideFile(file, "a=1\n", 4, why)) << why;
        }
        EXPECT_EQ(modeOf(file), c.expected) << "umask " << std::oct << c.umask;
        EXPECT_EQ(readAll(file), "a=1\n");
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"settings.txt"});  // no temporary file left

    // Folders made for such files keep the mode asked for under umask 000 too.
    Umask open(0);
    ASSERT_TRUE(engine::makeFolders((dir / "data/velmora").string(), 0700));
    EXPECT_EQ(modeOf(dir / "data"), mode_t(0700));
    EXPECT_EQ(modeOf(dir / "data/velmora"), mode_t(0700));
    EXPECT_TRUE(engine::makeFolders((dir / "data/velmora").string(), 0700));  // already there
    // settings.txt is a plain file, so no folder can be made below it.
    EXPECT_FALSE(engine::makeFolders((dir / "settings.txt/below").string(), 0700));
}

TEST_F(SideFileTest, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough) {
    std::ofstream(dir / "elsewhere") << "keep";
    fs::create_symlink(dir / "elsewhere", dir / "target");
    std::string why;
    ASSERT_TRUE(engine::writeSideFile(dir / "target", "new", 3, why)) << why;
    // Had the write followed the link, elsewhere would now hold "new".
    EXPECT_EQ(readAll(dir / "elsewhere"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "target"));
    EXPECT_EQ(readAll(dir / "target"), "new");

    // Unlike a link, a folder in the target's place is not replaced: the call fails and gives a
    // reason.
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(engine::writeSideFile(dir / "folder", "x", 1, why));
    EXPECT_FALSE(why.empty());
}

TEST_F(SideFileTest, AWriteThatDoesNotFitFailsAndKeepsTheOldFile) {
    const fs::path file = dir / "window.conf";
    std::ofstream(file) << "old";
    const std::string big(64 * 1024, 'x');
    std::string why;
    bool written = true;
    {
        // 64 KiB cannot fit under a limit of 8 KiB, so the write breaks off partway. The block
        // holds nothing but the write, and the checks come after it.
        FileSizeLimit full(8 * 1024);
        written = engine::writeSideFile(file, big.data(), big.size(), why);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(file), "old");
    // The one name left shows that the partly written temporary file was removed as well.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"window.conf"});
}

TEST(SideFile, TemporaryFolderFallsBackWhenTmpdirIsUnusable) {
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer from getenv. After the loop
    // the pointer is only tested for null, to tell a variable that was unset from one that was
    // empty.
    const std::string savedValue = saved ? saved : "";
    const std::string here = testsupport::testOutputDir();
    const std::string file = here + "/plain-file";
    std::ofstream(file) << "x";
    struct Case { bool set; std::string tmpdir, expected; };
    // Unset, empty, missing, relative and plain-file values all fall back to /tmp; only the last
    // case, an existing folder given by its full path, is used as it is.
    for (const Case& c : {Case{false, "", "/tmp"}, Case{true, "", "/tmp"}, Case{true, "/nonexistent/velmora", "/tmp"},
                          Case{true, "relative/folder", "/tmp"}, Case{true, file, "/tmp"}, Case{true, here, here}}) {
        if (c.set) ::setenv("TMPDIR", c.tmpdir.c_str(), 1);
        else ::unsetenv("TMPDIR");
        EXPECT_EQ(engine::temporaryFolder(), c.expected) << (c.set ? c.tmpdir : "(unset)");
    }
    if (saved) ::setenv("TMPDIR", savedValue.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

TEST(SideFile, BytesFromAFileArePrintedEscaped) {
    EXPECT_EQ(engine::printableBytes("countdown"), "countdown");
    // The backslash is doubled too, so a name that really contains the text \x07 cannot be
    // confused with an escaped control byte.
    EXPECT_EQ(engine::printableBytes("\x1b[2J\x07name\\"), "\\x1b[2J\\x07name\\\\");
    EXPECT_EQ(engine::printableBytes("\xc3\xa9t\xc3\xa9"), "\\xc3\\xa9t\\xc3\\xa9");
    // The limit counts the characters kept, not the dots: 50 letters with a limit of 40 give 43
    // characters.
    EXPECT_EQ(engine::printableBytes(std::string(50, 'a'), 40), std::string(40, 'a') + "...");
    EXPECT_EQ(engine::printableBytes("it's", 40, '\''), "it\\'s") << "the quote round it is escaped";
    EXPECT_EQ(engine::printableBytes("it's"), "it's");
}

}  // namespace
