#pragma once
// The rank and item-carrier words: the rank level every family reads, the
// two carrier counters that pick-ups arm, and the live carriers by kind.
// The rank step and the carriers themselves are the stage's
// (game/stages/rank_carriers.h, game/stages/enemies/item_carrier.h).
//
// Threads: main thread only.

#include <cstdint>

inline constexpr int32_t kItemCarrierFull = 18000;
inline constexpr int32_t kItemCarrierChangeKind = 58;
inline constexpr int32_t kItemCarrierBombKind = 59;
inline constexpr int32_t kRankCrowdThreshold = 512;

// The rank counter (0..50): a copy of the fighter's rank taken each frame by
// the rank step; a new fighter starts from it.
extern int32_t rankCounter;
// The attack rank that shortens the pauses between volleys.
extern int32_t enemyAttackRank;
// Counters A (CHANGE) and B (BOMB), 0..18000.
extern int32_t itemCarrierChangeTimer;
extern int32_t itemCarrierBombTimer;
// Carriers made so far in the stage.
extern int32_t itemCarrierCount;
// The carrier arming flag: set at stage start, cleared by the scenes that
// must not bring carriers (the tutorial's voice scenes).
extern int32_t itemCarrierPlayActive;

// The score-attack chain: medals taken outside the stage-3 hulk's fight
// count up; past the rank level's limit a score carrier (kind 57) is owed,
// and the stage's carrier step brings it on its next frame. The automatic
// bomb breaks the chain.
inline constexpr int32_t kItemCarrierScoreKind = 57;
extern int32_t itemCarrierChain;
extern int32_t itemCarrierChainOwed;
// One medal's chain step: advances the chain and owes a carrier past the limit.
void itemCarrierChainStep(int32_t amount);
void itemCarrierChainBreak();

// Carriers alive by kind 57..59: raised once a carrier's work exists,
// lowered by its release. The carrier counters' arming reads them.
extern int32_t itemCarrierLive[3];
int32_t itemCarrierLiveOf(int32_t kind);

// The special mode: a score-attack play, or the viewer playing a
// score-attack replay (seqIsScoreAttack). A story replay plays in its own
// mode in every stage, so that it reproduces the recorded play.
bool enemyIsSpecialMode();
// 0..3: the game mode, or in the special mode bands of the rank counter
// (0; 1 to 10; 11 to 30; 31 on).
int32_t enemyRankLevel();
// Counter A (B) becomes 18000, or 17999 while the arming flag is clear or a
// carrier of its kind or its item (a change item for A, a bomb item for B)
// lives, so that it spawns only after the next raise.
void itemCarrierArmA();
void itemCarrierArmB();
