// The play census: counts by entry, the sequence's states counted as they
// change, the draws of a frame without a picture kept with what drew them.
#include <gtest/gtest.h>

#include "game/base/play_census.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_frames.h"

namespace {

class PlayCensusTest : public testing::Test {
protected:
    void SetUp() override { censusClear(); }
    void TearDown() override { censusClear(); }
};

TEST_F(PlayCensusTest, CountsEachEntryApart) {
    censusCount(CensusTopic::shot, 37);
    censusCount(CensusTopic::shot, 37);
    censusCount(CensusTopic::effect, 37);
    censusCount(CensusTopic::pattern, 100, 3, 2);
    EXPECT_EQ(censusOf(CensusTopic::shot, 37), 2u);
    EXPECT_EQ(censusOf(CensusTopic::effect, 37), 1u);
    EXPECT_EQ(censusOf(CensusTopic::pattern, 100, 3, 2), 1u);
    EXPECT_EQ(censusOf(CensusTopic::pattern, 100, 3, 1), 0u);
    censusClear();
    EXPECT_EQ(censusOf(CensusTopic::shot, 37), 0u);
    EXPECT_TRUE(playCensus().counts.empty());
}

TEST_F(PlayCensusTest, CountsAStateOnlyWhenTheSequenceEntersIt) {
    for (int32_t state : {250, 250, 251, 251, 251, 250, 302}) censusScene(state);
    EXPECT_EQ(censusOf(CensusTopic::scene, 250), 2u);
    EXPECT_EQ(censusOf(CensusTopic::scene, 251), 1u);
    EXPECT_EQ(censusOf(CensusTopic::scene, 302), 1u);
}

TEST_F(PlayCensusTest, ASpriteDrawOfAnEmptyRowIsKeptWithItsPlace) {
    const SpriteFrame rows[2] = {{}, {0, 0, 0, 8, 8, 1, 0, 0, 0, 0, 0}};
    OBJsetFrameTable(rows);
    OBJdrawSprite(nullptr, 1, 10.0f, 20.0f, 100, 1.0f, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(playCensus().missingPictureCount, 0u);
    OBJdrawSprite(nullptr, 0, 30.0f, 40.0f, 100, 1.0f, 1.0f, 0.0f, 1.0f, 0);
    OBJdrawSprite(nullptr, 4000, 50.0f, 60.0f, 100, 1.0f, 1.0f, 0.0f, 1.0f, 0);
    OBJdrawRequestsClear();
    OBJdrawFlush();
    OBJsetFrameTable({});
    ASSERT_EQ(playCensus().missingPictureCount, 2u);
    const CensusMissingPicture& last = playCensus().missingPictures.back();
    EXPECT_EQ(last.frameId, 4000);
    EXPECT_EQ(last.kind, -1);
    EXPECT_FLOAT_EQ(last.x, 50.0f);
    EXPECT_FLOAT_EQ(last.y, 60.0f);
}

TEST_F(PlayCensusTest, KeepsTheFirstMissingPicturesAndCountsThemAll) {
    for (size_t i = 0; i < kMissingPictureKept + 10; ++i) censusMissingPicture(int32_t(i), 7, 0.0f, 0.0f);
    EXPECT_EQ(playCensus().missingPictures.size(), kMissingPictureKept);
    EXPECT_EQ(playCensus().missingPictureCount, kMissingPictureKept + 10);
    EXPECT_EQ(playCensus().missingPictures.front().frameId, 0);
}

}  // namespace
