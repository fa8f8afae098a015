#include "game/objects/boss_gauges.h"

BossGauge bossGauges[2] = {};

void bossGaugesClear() {
    for (BossGauge& gauge : bossGauges) gauge = {};
}
