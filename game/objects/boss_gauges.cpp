#include "game/objects/boss_gauges.h"

BossGauge bossGauges[2] = {};
EnemyTargetGauge enemyTargetGauge = {};

void bossGaugesClear() {
    for (BossGauge& gauge : bossGauges) gauge = {};
}
