// The display settings handed to the virtual screen's view.
#include "game/system/screen_output.h"

#include <algorithm>

#include "engine/render/virtual_screen_view.h"
#include "game/system/game_task.h"

namespace {

constexpr int32_t kScaleMin = 100;
constexpr int32_t kScaleMax = 350;
constexpr float kOwnSize = 200.0f;

float scaleOf(int32_t percent) { return float(std::clamp(percent, kScaleMin, kScaleMax)) / kOwnSize; }

MScreenRotation rotationOf(int32_t value) {
    if (value == int32_t(MScreenRotation::Left)) return MScreenRotation::Left;
    if (value == int32_t(MScreenRotation::Right)) return MScreenRotation::Right;
    return MScreenRotation::None;
}

}  // namespace

MScreenOutput screenOutputOf(const GameSettings& settings) {
    MScreenOutput output;
    output.scaleX = scaleOf(settings.DISP_SCALE_X);
    output.scaleY = scaleOf(settings.DISP_SCALE_Y);
    output.rotation = rotationOf(settings.DISP_ROTATION);
    output.filter = settings.DISP_FILTER != 0;
    output.scanLines = settings.DISP_SCANLINE != 0;
    return output;
}

void applyScreenOutput(GameTask& task) {
    if (task.virtualScreenView) task.virtualScreenView->setOutput(screenOutputOf(gameSettings));
}
