#pragma once
// The game-wide words of the frame update that the sequence, the stage load,
// the families and the draw read or set. The game main (game/flow) steps
// them; they live down here so that every layer may read them.
//
// Threads: main thread only.

#include <cstdint>

struct ObjWork;

// 1 while the attract cycle runs (the platform update is told).
extern uint8_t attractMode;
// Act passes an update (0, 1, 2 or 4; 1 in ordinary play) and the count
// wanted from the next update on, copied at the end of every update.
extern int32_t actPassCount;
extern int32_t actPassRequest;
// Slow motion: while the countdown (updates) runs, a period N > 0 acts on
// one update in N and N < 0 skips one update in |N|. The period in force is
// never 0.
extern int32_t slowMotionFrames;
extern int32_t slowMotionPeriod;
extern int32_t slowMotionPeriodInUse;
// The updates that ran the play (not paused) since the stage load: the beat
// slow motion keeps. Counted from the stage, not from the program's start,
// so a replay skips the same updates as the play it recorded.
extern uint32_t slowMotionBeat;
// 1 while play is paused (menu shown or resume countdown running).
extern uint8_t gamePaused;
extern uint32_t gameFrameCounter;
// Set by the game-over scene while it runs: with the continue screen, it
// stops the play groups (1 to 5, 7 and 17).
extern uint8_t freezeByGameOver;
// Raised by START on the attract side on the arcade platform; cleared by the title.
extern uint8_t startRequest;
// Motion slots of the menu frame, -1 while none: opened by the first update,
// closed by the release.
extern int32_t menuFrameSlot;
extern int32_t menuFrameBgSlot;
// The menu frame's set-up: the first update opens its slots and moves it on;
// every later update steps the frame.
inline constexpr int32_t kMenuFrameFirstUpdate = 0;
inline constexpr int32_t kMenuFrameRunning = 100;
extern int32_t menuFrameSetUp;
// Glyphs the sprite font queued this frame; the update clears it.
extern int32_t spriteTextGlyphCount;
// Frames per second, measured over every 60 updates.
extern float fpsValue;
extern int32_t fpsFrameCount;
extern uint32_t fpsStartTime;  // milliseconds
// Owns and tints the draw's overlays.
extern ObjWork* gameMainOwner;
// Owns the resume countdown's digits; made on the first countdown.
extern ObjWork* bigDigitOwner;

// The continue screen or the game-over scene holds the play groups.
bool gameMainPlayFrozen();
