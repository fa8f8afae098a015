// The display settings handed to the virtual screen's view.
#include "game/system/screen_output.h"

#include <algorithm>

#include "engine/render/camera_2d.h"
#include "engine/render/display.h"
#include "engine/render/virtual_screen_view.h"
#include "game/system/game_task.h"

namespace {

constexpr int32_t kScaleMin = 100;
constexpr int32_t kScaleMax = 350;
constexpr float kOwnSize = 200.0f;
constexpr float kQuarterTurn = 1.5707964f;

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

WindowLayersPlace windowLayersPlace(const GameSettings& settings, float width, float height) {
    const MScreenRotation rotation = rotationOf(settings.DISP_ROTATION);
    if (rotation == MScreenRotation::None || width <= 0.0f || height <= 0.0f) return {};
    // With y downwards a negative angle turns anticlockwise, as the picture
    // turns to the left.
    const float angle = rotation == MScreenRotation::Left ? -kQuarterTurn : kQuarterTurn;
    return {angle, std::min(width / height, height / width)};
}

void windowLayersCover(const GameSettings& settings, float width, float height, float& coverW, float& coverH) {
    const WindowLayersPlace place = windowLayersPlace(settings, width, height);
    const bool turned = place.angle != 0.0f;
    coverW = turned ? height / place.scale : width;
    coverH = turned ? width / place.scale : height;
}

void applyScreenOutput(GameTask& task) {
    if (task.virtualScreenView) task.virtualScreenView->setOutput(screenOutputOf(gameSettings));
    const MDisplay* display = MDisplay::getInstance();
    if (!task.windowLocator || !display) return;
    const WindowLayersPlace place = windowLayersPlace(gameSettings, display->screenWidth(), display->screenHeight());
    task.windowLocator->angle = place.angle;
    task.windowLocator->scaleX = task.windowLocator->scaleY = place.scale;
}
