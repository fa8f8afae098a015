// The game tints the leader screen's frame with the trims the generator
// draws that screen's pictures in: the two tables must stay one.
#include "game/frontend/leader_trims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tools/content/front_pictures.h"

TEST(LeaderTrims, GameTableIsTheGeneratorsTrims) {
    constexpr float kHalfStep = 0.5f / 255.0f + 1e-4f;
    for (size_t k = 0; k < kLeaderTrims.size(); ++k) {
        const content::Rgba& drawn = content::kFrontTrims[k];
        const uint32_t trim = kLeaderTrims[k];
        EXPECT_NEAR(float((trim >> 16) & 0xff) / 255.0f, drawn.r, kHalfStep) << k;
        EXPECT_NEAR(float((trim >> 8) & 0xff) / 255.0f, drawn.g, kHalfStep) << k;
        EXPECT_NEAR(float(trim & 0xff) / 255.0f, drawn.b, kHalfStep) << k;
    }
}

// 0x80 is a channel at full strength, so white through the word is the trim.
TEST(LeaderTrims, ColorWordDrawsWhiteInTheTrim) {
    EXPECT_EQ(leaderTrimColorWord(0xffffffu), 0x808080ffu);
    EXPECT_EQ(leaderTrimColorWord(0x000000u), 0x000000ffu);
    for (uint32_t trim : kLeaderTrims) {
        const uint32_t word = leaderTrimColorWord(trim);
        for (int shift : {16, 8, 0}) {
            const uint32_t drawn = std::min(0xffu, (0xffu * ((word >> (shift + 8)) & 0xffu)) >> 7);
            EXPECT_NEAR(double(drawn), double((trim >> shift) & 0xffu), 1.0) << std::hex << trim;
        }
    }
}
