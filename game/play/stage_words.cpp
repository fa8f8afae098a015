#include "game/play/stage_words.h"

#include "game/records/settings_file.h"

int32_t stageFrame = -1;
int32_t spawnSuppressed = 0;
int32_t layerTintTimer = 0;
int32_t stagePreloadWord = 0;
int32_t stageResultActive = 0;
int32_t assistSelectActive = 0;
int32_t playerSelectActive = 0;

void seqResetPreload() {
    if (gameSettings.THREAD_READ == 1) stagePreloadWord = 0;
}
