// Files written beside the game's data (settings text, screenshots): replaced through a fresh
// temporary file with modes nobody else can write, and a write that does not reach the disk is
// a failure, never a half file under the real name.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/SideFile.h"
#include "engine/render/FrameCapture.h"
#include "support/Headless.h"

namespace fs = std::filesystem;

namespace {

// What a full disk does to a writer: writes past `bytes` fail (EFBIG, SIGXFSZ ignored).
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft one
    // again without special rights. The signal is ignored before the limit is set, because its
    // default action would end the process before write() could report an error.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back first: with the order turned round, a write in between could meet
        // the low limit with the signal's default action active.
        setrlimit(RLIMIT_FSIZE, &_saved);
        signal(SIGXFSZ, _handler);
    }

private:
    rlimit _saved{};
    sighandler_t _handler = SIG_DFL;
};

class Umask {
public:
    // The mask belongs to the whole process, and umask() hands back the old one only while setting
    // a new one, so it is saved here and restored when the scope ends.
    explicit Umask(mode_t mask) : _saved(::umask(mask)) {}
    ~Umask() { ::umask(_saved); }

private:
    mode_t _saved;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& p) {
    struct stat st;
    // Gives 0 when stat fails. The mask keeps the set-id and sticky bits too, so a stray one would
    // break the comparison.
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Noise compresses badly, so the PNG is as large as its pixels.
std::vector<uint8_t> noisyPixels(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    uint32_t x = 12345;
    for (uint8_t& b : rgba) {
        // Unsigned arithmetic wraps at 32 bits. The top byte is taken because the low bits of such
        // a generator repeat after short cycles; the fixed start gives the same picture on each
        // run.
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

TEST_F(SideFileTest, AReplacementGetsTheOwnersModesWhateverTheUmask) {
    struct Case { mode_t umask; mode_t expected; };
    // The result is 0644 less the mask: 022 takes nothing more away, 077 leaves 0600. Each round
    // replaces the file of the one before, so the last also shows that the old 0644 is not carried
    // over.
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
    EXPECT_FALSE(engine::makeFolders((dir / "settings.txt/below").string(), 0700));
}

TEST_F(SideFileTest, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough) {
    std::ofstream(dir / "elsewhere") << "keep";
    fs::create_symlink(dir / "elsewhere", dir / "target");
    std::string why;
    ASSERT_TRUE(engine::writeSideFile(dir / "target", "new", 3, why)) << why;
    EXPECT_EQ(readAll(dir / "elsewhere"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "target"));
    EXPECT_EQ(readAll(dir / "target"), "new");

    fs::create_directories(dir / "folder");
    EXPECT_FALSE(engine::writeSideFile(dir / "folder", "x", 1, why));
    EXPECT_FALSE(why.empty());
}

TEST_F(SideFileTest, AWriteThatDoesNotFitFailsAndKeepsTheOldFile) {
    const fs::path file = dir / "window.conf";
    std::ofstream(file) << "old";
    const std::string big(64 * 1024, 'x');
    std::string why;
    // Starts as true so that only the call itself can make the check below pass.
    bool written = true;
    {
        // 64 KB cannot fit under 8 KB. The limit covers the whole process, so it lasts just for
        // this call and the checks run without it.
        FileSizeLimit full(8 * 1024);
        written = engine::writeSideFile(file, big.data(), big.size(), why);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(file), "old");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"window.conf"});
}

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
    // Well above the 16384 bytes allowed before, which confirms the picture could not have fitted
    // under that limit.
    EXPECT_GT(fs::file_size(shot), 60000u);
}

TEST(SideFile, TemporaryFolderFallsBackWhenTmpdirIsUnusable) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because later setenv calls may invalidate the pointer from getenv; the pointer itself
    // is kept to tell unset from set.
    const std::string savedValue = saved ? saved : "";
    const std::string here = testsupport::testOutputDir();
    const std::string file = here + "/plain-file";
    std::ofstream(file) << "x";
    struct Case { bool set; std::string tmpdir, expected; };
    // The plain file exists and is still refused, so being there is not enough: it must be a
    // folder.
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
    // A backslash is doubled so that one in the input cannot be mistaken for the start of an
    // escape.
    EXPECT_EQ(engine::printableBytes("\x1b[2J\x07name\\"), "\\x1b[2J\\x07name\\\\");
    EXPECT_EQ(engine::printableBytes("\xc3\xa9t\xc3\xa9"), "\\xc3\\xa9t\\xc3\\xa9");
    // The dots come on top of the 40 characters kept, giving 43.
    EXPECT_EQ(engine::printableBytes(std::string(50, 'a'), 40), std::string(40, 'a') + "...");
    EXPECT_EQ(engine::printableBytes("it's", 40, '\''), "it\\'s") << "the quote round it is escaped";
    EXPECT_EQ(engine::printableBytes("it's"), "it's");
}

}  // namespace
