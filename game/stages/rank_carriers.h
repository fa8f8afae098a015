#pragma once
// Rank and the item carriers: the rank level the enemy library reads, the
// per-frame rank step that sets the enemy-shot speed bonus and the attack
// rank, and the two item-carrier counters that bring a CHANGE carrier (kind
// 58, counter A) and a BOMB carrier (kind 59, counter B) at 18000.
//
// Threads: main thread only.

#include <cstdint>

#include "game/objects/rank_words.h"

// The stage-start values of the words above.
void rankCarriersClear();

// The attack-rank base of a rank level, stage 0..5 and rank setting 0..4.
int32_t enemyAttackRankBase(int32_t level, int32_t stage, int32_t setting);
// Once a frame while the fighter exists: the rank counter, eshotSpeedBonus,
// enemyAttackRank and the slow motion of a crowded screen.
void enemyUpdateRank();

// The carrier x by the carrier count mod 4: 112, 172, 112, 52.
float itemCarrierSpawnX(int32_t count);
// Once a frame while the fighter exists, after enemyUpdateRank: raises the
// counters and makes the carriers.
void itemCarrierUpdate();
