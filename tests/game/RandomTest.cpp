/*
 * Pins the exact output of a generator whose state is shared by all its objects. Constructing a
 * Random puts the sequence back to seed 5, setSeed starts another one, and next() and rand() both
 * step it forward. Each test begins by doing one of the first two, so none depends on what ran
 * before it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Random.h"

TEST(Random, SequenceFromSeedFive) {
    Random generator;
    const long expected[] = {1222621274, 554244747, 695785320, 2089129857, 668008486};
    for (long value : expected) EXPECT_EQ(Random::next(), value);
}

TEST(Random, RandFromSeedFiveGivesTheTrackNumbers) {
    Random generator;
    // Each is the matching value of the sequence above modulo 20, the size of the range:
    // 1222621274 % 20 = 14.
    const int expected[] = {14, 7, 0, 17, 6};
    for (int value : expected) EXPECT_EQ(generator.rand(0, 19), value);
}

TEST(Random, SequenceFromSeedHundred) {
    Random::setSeed(100);
    EXPECT_EQ(Random::next(), 829870797);
    EXPECT_EQ(Random::next(), 1533044610);
    EXPECT_EQ(Random::next(), 1478614675);
}

TEST(Random, SetSeedClearsTheSignBit) {
    Random::setSeed(-1);
    EXPECT_EQ(Random::getSeed(), 2147483647);
    Random::setSeed(0x80000007L);
    EXPECT_EQ(Random::getSeed(), 7);
}

TEST(Random, SingleValueRangeStillAdvances) {
    Random generator;
    EXPECT_EQ(generator.rand(42, 42), 42);
    EXPECT_EQ(generator.rand(-3, -3), -3);
    // Two steps were taken: the next value is the third of the sequence.
    EXPECT_EQ(Random::next(), 695785320);
}

TEST(Random, ObjectsShareOneSequenceAndANewOneResetsIt) {
    Random first;
    Random second;
    EXPECT_EQ(first.rand(0, 19), 14);
    EXPECT_EQ(second.rand(0, 19), 7);
    // Resets the sequence for first and second as well, so the next draw is 14 again and not the
    // third value, 0.
    Random third;
    EXPECT_EQ(first.rand(0, 19), 14);
}

TEST(Random, ResultsStayInsideTheRange) {
    Random generator;
    for (int i = 0; i < 2000; ++i) {
        int value = generator.rand(-5, 7);
        ASSERT_GE(value, -5);
        ASSERT_LE(value, 7);
    }
    // The widest range neither overflows nor divides by zero.
    int wide = generator.rand(INT32_MIN, INT32_MAX);
    (void)wide;
    // With the bounds reversed, the first one is returned.
    EXPECT_EQ(generator.rand(5, 1), 5);
}
