#include "game/objects/fighter_pickup.h"

#include <algorithm>

#include "game/base/play_census.h"
#include "game/pool/obj_work.h"
#include "game/pool/obj_work_views.h"
#include "game/base/play_state.h"
#include "game/system/sound_requests.h"
#include "game/play/stage_words.h"
#include "game/objects/bomb.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/popups.h"
#include "game/objects/voice_message.h"
#include "game/session/play_selection.h"
#include "game/objects/enemy_score.h"
#include "game/objects/rank_words.h"
#include "game/objects/effects.h"
#include "game/objects/eshot_cancel.h"
#include "game/objects/fighter_steps.h"
#include "game/play/field_layer_words.h"
#include "game/system/screen_effects.h"

namespace {

// Indexed by the kinds 7, 8, 9, 0, 1, 2, 3, 4.
constexpr int32_t kPickUpRows = 8;
constexpr int32_t kPickUpChangeEasy[kPickUpRows] = {45, 45, 180, 0, 0, 0, 0, 0};
constexpr int32_t kPickUpChangeHard[kPickUpRows] = {30, 30, 120, 0, 0, 0, 0, 0};
constexpr int32_t kPickUpBomb[4][kPickUpRows] = {{0, 0, 0, 0, 80, 80, 80, 80},
                                                 {0, 0, 0, 0, 40, 80, 80, 80},
                                                 {0, 0, 0, 0, 10, 20, 20, 20},
                                                 {0, 0, 0, 0, 5, 10, 10, 10}};
// Added to the bomb progress by rank level in ORIGINAL and EXPERT.
constexpr int32_t kPickUpBombByLevel[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {10, 10, 10, 10}, {5, 5, 5, 5}};
constexpr int32_t kPickUpSecondChange[kPickUpRows] = {0, 30, 90, 0, 0, 0, 0, 0};
constexpr int32_t kPickUpBonusEasy[kPickUpRows] = {0, 0, 0, 3, 3, 3, 3, 3};
constexpr int32_t kPickUpBonusHard[kPickUpRows] = {0, 0, 0, 1, 1, 1, 1, 1};
constexpr int32_t kPickUpChain[kPickUpRows] = {0, 0, 0, 1, 1, 1, 1, 1};
// The rank progress of every medal and power tip by game mode (NOVICE,
// CASUAL, ORIGINAL, EXPERT): none where the mode has no rank; in the others
// the least with which a player who takes three quarters of what the mode's
// stages offer reaches rank 15 before the stage-5 boss (the folder's README
// tells the measure). A score-attack play keeps its own rank rules.
constexpr int32_t kPickUpRankProgress[4] = {0, 0, 21, 10};
// The energy a pick-up brings: the power tips feed the gauge, medals a
// little by their worth; a secret item fills it, a change into a full type
// gives a power-up's worth.
constexpr int32_t kPickUpEnergy[kPickUpRows] = {250, 250, 1000, 10, 10, 30, 100, 250};
constexpr int32_t kPickUpSecretEnergy = kFighterEnergyMax;
constexpr int32_t kPickUpChangeEnergy = 2500;

constexpr uint64_t kPickUpMedalWorth[5] = {100, 100, 300, 1000, 5000};
constexpr int32_t kPickUpMedalSe[5] = {44, 44, 44, 43, 43};
constexpr int32_t kPickUpMedalCounter[5] = {0, 0, 1, 2, 3};
constexpr uint64_t kPickUpLifeWorth = 10000;
constexpr int32_t kPickUpInvulnerable = 120;
constexpr int32_t kPickUpComboCasualMax = 5;
// The change item stops whatever the old type was still saying.
constexpr int32_t kPickUpVoiceChannels[2] = {20, 23};
// Pick-up effects: a spark flies to the energy gauge's tip (power tips,
// the change item) or to the score (medals).
constexpr int32_t kPickUpEnergySpark = 120;
constexpr int32_t kPickUpScoreSpark = 121;
// The secret item: a white flash, the music held back, a full bullet
// cancel and its picture flying to the gauges.
constexpr int32_t kPickUpSecretFade = 30;
constexpr int32_t kPickUpSecretQuiet = 120;
constexpr int32_t kPickUpSecretCancel = 60;
constexpr int32_t kPickUpSecretEffect = 127;

int32_t pickUpRow(int32_t kind) { return kind >= 7 ? kind - 7 : kind + 3; }

void pickUpRaiseCarrier(int32_t& counter, int32_t amount, void (*arm)()) {
    if (amount == 0) return;
    counter += amount;
    if (counter >= kItemCarrierFull) arm();
}

// Medals and power tips: bonus counter, carrier progress and the chain in
// a score-attack play, the rank progress in any other.
void pickUpProgress(int32_t kind) {
    const int32_t row = pickUpRow(kind);
    const int32_t mode = std::clamp(gameMode, 0, 3);
    const bool easy = mode <= 1;
    fighterSetBonusCounter(fighterGetBonusCounter() + (easy ? kPickUpBonusEasy : kPickUpBonusHard)[row]);
    fighterAddEnergy(kPickUpEnergy[row], 1);
    int32_t change = (easy ? kPickUpChangeEasy : kPickUpChangeHard)[row];
    if (!fighterIsBombActive()) change += kPickUpSecondChange[row];
    pickUpRaiseCarrier(itemCarrierChangeTimer, change, itemCarrierArmA);
    const int32_t bomb = kPickUpBomb[mode][row] + kPickUpBombByLevel[mode][std::clamp(enemyRankLevel(), 0, 3)];
    pickUpRaiseCarrier(itemCarrierBombTimer, bomb, itemCarrierArmB);
    if (fighterScoreAttack()) {
        if (st03WaveFlag == 0) itemCarrierChainStep(kPickUpChain[row]);
    } else {
        fighterAddRankProgress(kPickUpRankProgress[mode]);
    }
}

void pickUpSpark(int32_t kind, const ObjWork* item) {
    TSKeffectCreate(kind, 0, 0.0f, 0, 0, ObjRef{}, item->x, item->y);
}

void pickUpScore(ObjWork* item, uint64_t worth) {
    const uint64_t value = gameMode == 0 ? worth : worth + uint64_t(std::max(fighterGetBonusCounter(), 0));
    TSKspltScoreCreate(0, item->x, item->y, 0, value);
    fighterAddScore(fighterPickUpScore(value, enemyScoreRate()));
}

void pickUpRaiseCombo(FighterFields& f) {
    ++f.combo;
    if (gameMode == 1) f.combo = std::min(f.combo, kPickUpComboCasualMax);
}

void pickUpChange(ObjWork* item) {
    const int32_t type = std::clamp(item->family.item.shownType, 0, 3);
    if (fighterGetGauge(type) >= kFighterGaugeFull) {
        SDL2_wheel_SoundPlaySE(46, false);
        if (stageClearFlag == 0) {
            pickUpSpark(kPickUpEnergySpark, item);
            fighterSetType(type);
            for (int channel = kPickUpVoiceChannels[0]; channel <= kPickUpVoiceChannels[1]; ++channel) {
                SDL2_wheel_SoundStopChannel(channel);
            }
            charVoiceMessage(type, 1);
            TSKspltCreate(2, 0, 0, 0, item->x, item->y);
            fighterSetInvincible(kPickUpInvulnerable);
        }
        fighterAddEnergy(kPickUpChangeEnergy, 1);
        if (fighterIsPowerUp()) pickUpRaiseCombo(fighter(fighterGetWork()));
        return;
    }
    SDL2_wheel_SoundPlaySE(47, false);
    fighterAddGauge(type, kFighterGaugeFull, 1);
    if (gameSystem == 3) fighterAddGauge(type, kFighterGaugeFull, 1);
    TSKspltCreate(3, 0, 0, 0, item->x, item->y);
    pickUpSpark(kPickUpEnergySpark, item);
    fighterSetInvincible(kPickUpInvulnerable);
}

void pickUpSecret(ObjWork* item) {
    ++fighter(fighterGetWork()).secretItems;
    TSKeffectCreate(kPickUpSecretEffect, 0, 0.0f, 0, 0, ObjRef{}, item->x, item->y);
    fadeInWhite(kPickUpSecretFade);
    SDL2_wheel_SoundPlaySE(49, false);
    SDL2_wheel_SoundDuckMusic(kPickUpSecretQuiet);
    TSKspltCreate(4, 0, 0, 0, item->x, item->y);
    fighterAddEnergy(kPickUpSecretEnergy, 1);
    for (int32_t type = 0; type < 4; ++type) {
        if (fighterGetGauge(type) < kFighterGaugeFull) fighterAddGauge(type, kFighterGaugeFull, 1);
    }
    eshotCancelRequest(kPickUpSecretCancel, -1, nullptr, 0, 1);
    fighterSetInvincible(kPickUpInvulnerable);
}

}  // namespace

