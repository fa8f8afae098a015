// A stage's images, boss motion files and objects: their load and release.
#include "game/stages/stage_resources.h"

#include <array>
#include <string>

#include "engine/render/raw_tex.h"
#include "game/base/play_state.h"
#include "game/pool/obj_task.h"
#include "game/pool/psb_cache.h"
#include "game/pool/sprite_sheet.h"
#include "game/records/settings_file.h"
#include "game/system/game_main_words.h"

namespace {

struct StageImage {
    int slot;
    const char* path;
};

struct StageResources {
    std::array<StageImage, 2> images;  // a slot of 0: none
    std::array<const char*, 5> motionFiles;  // null: none
};

constexpr std::array<StageResources, kStages> kStageResources{{
    {{{{13, "resource/graphic/bgst0_0.png"}}}, {}},
    {{{{14, "resource/graphic/bgst1_0.png"}}}, {"st01mboss", "st01boss"}},
    {{{{15, "resource/graphic/bgst2_0.png"}}}, {"st02boss", "st2bossvisual"}},
    {{{{16, "resource/graphic/bgst3_0.png"}}}, {"3boss_b_wave", "enemy_g_l02", "st03boss", "st3bossvisual"}},
    {{{{17, "resource/graphic/bgst4_0.png"}}}, {"st04mboss", "st4bossvisual", "st04boss"}},
    {{{{18, "resource/graphic/bgst5_0.png"}, {19, "resource/graphic/bgst5_1.png"}}},
     {"st05mboss", "st05mboss2", "st05boss", "st05boss2", "st5boss2visual"}},
}};

// Every stage's motion files are dropped at any stage's release.
constexpr const char* kStageMotionFiles[] = {
    "st01boss",  "st01mboss",     "st02boss",  "st2bossvisual", "3boss_b_wave", "enemy_g_l02",
    "st03boss",  "st3bossvisual", "st04mboss", "st04boss",      "st4bossvisual", "st05mboss",
    "st05mboss2", "st05boss",     "st05boss2", "st5boss2visual",
};

constexpr uint32_t kStageReleaseTags[] = {objTag("FILD"), objTag("EFCT"), objTag("SSHT"), objTag("SMZL"),
                                          objTag("ZAKO"), objTag("FSHT"), objTag("ESHT"), objTag("ITEM"),
                                          objTag("SPLT"), objTag("BOMB"), objTag("BOSS"), objTag("ENDI"),
                                          objTag("ZANG"), objTag("QUAK")};

constexpr int32_t kPrologueSheetDrawMode = 0;

bool validStage(int32_t stage) { return stage >= 0 && stage < kStages; }

void freeImages(int32_t stage) {
    for (const StageImage& image : kStageResources[size_t(stage)].images) {
        if (image.slot != 0) SDL2_wheel_TextureRelease(image.slot);
    }
    stageImagesLoaded[size_t(stage)] = 0;
}

}  // namespace

void stageLoadImages(int32_t stage) {
    if (stageImagesLoaded[size_t(stage)]) return;
    for (const StageImage& image : kStageResources[size_t(stage)].images) {
        if (image.slot != 0) SDL2_wheel_TextureLoad(image.slot, image.path);
    }
    // The prologue's tiles are drawn without their blend.
    if (stage == 0) {
        if (MRawTex* sheet = SDL2_wheel_TextureGet(kStageResources[0].images[0].slot)) {
            sheet->setDrawMode(kPrologueSheetDrawMode);
        }
    }
    stageImagesLoaded[size_t(stage)] = 1;
}

void stageLoadMotionFiles(int32_t stage) {
    for (const char* name : kStageResources[size_t(stage)].motionFiles) {
        if (name) SDL2_wheel_PsbLoad(("resource/motion/" + std::string(name) + ".psb").c_str());
    }
}

void stageReleaseObjects() {
    for (uint32_t tag : kStageReleaseTags) OBJtaskReleaseByTag(tag);
}

void stageRelease(int32_t stage, bool restart) {
    slowMotionFrames = 0;
    slowMotionPeriod = 0;
    slowMotionPeriodInUse = 0;
    stageReleaseObjects();
    for (const char* name : kStageMotionFiles) releasePSBObject(name);
    if (gameSettings.IMAGE_RELEASE != 0 && !restart && validStage(stage) && stageImagesLoaded[size_t(stage)]) {
        freeImages(stage);
    }
    pauseAllowed = 0;
}
