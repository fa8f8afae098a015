#pragma once
// The rules a stage meets on the field, found by playing its scroll and its
// rows as the game steps them: every live layer's picture covers the field
// at every frame, no layer wraps while a rider of it is on the field (the
// wrap jump moves its riders with the picture), and every row whose script
// moves it comes onto the field.
//
// Threads: plain functions.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/stage_design.h"

namespace content {

struct StageFieldFault {
    std::string file;  // "stages/stageN/scroll.txt" or ".../waves.txt"
    int32_t line = 0;
    std::string message;
};

// Every fault of the stage, in the order the rules are listed above (the
// layers, then the rows in table order); empty when it plays as designed.
std::vector<StageFieldFault> stageFieldFaults(const StageDesign& design);

}  // namespace content
