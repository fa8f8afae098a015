#include "game/system/game_main_words.h"

#include "game/base/play_state.h"

uint8_t attractMode = 0;
int32_t actPassCount = 1;
int32_t actPassRequest = 1;
int32_t slowMotionFrames = 0;
int32_t slowMotionPeriod = 0;
int32_t slowMotionPeriodInUse = 0;
uint32_t slowMotionBeat = 0;
uint8_t gamePaused = 0;
uint32_t gameFrameCounter = 0;
uint8_t freezeByGameOver = 0;
uint8_t startRequest = 0;
int32_t menuFrameSlot = -1;
int32_t menuFrameBgSlot = -1;
int32_t menuFrameSetUp = kMenuFrameFirstUpdate;
float fpsValue = 0.0f;
int32_t fpsFrameCount = 0;
int32_t spriteTextGlyphCount = 0;
uint32_t fpsStartTime = 0;
ObjWork* gameMainOwner = nullptr;
ObjWork* bigDigitOwner = nullptr;

bool gameMainPlayFrozen() { return continueScreenActive != 0 || freezeByGameOver != 0; }
