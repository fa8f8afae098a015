#include "tools/attract/headless_game.h"

#include <array>
#include <filesystem>
#include <utility>

#include "engine/base/win_app_settings.h"
#include "engine/data/psb_object.h"
#include "engine/motion/motion.h"
#include "game/system/apm_glue.h"
#include "game/base/app_switches.h"
#include "game/system/boot_loads.h"
#include "game/system/coin_hook.h"
#include "game/base/controller_manager.h"
#include "game/pool/draw_store.h"
#include "game/flow/game_main.h"
#include "game/system/game_main_resources.h"
#include "game/flow/game_sequence.h"
#include "game/system/game_task.h"
#include "game/system/input_words.h"
#include "game/system/motion_slots.h"
#include "game/pool/obj_task.h"
#include "game/flow/pause_menu.h"
#include "game/base/platform_singletons.h"
#include "game/base/play_state.h"
#include "game/pool/psb_cache.h"
#include "game/session/replay_files.h"
#include "game/system/server_keep_alive.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/frontend/menu_frame.h"
#include "game/records/card_profile.h"
#include "game/records/paths.h"
#include "game/records/ranking_file.h"
#include "game/records/settings_file.h"
#include "game/session/play_selection.h"
#include "game/stages/stage_tables.h"
#include "platform/arcade/cabinet.h"
#include "platform/arcade/switch_map.h"
#include "platform/clock/clock.h"

namespace {

constexpr uint32_t kHeadlessFrameMicroseconds = 16667;

// The boot's fonts and sound bank count as loaded: nothing here draws or plays.
struct HeadlessBootLoads final : BootLoads::Client {
    bool soundDocumentLoaded() override { return true; }
    bool soundArchivesLoaded() override { return true; }
    void followUp(int) override {}
};

void headlessBootLoaded() {
    GameTask* task = GameTask::getInstance();
    for (int k = 0; k < BootLoads::kFonts; ++k) task->boot.fontStatus(k).store(kReadDone);
    HeadlessBootLoads loaded;
    task->boot.poll(loaded);
}

// The cabinet switches of a pad word.
uint16_t headlessSwitchesOf(uint32_t word) {
    static constexpr std::array<int, 8> kSwitchOfBit = {
        arcade::kSwitchUp,      arcade::kSwitchDown,        arcade::kSwitchLeft,        arcade::kSwitchRight,
        arcade::kSwitchButton1, arcade::kSwitchButton1 + 1, arcade::kSwitchButton1 + 2, arcade::kSwitchButton1 + 3};
    uint16_t switches = 0;
    for (size_t bit = 0; bit < kSwitchOfBit.size(); ++bit) {
        if (word & (1u << bit)) switches |= uint16_t(1u << kSwitchOfBit[bit]);
    }
    return switches;
}

void headlessPlayWords() {
    gamePhase = menuResultCode = stageNumber = pauseChoice = 0;
    playIsRecorded = continueScreenActive = pauseAllowed = gameExitRequested = attractMode = startRequest = 0;
    gamePaused = 0;
    actPassCount = actPassRequest = 1;
    slowMotionFrames = slowMotionPeriod = slowMotionPeriodInUse = 0;
    pauseState = kPauseClosed;
    replayIoMode = 0;
}

}  // namespace

HeadlessGame::HeadlessGame(const std::string& gameFolder, const std::string& appRoot) {
    platform::setClock(&clock_);
    std::filesystem::create_directories(appRoot);
    // Tool mode off the cabinet: the mode in which the game saves replays.
    toolMode = true;
    arcadeMode = false;
    arcade::CabinetSettings settings;
    settings.appRoot = appRoot + "/";
    auto cabinet = std::make_unique<arcade::Cabinet>(settings);
    cabinet->liveControls = false;
    cabinet_ = cabinet.get();
    arcade::installCabinet(std::move(cabinet));
    leaveToPlatformTest = 0;
    coinFlag = 0;
    cardProfile = CardProfile{};
    inputRemapHook = nullptr;
    inputWordsReset();
    ModuleFactory::create();
    arcade::AMDaemonManager::create();
    controller::Manager::create();
    _Core_execute();
    keepAliveReset();
    started_ = SDL2_wheel_APMInitAfterFramework();

    setAppRootFolder(appRoot);
    setResourceFolders({gameFolder + "/"});
    M_SPEC = "win";
    stageTablesUse(nullptr);
    rankingTables().all = rankingLoadOrInit(makeAppRootPath(kRankingAllFile));
    rankingTables().today = rankingLoadOrInit(makeAppRootPath(kRankingTodayFile));
    for (const SettingKey& key : kSettingKeyTable) gameSettings.*key.setting = key.defaultValue;
    configEnsureFile();
    configLoad();
    // The game system a play records under, as game init takes it.
    setGameSystem(gameSettings.GAME_SYSTEM);
    replayTempFolder = appRoot + "/replay/temp";
    std::filesystem::create_directories(replayTempFolder);
    headlessPlayWords();
    OBJtaskPoolInit();
    // As the root task's boot: objects read their sizes and marker frames
    // from the sprite rows, so a play recorded without them would part from
    // the same play in the game.
    OBJsetFrameTable(spriteFrameTable);
    OBJdrawRequestsClear();
    OBJdrawFlush();
    CloseMenuFrame();
    headlessBootLoaded();
    for (const char* name : kBaseMotionFiles) {
        SDL2_wheel_PsbLoad(("resource/motion/" + std::string(name) + ".psb").c_str());
    }
}

HeadlessGame::~HeadlessGame() {
    OBJtaskReleaseAll(nullptr);
    GameTask* root = GameTask::getInstance();
    root->releaseLeftoverMotionSlots();
    root->resetMotionSlots();
    root->boot.reset();
    for (auto& [key, document] : psbCache()) delete document;
    psbCache().clear();
    OBJtaskPoolInit();
    OBJsetFrameTable({});
    seqTask = nullptr;
    replayIoMode = 0;
    replayInputFree();
    replayTempFolder.clear();
    setResourceFolders({});
    setAppRootFolder("");
    if (controller::Manager::getInstance()) SDL2_wheel_APMTerminate();
    arcade::installCabinet(nullptr);
    platform::setClock(nullptr);
}

ObjTask* HeadlessGame::freshSequence() {
    // Released through their callbacks, so the live counters they keep go back.
    OBJtaskReleaseAll(nullptr);
    GameTask::getInstance()->releaseLeftoverMotionSlots();
    OBJtaskPoolInit();
    seqTask = nullptr;
    headlessPlayWords();
    ObjTask* sequence = OBJtaskCreate(TSKgameCtrlAct, 0, objTag("GCTR"));
    if (sequence) sequence->flags |= kObjTaskPersistent;
    return sequence;
}

bool HeadlessGame::frame(uint32_t word) {
    cabinet_->heldSwitches = headlessSwitchesOf(word);
    coinFlag = 0;
    SDL2_wheel_APMUpdate(kHeadlessFrameMicroseconds, attractMode);
    if (!gameMainUpdate(true)) return false;
    OBJdrawSortLayers();
    OBJdrawFlush();
    GameTask* root = GameTask::getInstance();
    for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) {
        if (MMotion* motion = root->slotMotion(slot)) motion->update();
    }
    return true;
}

bool headlessInPlay() {
    if (stageNumber < 1 || stageNumber > 5) return false;
    bool running = false;
    OBJtaskWalk(1, [&running](ObjTask* task) {
        running = running || (task->tag == objTag("FILD") && task->state == kObjStateRun);
    });
    return running;
}
