/*
 * Checks how a file name becomes a full path, using real files in two search folders under a fresh
 * data directory. Each test creates files there, asks the shared FileUtils for them and compares
 * the answers, which covers search order, absolute paths, the cache of found paths and changes to
 * the list of folders. Since FileUtils is a single instance for the whole process, the fixture
 * saves its search paths and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "support/DataDir.h"

using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::makeFreshDataDir();
        first = root + "/first";
        second = root + "/second";
        fs::create_directories(first);
        fs::create_directories(second);
        saved = FileUtils::getInstance()->getSearchPaths();
        // The old paths must be read before this call, or TearDown would put back the test's own
        // deleted folders.
        FileUtils::getInstance()->setSearchPaths({first, second});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next lookup. The folder has to exist already.
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    std::string root, first, second;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    touch(first + "/both.png");
    touch(second + "/both.png");
    touch(second + "/only_second.png");
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("both.png"), first + "/both.png");
    EXPECT_EQ(files->fullPathForFilename("only_second.png"), second + "/only_second.png");
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->isFileExist("both.png"));
    EXPECT_FALSE(files->isFileExist("nowhere.png"));
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughWhenTheyExist) {
    touch(root + "/outside.png");
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename(root + "/outside.png"), root + "/outside.png");
    EXPECT_EQ(files->fullPathForFilename(root + "/missing.png"), "");
    // A folder is not a file.
    EXPECT_EQ(files->fullPathForFilename(first), "");
}

TEST_F(FileUtilsTest, HitsAreCachedUntilPurgedAndMissesAreNot) {
    FileUtils* files = FileUtils::getInstance();
    // Starting from an empty cache makes the exact counts below hold whatever was looked up
    // before.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    EXPECT_EQ(files->cachedEntryCount(), 0u);
    touch(second + "/late.png");  // appears after a failed lookup
    EXPECT_EQ(files->fullPathForFilename("late.png"), second + "/late.png");
    EXPECT_EQ(files->cachedEntryCount(), 1u);

    // The cached answer stands while the file is there...
    touch(first + "/late.png");
    EXPECT_EQ(files->fullPathForFilename("late.png"), second + "/late.png");
    // ...and a purge makes the search run again.
    files->purgeCachedEntries();
    EXPECT_EQ(files->cachedEntryCount(), 0u);
    EXPECT_EQ(files->fullPathForFilename("late.png"), first + "/late.png");

    // A cached file that was deleted is looked for again rather than returned.
    fs::remove(first + "/late.png");
    // The copy in second, made earlier in this test, is the only one left for the new search to
    // find.
    EXPECT_EQ(files->fullPathForFilename("late.png"), second + "/late.png");
}

TEST_F(FileUtilsTest, NewSearchPathsDropTheCache) {
    // With the same name in both folders, an answer left over from the old paths would show up as
    // first's copy.
    touch(first + "/a.png");
    touch(second + "/a.png");
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("a.png"), first + "/a.png");
    files->setSearchPaths({second + "/"});  // a trailing slash is fine
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{second});
    EXPECT_EQ(files->fullPathForFilename("a.png"), second + "/a.png");
    files->addSearchPath(second);  // no duplicates
    EXPECT_EQ(files->getSearchPaths().size(), 1u);
}

}  // namespace
