#pragma once
// The requests the play and the scenes make of the game-control sequence
// (game/flow/game_sequence.h runs it): each sets the state its next act
// runs, and does nothing until the sequence's first act.
//
// Threads: main thread only, inside the game main update's act passes.

#include <array>
#include <cstdint>

struct ObjTask;

// The sequence task; null until its first act.
extern ObjTask* seqTask;
// The credit count the continue countdown saw last (1 in free play).
extern int32_t seqLastCredit;

// Frees the task's work record; the kill of the sequence task and of every
// task that owns no more than its work record.
void TSKgameCtrlKill(ObjTask* task);

// During the attract demo the next three end the demo instead (as its
// input running out does).
// The stage is over (the enemy step, the voice cut-in).
void seqStageClear();
// The play cannot go on (the continue was refused or ran out).
void seqGameOver();
// The fighter lost its last life.
void seqContinue();
// To the state menuResultCode chooses (the selections and the stage-clear
// scene also call it to leave their flow).
void seqGoToSelected();
// To the state the operator test menu's choice (testMenuResultCode) chooses.
void seqGoToTestMenu();
bool seqIsScoreAttack();

// menuResultCode -> state, 0..18.
inline constexpr int kSeqResultCodes = 19;
extern const std::array<int32_t, kSeqResultCodes> kSeqResultStates;
