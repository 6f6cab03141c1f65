// `cmake --install` into a scratch DESTDIR: the binary, every game file, the desktop entry and
// the icon land in the usual places, and the installed binary runs from there, finding its
// images in ../share/games/velmora, apart from the player's progress.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetList.h"
#include "support/Commands.h"
#include "support/Headless.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CommandRun;

// `command` with its standard error in the output.
CommandRun runCommand(const std::string& command) { return testsupport::runCommand(command + " 2>&1"); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class InstallTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::makeFreshDataDir();
        ASSERT_FALSE(root.empty());
        prefix = root / "usr";
        const fs::path build = fs::path(VELMORA_BIN_DIR).parent_path();
        CommandRun install = runCommand("DESTDIR=" + quoted(root) + " cmake --install " + quoted(build) + " --prefix /usr");
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, prefix;
};

TEST_F(InstallTree, PutsEveryFileInItsPlace) {
    // Only the game goes into bin/: no tools or tests.
    std::vector<std::string> programs;
    for (const auto& entry : fs::directory_iterator(prefix / "bin")) programs.push_back(entry.path().filename());
    EXPECT_EQ(programs, std::vector<std::string>{"velmora"});
    const fs::perms perms = fs::status(prefix / "bin/velmora").permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);

    for (const std::string& file : requiredAssetFiles())
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/velmora" / file)) << file;
    EXPECT_FALSE(fs::exists(prefix / "share/games/velmora/.stamp"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/velmora/manifest.txt"));  // the start-up check needs it

    const std::string entry = readFile(prefix / "share/applications/velmora.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Velmora\n", "\nExec=velmora\n",
                             "\nIcon=velmora\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    // The package's terms, the font's among them.
    EXPECT_NE(readFile(prefix / "share/doc/velmora/copyright").find("fonts/arial.ttf"), std::string::npos);

    const fs::path icon = prefix / "share/icons/hicolor/256x256/apps/velmora.png";
    SDL_Surface* image = IMG_Load(icon.c_str());
    ASSERT_NE(image, nullptr) << icon << ": " << IMG_GetError();
    EXPECT_EQ(image->w, 256);
    EXPECT_EQ(image->h, 256);
    SDL_FreeSurface(image);
}

TEST_F(InstallTree, InstalledBinaryRunsFromItsOwnTree) {
    const std::string velmora = quoted(prefix / "bin/velmora");
    CommandRun version = runCommand(velmora + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("velmora ") + VELMORA_VERSION + "\n");

    const std::string headless =
        "SDL_VIDEODRIVER=offscreen " + velmora + " --headless --frames 2 --data-dir " + quoted(root / "data");
    CommandRun frame = runCommand(headless);
    EXPECT_EQ(frame.exitCode, 0) << frame.output;

    // With one image taken out of share/games/velmora it refuses to start and names that folder,
    // so that is where it looked (not in the build tree).
    fs::remove(prefix / "share/games/velmora/fuel_can.png");
    CommandRun broken = runCommand(headless);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("share/games/velmora"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("fuel_can.png (missing)"), std::string::npos) << broken.output;
}

// Installed for one user (`--prefix ~/.local`), the game keeps its files apart from the
// progress, which stays where it always was (~/.local/share/velmora): removing the game's
// folder leaves the progress, and the progress folder holds nothing of the game's.
TEST(InstallForOneUser, TheGamesFilesNeverShareAFolderWithTheProgress) {
    const fs::path home = testsupport::makeFreshDataDir();
    ASSERT_FALSE(home.empty());
    const fs::path build = fs::path(VELMORA_BIN_DIR).parent_path();
    const fs::path local = home / ".local";
    CommandRun install = runCommand("cmake --install " + quoted(build) + " --prefix " + quoted(local));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const fs::path progress = local / "share/velmora";
    EXPECT_FALSE(fs::exists(progress)) << "the install wrote into the progress folder";

    CommandRun played = runCommand("env -u XDG_DATA_HOME HOME=" + quoted(home) + " SDL_VIDEODRIVER=offscreen " +
                                   quoted(local / "bin/velmora") + " --headless --frames 2");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_TRUE(fs::is_regular_file(progress / "settings.db"));
    for (const auto& entry : fs::directory_iterator(progress)) {
        const std::string name = entry.path().filename();
        EXPECT_EQ(name.rfind("settings.db", 0), 0u) << name << " of the game's files is in the progress folder";
    }
    EXPECT_FALSE(fs::exists(local / "share/games/velmora/settings.db"));

    fs::remove_all(local / "share/games/velmora");  // what uninstalling the game's files does
    EXPECT_TRUE(fs::is_regular_file(progress / "settings.db"));
    std::error_code ec;
    fs::remove_all(home, ec);
}

}  // namespace
