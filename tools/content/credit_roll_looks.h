#pragma once
// The credit roll's readability: every row of every page against the ending
// picture behind it, at every frame of the roll as the game steps it (each
// row sliding in from its side, the page's picture fading in over the one
// before), on the drawn sheets.
//
// The game shows each ending picture whole on the 224 x 288 screen and
// draws the rows over it, white: a text row centred on its x at y
// 12 + 24 x row, 9 pixels a character of sprite font 2 or 3; a picture row
// the credit picture's cell centred on (x, y). A row is judged by what of it
// stands wholly on the screen: a text row's characters (spaces aside), a
// picture row once all of it; from the row's first frame on, at full
// strength (a row fading in is judged as it will stand). Its ink is the mean of the brightest tenth of
// those pixels as drawn; its ground is, for a text row, the lightest of the
// medians of the picture under each of its characters (a bright shape under
// two letters counts), for a picture row the median of its own pixels as
// drawn (the body its words stand on). Ink against ground, as the ratio of
// relative luminances (L1 + 0.05) / (L2 + 0.05), must reach 4.5.
//
// Threads: plain functions.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tools/content/front_words.h"
#include "tools/content/png_image.h"
#include "tools/content/sprite_layout.h"

namespace content {

using CreditPages = std::array<std::array<CreditRow, kCreditRows>, kCreditPages>;

inline constexpr double kCreditRowLegible = 4.5;
// The ending picture behind each page (the game's own table; -1: none, the
// screen black).
inline constexpr std::array<int32_t, kCreditPages> kCreditPagePictures = {-1, 0, 0, 0, 1, 1, 1, 2,
                                                                          2, 2, 3, 3, 3, 3, 4, 4};

// Throws ContentError naming the page, the row and its words when a row
// reads under 4.5 : 1; returns the report: each page's weakest row.
std::string checkCreditRollLooks(const CreditPages& pages, const SpriteLayout& layout,
                                 const std::map<int32_t, Image>& sheets);

}  // namespace content
