#pragma once
// The field table of "save.dat" and the most a play writes into its words
// (save_block_tables.cpp).

#include <cstdint>

#include "game/records/record_fields.h"
#include "game/records/save_block.h"

extern const RecordLayout<9> kSaveBlockLayout;

struct SaveWordRange {
    const char* name;  // as the log names it
    uint32_t SaveBlock::*word;
    uint32_t most;
};
extern const SaveWordRange kSaveWordRanges[5];
