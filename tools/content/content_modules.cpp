// The module table.
#include "tools/content/content_modules.h"

namespace content {
namespace {

// The sound bank comes before the sprites, so that a fault in its texts
// shows before half a minute of painting.
constexpr ContentModule kModules[] = {
    {"PSB fonts", makePsbFonts},
    {"bitmap font", makeBitmapFont},
    {"default texts", makeDefaultTexts},
    {"volume texts", makeVolumeTexts},
    {"front words", makeFrontWords},
    {"sound bank", makeSoundBank},
    {"sprites", makeSprites},
    {"scene motions", makeSceneMotions},
    {"stages", makeStages},
    {"stage motion checks", checkStageMotions},
    {"staff-roll pages", makeStaffRollPages},
};

}  // namespace

std::span<const ContentModule> contentModules() { return kModules; }

}  // namespace content
