#pragma once
// The checks of content/sprites/sprites.txt's "readable" and "apart" lines,
// run on the drawn sheets, in colours as a player sees them: CIEDE2000
// distances between sRGB colours blended the way the game's sprites are
// (source over, in sRGB bytes).
//
// Each stage's background is composed from its tile layers as the field
// draws them (layer 1 at the back, the clouds of layers 3 and 4 over it),
// under each tint the field takes on (plain, the fighter's power-up, the
// stage's darkening, the dimming of the hit flash), and counted by colour,
// a ground of its own for each tint: a tint covers the whole field while it
// lasts, so a cell must read under each one.
//
// Readable: a cell (shrunk first to the scale its line names, each drawn
// pixel the mean of the picture's pixels that fall in it) splits into rings of covered pixels from the outside in:
// its outline (next to an uncovered pixel), its rim (the ring inside that),
// its body (all further in) and its core (its deepest two rings). Laid over
// a background colour, the cell stands apart when its outline, its rim or
// its body, each taken as one averaged colour, lies at least DISTANCE from
// that colour; it must stand apart from at least 99 % of every stage's
// background pixels, and its core must lie DISTANCE from its rim (a bullet
// reads by a rim around a core, not as a flat spot).
//
// Apart: the mean colour of each cell of a group (or of an id span of it),
// laid over the stage's ground, lies at least DISTANCE from each stage's
// cloud colour laid over the same ground, so smoke and fire never pass for
// the clouds they drift over.
//
// Threads: plain functions.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/content/png_image.h"
#include "tools/content/sprite_layout.h"

namespace content {

struct SrgbColour {
    double r = 0, g = 0, b = 0;
};

// CIEDE2000 between two sRGB colours (0 to 1 a channel, D65 white).
double deltaE2000(const SrgbColour& one, const SrgbColour& other);

// Throws ContentError naming the file, the sprite and the stage at fault;
// returns the report: a line a group, then a line a stage with its weakest
// cell and that cell's distance.
std::string checkReadable(const LookCheckSpec& check, const SpriteContent& content, const SpriteLayout& layout,
                          const std::map<int32_t, Image>& sheets, std::string_view file);
std::string checkApart(const LookCheckSpec& check, const SpriteContent& content, const SpriteLayout& layout,
                       const std::map<int32_t, Image>& sheets, std::string_view file);

}  // namespace content
