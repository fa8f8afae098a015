#pragma once
// A fresh pool with one fighter in play: stage 1, ORIGINAL, a story play,
// control and weapons on, the pads driven by the test.

#include <gtest/gtest.h>

#include "game/base/game_random.h"
#include "game/system/input_words.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/system/sound_requests.h"
#include "game/frontend/play_scenes/stage_results.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/voice_message.h"
#include "game/session/play_selection.h"
#include "game/records/settings_file.h"
#include "game/records/paths.h"
#include "tests/support/temp_dir.h"

class FighterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty resource folder, so the scenes a test starts (the stage
        // result's clear motion) find none of the game's files wherever the
        // binary is started from: with no folder set, names are read from
        // the working folder, the build tree's resource folder from its root.
        setResourceFolders({noResources_.str() + "/"});
        OBJtaskPoolInit();
        gamePhase = 3;
        stageNumber = 1;
        menuResultCode = 0;
        bossPresentFlag = 0;
        stageClearFlag = 0;
        stageResultActive = 0;
        replayIoMode = 0;
        replayInputFree();
        setGameMode(2);
        gameSystem = 0;
        selectedLeaderType = 0;
        settingsSnapshot.systemWord = 3;
        voiceMessageSetting = 1;
        voiceMessageReset();
        voiceMessageState().forcedLine = -1;
        padHeld = padPressed = 0;
        gameRandSeed(1234);
        soundLayerState().soundGuard.fill(0);
    }
    void TearDown() override {
        OBJtaskReleaseAll(nullptr);
        replayIoMode = 0;
        replayInputFree();
        padHeld = padPressed = 0;
        gamePhase = 0;
        stageNumber = 0;
        setGameMode(0);
        setResourceFolders({});
    }

    // The fighter after its set-up, handed to the player.
    ObjTask* makeFighter() {
        task = OBJtaskCreate(TSKfighterAct, kFighterGroup, objTag("FIGH"));
        task->act(task);
        fighterSetControl(1);
        fighterSetWeaponsOn(1);
        fighterSetAbsent(0);
        // The weapon-change pause of the stage start runs out.
        frames(10, 0);
        return task;
    }
    ObjWork* work() const { return task->work; }
    FighterFields& f() const { return fighter(task->work); }
    // One act call with these pad words; newly pressed where held wasn't.
    void frame(uint32_t held) {
        padPressed = held & ~lastHeld;
        padHeld = held;
        lastHeld = held;
        task->act(task);
    }
    void frames(int n, uint32_t held) {
        for (int i = 0; i < n; ++i) frame(held);
    }

    ObjTask* task = nullptr;
    uint32_t lastHeld = 0;

private:
    TempDir noResources_;
};
