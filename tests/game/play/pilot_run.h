#pragma once
// A pilot's play driven by a program rather than a test case: the play
// fixture (play_fixture.h) set up and torn down by hand, a stage started as
// the score-attack or training menu leaves it, then stepped frame by frame
// with the pilot at the controls. The densest-frame benchmark and the
// play-hash program play with it; both are run by hand.
//
// The fixture's checks report through GoogleTest; outside a test case a
// failed one prints its message and the play goes on, so the programs check
// what they need (inPlay, the hashes) themselves.

#include <cstdint>

#include "game/pool/collision.h"
#include "game/flow/game_main.h"
#include "game/flow/game_state_hash.h"
#include "game/pool/obj_work.h"
#include "tools/pilot/pilot.h"
#include "tests/game/play/play_fixture.h"

class PilotRun final : public PlayFixture {
public:
    static constexpr int32_t kScoreAttack = 2;
    static constexpr int32_t kTraining = 8;
    static constexpr int32_t kStartPointBoss = 3;

    void TestBody() override {}
    // As the game's initialisation leaves it: the game main draw's owner made
    // (the fixture installs the sprite rows).
    void open() {
        SetUp();
        if (gameMainOwner == nullptr) gameMainOwner = OBJworkNew();
    }
    // The tear-down releases every task through its callbacks, so the live
    // counters they keep (shots, items) go back for the next run in the process.
    void close() {
        OBJworkFree(gameMainOwner);
        gameMainOwner = nullptr;
        TearDown();
    }

    // The stage as a score-attack play, the fighter's first play frame next.
    void startScoreAttack(int32_t stage) {
        freshSequence();
        gameSettings.SCOREATTACK_STAGE = stage;
        gameSettings.SAVE_REPLAY = 0;
        playIsRecorded = 1;
        menuResultCode = kScoreAttack;
        seqGoToSelected();
    }
    // The stage as a training play from its start point (0 the start, 3 the boss).
    void startTraining(int32_t stage, int32_t point) {
        freshSequence();
        gameSettings.TRAINING_STAGE = stage;
        gameSettings.TRAINING_STARTPOINT = point;
        gameSettings.SAVE_REPLAY = 0;
        menuResultCode = kTraining;
        seqGoToSelected();
    }

    // One frame, the pilot at the controls while the stage plays. The
    // fighter kept invulnerable (through its own accessor, every play frame
    // alike) never loses a life, so a play runs as long as it is asked to.
    // True when the frame was a play frame.
    bool step(bool invulnerable) {
        const bool playing = inPlay();
        if (playing && invulnerable) fighterSetInvincible(60);
        playFrame(playing ? pilotInputWord(pilot) : 0);
        return inPlay();
    }

    // The draw pass as the root task's draw runs it after an update: the
    // game main draw's own requests, the layer sort and the flush. Without a
    // sprite sheet or text hook set nothing reaches a GL context; the list
    // is built and handed on all the same.
    static void drawPass() { gameMainDraw(); }

    // The update alone, with the controls the pilot gives: the step above
    // split so a caller can time the update and the draw apart. Returns
    // whether the frame was a play frame.
    bool update(bool invulnerable) {
        const bool playing = inPlay();
        if (playing && invulnerable) fighterSetInvincible(60);
        cab->heldSwitches = switchesOf(playing ? pilotInputWord(pilot) : 0);
        coinFlag = 0;
        SDL2_wheel_APMUpdate(kFrameMicroseconds, attractMode);
        return gameMainUpdate(true);
    }
    // The motion slots one frame on, as the engine's motion tasks step them.
    static void stepMotions() {
        GameTask* root = GameTask::getInstance();
        for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) {
            if (MMotion* motion = root->slotMotion(slot)) motion->update();
        }
    }

    // Live tasks: all of them, and the enemy shots of both groups.
    static int liveTasks() {
        int count = 0;
        for (int group = 0; group < kObjTaskGroups; ++group) {
            OBJtaskWalk(group, [&count](ObjTask*) { ++count; });
        }
        return count;
    }
    static int liveEnemyShots() {
        int count = 0;
        for (int group : {kGroupEnemyShots, kGroupSpecialEnemyShots}) {
            OBJtaskWalk(group, [&count](ObjTask*) { ++count; });
        }
        return count;
    }

    int32_t sequenceState() const { return sequence->state; }
    using PlayFixture::inPlay;

private:
    // A fresh sequence after the boot, every task released through its
    // callbacks first so the live counters go back as in the game.
    void freshSequence() {
        OBJtaskReleaseAll(nullptr);
        GameTask::getInstance()->releaseLeftoverMotionSlots();
        createSequence();
        frame();
        pilot = Pilot{};
    }

    Pilot pilot;
};
