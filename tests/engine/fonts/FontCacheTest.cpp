// The TrueType font library on its own: faces opened by file and size, shared and purged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/fonts/FontCache.h"
#include "engine/render/Font.h"
#include "support/DataDir.h"

using namespace engine;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCache::installIfNone();
        // A real TrueType file from the system, by absolute path.
        font = FontCache::getInstance()->resolveSystemFont("Liberation Sans");
        ASSERT_FALSE(font.empty());
    }
    std::string font;
};

// A file's sizes share one open face, and a copy of a file under another name shares it too:
// whatever order the sizes and names are used in, each draws what a face opened fresh at that
// size draws.
TEST_F(LabelTest, FacesSharedBySizesAndCopiesDrawAsOpenedFresh) {
    const std::string copy = testsupport::makeFreshDataDir() + "/copy.ttf";
    {
        std::ifstream in(font, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    struct Line {
        int width = 0, height = 0, skip = 0, measured = 0;
        std::vector<uint8_t> rgba;
        bool operator==(const Line& o) const {
            return width == o.width && height == o.height && skip == o.skip && measured == o.measured && rgba == o.rgba;
        }
    };
    FontLibrary* fonts = getFontLibrary();
    auto draw = [&](const std::string& file, int size) {
        Line line;
        Font* face = fonts->getFont(file, size);
        EXPECT_NE(face, nullptr) << file << " " << size;
        if (!face) return line;
        line.skip = face->getLineSkip();
        line.measured = face->getTextWidth("Distance 1234 m");
        EXPECT_TRUE(face->renderLine("Distance 1234 m", Color3B(250, 200, 20), line.rgba, line.width, line.height));
        return line;
    };
    const int sizes[] = {13, 40, 22};
    std::vector<Line> fresh;
    for (int size : sizes) {
        fonts->purge();
        fresh.push_back(draw(font, size));
    }
    fonts->purge();
    EXPECT_NE(fresh[0].height, fresh[1].height);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < 3; ++i) {
            const size_t k = round == 0 ? i : 2 - i;
            EXPECT_TRUE(draw(font, sizes[k]) == fresh[k]) << "size " << sizes[k];
            EXPECT_TRUE(draw(copy, sizes[(k + 1) % 3]) == fresh[(k + 1) % 3]) << "copy, size " << sizes[(k + 1) % 3];
        }
    EXPECT_EQ(fonts->openFontCount(), 6u);
}

}  // namespace
