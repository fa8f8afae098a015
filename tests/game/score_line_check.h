#pragma once
// A score line as a screen draws it ("%12llu" and "HI%12llu" at y 1), read
// back from the draw store and held to the display's rule: HI beside the
// score up to 12 digits, from 13 right-aligned on a row of its own, both
// whole on the screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"

struct ScoreLineCase {
    uint64_t score;
    const char* scoreText;
    const char* highText;
    float highX, highY;
};

// The first bitmap text of the store that reads text; null when none does.
inline const DrawObj* scoreLineDrawn(const char* text) {
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* e = OBJdrawStoreEntry(k);
        if (e->type == kDrawBitmapText && e->text != nullptr && std::string(e->text) == text) return e;
    }
    return nullptr;
}

// The store holds the screen's draw of the case's line.
inline void expectScoreLine(const ScoreLineCase& c) {
    const DrawObj* score = scoreLineDrawn(c.scoreText);
    const DrawObj* high = scoreLineDrawn(c.highText);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_FLOAT_EQ(score->x, 2.0f);
    EXPECT_FLOAT_EQ(score->y, 1.0f);
    EXPECT_FLOAT_EQ(high->x, c.highX);
    EXPECT_FLOAT_EQ(high->y, c.highY);
    const float scoreRight = score->x + float(SDL2_wheel_TextWidth(score->text));
    EXPECT_LE(scoreRight, 224.0f);
    EXPECT_GE(high->x, 0.0f);
    EXPECT_LE(high->x + float(SDL2_wheel_TextWidth(high->text)), 224.0f);
    if (high->y == score->y) {
        EXPECT_GE(high->x, scoreRight + 8.0f);
    }
}
