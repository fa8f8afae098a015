#pragma once
// The two boss gauges: the boss library registers them, the head-up display
// draws them.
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
