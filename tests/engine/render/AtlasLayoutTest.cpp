#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/AtlasLayout.h"

using namespace engine;

namespace {

bool overlap(const AtlasLayout::Slot& a, const AtlasLayout::Slot& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Rectangles given out stay inside the page and apart, and space that is freed again and again
// (a label whose text keeps changing size, scenes loading the same images anew) is reused: the
// page does not run out.
TEST(AtlasLayoutTest, FreedSpaceIsReusedAndRectanglesNeverOverlap) {
    AtlasLayout layout(512);
    std::mt19937 random(7);
    std::vector<AtlasLayout::Slot> live;
    for (int i = 0; i < 40; ++i) {
        AtlasLayout::Slot s{};
        ASSERT_TRUE(layout.allocate(16 + int(random() % 48), 8 + int(random() % 3) * 8, &s));
        live.push_back(s);
    }
    for (int round = 0; round < 20000; ++round) {
        size_t victim = random() % live.size();
        layout.free(live[victim]);
        live.erase(live.begin() + long(victim));
        AtlasLayout::Slot s{};
        const int w = 16 + int(random() % 48), h = 8 + int(random() % 3) * 8;
        ASSERT_TRUE(layout.allocate(w, h, &s)) << "round " << round;
        EXPECT_GE(s.w, w);
        EXPECT_GE(s.h, h);
        live.push_back(s);
    }
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_TRUE(live[i].x >= 0 && live[i].y >= 0 && live[i].x + live[i].w <= 512 && live[i].y + live[i].h <= 512);
        for (size_t j = i + 1; j < live.size(); ++j) EXPECT_FALSE(overlap(live[i], live[j])) << i << " " << j;
    }
    EXPECT_EQ(layout.getUsedCount(), live.size());
}

TEST(AtlasLayoutTest, AFullPageRefusesAndAnEmptiedOneStartsAfresh) {
    AtlasLayout layout(64);
    std::vector<AtlasLayout::Slot> slots(4);
    for (auto& s : slots) ASSERT_TRUE(layout.allocate(32, 32, &s));
    AtlasLayout::Slot extra{};
    EXPECT_FALSE(layout.allocate(1, 1, &extra));
    EXPECT_FALSE(layout.allocate(65, 1, &extra));
    for (auto& s : slots) layout.free(s);
    EXPECT_TRUE(layout.isEmpty());
    EXPECT_TRUE(layout.allocate(64, 64, &extra));  // the whole page again
}

}  // namespace
