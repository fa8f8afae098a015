#include "game/base/game_random.h"

#include <gtest/gtest.h>

namespace {

// The generator's first values from seed 1.
constexpr int kSequence[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

TEST(GameRandomTest, SeedOneGivesTheKnownSequence) {
    gameRandSeed(1);
    for (int expected : kSequence) EXPECT_EQ(gameRand(), expected);
}

TEST(GameRandomTest, RangesScaleTheLastFourDigits) {
    gameRandSeed(1);
    for (int value : kSequence) EXPECT_EQ(randRange(1000), (value % 10000) * 1000 / 10000);
    gameRandSeed(1);
    for (int value : kSequence) EXPECT_EQ(randRangeCentered(10), (value % 10000) * 10 / 10000 - 5);
    gameRandSeed(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(randRange(1), 0);
        EXPECT_EQ(randRange(0), 0);
        const int centred = randRangeCentered(10);
        EXPECT_GE(centred, -5);
        EXPECT_LE(centred, 4);
    }
}

}  // namespace