uint64_t fighterPickUpScore(uint64_t value, int32_t rate) { return value * uint64_t(std::max(rate, 0)) / 10 / 10 * 10; }

bool fighterPickUpApplies(const ObjWork* item) {
    if (item->family.item.delay > 0 || !fighterAnyReady() || fighterGetFireLock() > 0) return false;
    const int32_t kind = item->kind;
    if (stageClearFlag != 0 && (kind == 5 || kind == 6 || kind >= 11)) return false;
    if (stageResultActive != 0 && (kind == 5 || kind >= 12)) return false;
    if ((kind == 6 || kind == 11) && fighterGetWeaponsOn() == 0) return false;
    return kind >= 0 && kind <= 13;
}

void fighterPickUp(ObjWork* item) {
    ObjWork* work = fighterGetWork();
    if (work == nullptr) return;
    FighterFields& f = fighter(work);
    const int32_t kind = item->kind;
    censusCount(CensusTopic::item, kind);
    if (kind <= 4) {
        SDL2_wheel_SoundPlaySE(kPickUpMedalSe[kind], false);
        ++f.medals[kPickUpMedalCounter[kind]];
        pickUpSpark(kPickUpScoreSpark, item);
        pickUpProgress(kind);
        pickUpScore(item, kPickUpMedalWorth[kind]);
    } else if (kind == 5) {
        fighterStartBomb(work, 0);
        TSKspltCreate(0, 0, 0, 0, item->x, item->y);
        charVoiceMessage(fighterGetType(), 5);
        SDL2_wheel_SoundPlaySE(50, false);
    } else if (kind == 6) {
        if (fighterGetLives() < kFighterLifeMax) {
            fighterSetLives(fighterGetLives() + 1);
            SDL2_wheel_SoundPlaySE(0, false);
        }
        pickUpScore(item, kPickUpLifeWorth);
    } else if (kind <= 9) {
        SDL2_wheel_SoundPlaySE(45, false);
        pickUpSpark(kPickUpEnergySpark, item);
        pickUpProgress(kind);
    } else if (kind == 10) {
        pickUpChange(item);
    } else if (kind == 11) {
        pickUpSecret(item);
    } else {
        SDL2_wheel_SoundPlaySE(48, false);
        fighterAddRank(2);
        TSKspltCreate(5, 0, 0, 0, item->x, item->y);
        charVoiceMessage(fighterGetType(), 15);
    }
}
