#pragma once
// The gauges the enemy library fills and the head-up display draws: the two
// boss gauges the boss library registers, and the target gauge of the last
// enemy hit.
//
// Threads: main thread only.

#include <cstdint>

struct BossGauge {
    int32_t partLives[10];
    int32_t maximum;
    int32_t lastLife;
};
// Gauge 1 and gauge 2; the stage load clears them.
extern BossGauge bossGauges[2];
void bossGaugesClear();

// The target gauge: the last enemy hit. The damage sets it (its timer to
// 180), the display's act counts the timer down and the display shows it
// while the timer runs; the stage load clears it.
struct EnemyTargetGauge {
    int32_t lifeMax;
    int32_t showTimer;  // 180 at a hit
    int32_t life;       // 0 once dying
    int32_t formHpMax[10];
};
extern EnemyTargetGauge enemyTargetGauge;
