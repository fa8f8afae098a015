// The layout of "save.dat" and the range of its words.
#include <cstddef>
#include <cstdint>

#include "game/records/save_block.h"
#include "game/records/save_block_layout.h"

const RecordLayout<9> kSaveBlockLayout{
    kSaveBlockBytes,
    {
        {0, FieldKind::U32, 1, offsetof(SaveBlock, playFrames)},
        {4, FieldKind::U32, 1, offsetof(SaveBlock, playSeconds)},
        {8, FieldKind::U32, 1, offsetof(SaveBlock, playMinutes)},
        {12, FieldKind::U32, 1, offsetof(SaveBlock, playHours)},
        {16, FieldKind::U32, 1, offsetof(SaveBlock, rankingYear)},
        {20, FieldKind::U32, 1, offsetof(SaveBlock, rankingMonth)},
        {24, FieldKind::U32, 1, offsetof(SaveBlock, rankingDay)},
        {28, FieldKind::U32, 1, offsetof(SaveBlock, staffRollHighScore)},
        {32, FieldKind::U32, 1016, offsetof(SaveBlock, reserved)},
    },
};

const SaveWordRange kSaveWordRanges[5]{
    {"the play time's frames", &SaveBlock::playFrames, 59},
    {"the play time's seconds", &SaveBlock::playSeconds, 59},
    {"the play time's minutes", &SaveBlock::playMinutes, 59},
    {"the play time's hours", &SaveBlock::playHours, kPlayHoursMost},
    // The staff roll keeps its hi-score as a signed word, clamped.
    {"the staff roll's high score", &SaveBlock::staffRollHighScore, INT32_MAX},
};
