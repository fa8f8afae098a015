#include "game/flow/game_wide_words.h"

#include <cstring>
#include <type_traits>

#include "game/base/game_random.h"
#include "game/base/play_state.h"
#include "game/bosses/st05boss2.h"
#include "game/bosses/tutorial.h"
#include "game/flow/game_main.h"
#include "game/objects/boss_gauges.h"
#include "game/objects/bomb.h"
#include "game/objects/eshot_cancel.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/fshot.h"
#include "game/objects/item.h"
#include "game/objects/popups.h"
#include "game/objects/rank_words.h"
#include "game/objects/voice_message.h"
#include "game/play/boss_flags.h"
#include "game/play/field_layer_words.h"
#include "game/play/stage_services.h"
#include "game/play/stage_words.h"
#include "game/records/settings_file.h"
#include "game/session/play_selection.h"
#include "game/session/replay_files.h"
#include "game/stages/enemies/enemy_sound_gate.h"
#include "game/stages/enemies/enemy_words.h"
#include "game/stages/enemies/shots/eshot.h"
#include "game/stages/stage_field.h"

namespace {

class WideWordList {
public:
    // A record is listed whole only when it has no padding (words and floats
    // alone), whose bytes no assignment need set; the others field by field.
    template <typename T>
    void add(std::string name, T& object) {
        static_assert(std::is_trivially_copyable_v<T>);
        words.push_back({std::move(name), &object, sizeof object});
    }
    void addSerial(std::string name, uint32_t& serial) {
        words.push_back({std::move(name), &serial, sizeof serial, GameWideHashing::serial});
    }
    void addAccessed(std::string name, uint32_t (*read)(), void (*write)(uint32_t)) {
        words.push_back({std::move(name), nullptr, sizeof(uint32_t), GameWideHashing::bytes, read, write});
    }
    std::vector<GameWideWord> words;
};

void listPlayWords(WideWordList& list) {
    list.addAccessed("random generator", gameRandState, gameRandSeed);
    list.add("stageNumber", stageNumber);
    list.add("replayInputIndex", replayInputIndex);
    list.add("stageFrame", stageFrame);
    list.add("slowMotionFrames", slowMotionFrames);
    list.add("slowMotionPeriod", slowMotionPeriod);
    list.add("slowMotionPeriodInUse", slowMotionPeriodInUse);
    list.add("slowMotionBeat", slowMotionBeat);
    list.add("itemCarrierChangeTimer", itemCarrierChangeTimer);
    list.add("itemCarrierBombTimer", itemCarrierBombTimer);
    list.add("enemyExplosionTimer", enemyExplosionTimer);
    list.add("layerTintTimer", layerTintTimer);
    list.add("eshotConvertCountdown", eshotConvertCountdown);
    list.add("scorePopupTimer", scorePopupTimer);
    list.add("bossPresentFlag", bossPresentFlag);
    list.add("stageClearFlag", stageClearFlag);
    list.add("stageProgress", stageProgress);
    list.add("gameMode", gameMode);
    list.add("gameSystem", gameSystem);
    list.add("selectedLeaderType", selectedLeaderType);
    list.add("autoGameSystem", autoGameSystem);
    list.add("dramaticMode", dramaticMode);
    list.add("fshotCounters", fshotCounters);
    list.add("settingsSnapshot", settingsSnapshot);
}

void listEnemyWords(WideWordList& list) {
    list.add("wreckLayerValue", wreckLayerValue);
    list.add("stage3BossFlag", stage3BossFlag);
    list.add("enemyBossDamageCounter", enemyBossDamageCounter);
    list.add("enemyShotSoundCooldown", enemyShotSoundCooldown);
    list.add("enemyHitCounters", enemyHitCounters);
    list.add("enemyRawScoreTotal", enemyRawScoreTotal);
    list.add("enemyPaidScoreTotal", enemyPaidScoreTotal);
    list.add("enemyFormBonusTotal", enemyFormBonusTotal);
    list.add("enemyDestructionBonusTotal", enemyDestructionBonusTotal);
    list.add("enemyTargetGauge", enemyTargetGauge);
    list.add("enemySoundCooldowns", enemySoundCooldowns);
}

void listStageFieldWords(WideWordList& list) {
    list.add("spawnCursor", spawnCursor);
    list.add("spawnSuppressed", spawnSuppressed);
    list.add("stagePreloadWord", stagePreloadWord);
    list.add("st03WaveFlag", st03WaveFlag);
    list.add("st05bossDarken", st05bossDarken);
    list.add("fieldLayerSharedTint", fieldLayerSharedTint);
    list.add("bossVisualFlag", bossVisualFlag);
    list.add("bossIntroHold", bossIntroHold);
    list.add("st4BossEntered", st4BossEntered);
    list.add("st4BossDying", st4BossDying);
    list.add("st05DirectBoss2", st05DirectBoss2);
    list.add("st05mboss2LeaveFlag", st05mboss2LeaveFlag);
    list.add("trueRouteFlag", trueRouteFlag);
    list.add("tutorialActive", tutorialActive);
    list.add("tutorialSkipped", tutorialSkipped);
    list.add("tutorialCarrierPhase", tutorialCarrierPhase);
    list.add("tutorialCarrierCounts", tutorialCarrierCounts);
    list.add("tutorialHintShow", tutorialHintShow);
    list.add("tutorialHintBlink", tutorialHintBlink);
    list.add("bossIntroPoint", bossIntroPoint);
    list.add("st05boss2Trail", st05boss2Trail);
    list.add("st05boss2SnakeBoxes", st05boss2SnakeBoxes);
    list.add("layerFrame", layerFrame);
    list.add("fieldLayerKill", fieldLayerKill);
    list.add("fieldLayerShift", fieldLayerShift);
    list.add("fieldLayerOffset", fieldLayerOffset);
}

void listFighterWords(WideWordList& list) {
    VoiceMessageState& voice = voiceMessageState();
    list.add("voiceMessageState.speaker", voice.speaker);
    list.add("voiceMessageState.event", voice.event);
    list.add("voiceMessageState.line", voice.line);
    list.add("voiceMessageState.displayTimer", voice.displayTimer);
    list.add("voiceMessageState.windowTimer", voice.windowTimer);
    list.add("voiceMessageState.forcedLine", voice.forcedLine);
    list.add("voiceMessageState.lastLine", voice.lastLine);
    list.add("voiceMessageSetting", voiceMessageSetting);
    list.add("rankCounter", rankCounter);
    list.add("enemyAttackRank", enemyAttackRank);
    list.add("itemCarrierCount", itemCarrierCount);
    list.add("itemCarrierPlayActive", itemCarrierPlayActive);
    list.add("itemCarrierChain", itemCarrierChain);
    list.add("itemCarrierChainOwed", itemCarrierChainOwed);
    list.add("itemCarrierLive", itemCarrierLive);
    list.add("itemLiveBombs", itemLiveBombs);
    list.add("itemLiveChanges", itemLiveChanges);
    list.add("itemLiveSways", itemLiveSways);
    list.addAccessed(
        "fighter's shield level", [] { return uint32_t(fighterShieldLevel()); },
        [](uint32_t level) { fighterSetShieldLevel(int32_t(level)); });
    list.add("stageResultActive", stageResultActive);
    list.add("bombSharedBox", bombSharedBox);
}

// The cancel queue's owners are serials, which run on through the run.
void listShotWords(WideWordList& list) {
    for (size_t i = 0; i < eshotCancelQueue.slots.size(); ++i) {
        EshotCancelSlot& slot = eshotCancelQueue.slots[i];
        const std::string name = "eshotCancelQueue.slots[" + std::to_string(i) + "].";
        list.addSerial(name + "ownerSerial", slot.ownerSerial);
        list.add(name + "level", slot.level);
        list.add(name + "closeFlag", slot.closeFlag);
        list.add(name + "secondFlag", slot.secondFlag);
        list.add(name + "done", slot.done);
    }
    list.add("eshotCancelQueue.countdown", eshotCancelQueue.countdown);
    list.add("eshotCancelQueue.cancelledCount", eshotCancelQueue.cancelledCount);
    list.add("eshotLiveCount", eshotLiveCount);
    list.add("st4BurstSignal", st4BurstSignal);
    list.add("eshotLaserNext", eshotLaserNext);
    list.add("eshotSpeedBonus", eshotSpeedBonus);
    for (int32_t strip = 0; strip < kEshotLaserStrips; ++strip) {
        HitBox(&boxes)[kEshotLaserBoxes] = *reinterpret_cast<HitBox(*)[kEshotLaserBoxes]>(eshotLaserHitBoxes(strip));
        list.add("laser strip " + std::to_string(strip), boxes);
    }
    for (size_t gauge = 0; gauge < std::size(bossGauges); ++gauge) {
        list.add("bossGauges[" + std::to_string(gauge) + "]", bossGauges[gauge]);
    }
}

std::vector<GameWideWord> listGameWideWords() {
    WideWordList list;
    listPlayWords(list);
    listEnemyWords(list);
    listStageFieldWords(list);
    listFighterWords(list);
    listShotWords(list);
    return std::move(list.words);
}

}  // namespace

const std::vector<GameWideWord>& gameWideWords() {
    static const std::vector<GameWideWord> words = listGameWideWords();
    return words;
}

std::vector<uint8_t> gameWideWordBytes(const GameWideWord& word) {
    std::vector<uint8_t> bytes(word.size);
    if (word.read != nullptr) {
        const uint32_t value = word.read();
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(value >> (8 * i));
    } else {
        std::memcpy(bytes.data(), word.at, word.size);
    }
    return bytes;
}

void gameWideWordFill(const GameWideWord& word, uint8_t value) {
    if (word.write != nullptr) {
        word.write(value * 0x01010101u);
    } else {
        std::memset(word.at, value, word.size);
    }
}
