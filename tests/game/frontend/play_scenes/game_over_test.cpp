// The game over: the course of its states, the replay prompt only for a
// ranked home play with SAVE_REPLAY on, the folder limit and the count of
// kept folders.
#include "game/frontend/play_scenes/game_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/base/app_switches.h"
#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/flow/game_main.h"
#include "game/system/input_words.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/base/play_state.h"
#include "game/session/replay_files.h"
#include "game/frontend/menus/replay_list.h"
#include "game/frontend/replay_folder_count.h"
#include "game/frontend/scene.h"
#include "game/frontend/scene_words.h"
#include "game/records/paths.h"
#include "game/records/settings_file.h"
#include "game/objects/fighter.h"
#include "game/objects/fighter_counters.h"
#include "game/session/play_selection.h"
#include "game/system/sound_requests.h"
#include "tests/game/score_line_check.h"
#include "tests/game/frontend/scene_task_fixture.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "tests/game/draw_list_check.h"
#include "tests/game/working_folder.h"

namespace {

constexpr uint32_t kOver = objTag("OVER");

class GameOverTest : public testing::Test {
protected:
    void SetUp() override {
        OBJtaskPoolInit();
        setAppRootFolder(folder.path("root"));
        std::filesystem::create_directories(folder.path("root/replay"));
        gameSettings = GameSettings{};
        for (const SettingKey& key : kSettingKeyTable) gameSettings.*key.setting = key.defaultValue;
        arcadeMode = false;
        playIsRecorded = 1;
        replayWrites = {1, false};
        playFinished = 0;
        playFinalScore = 0;
        gameSettings.SAVE_REPLAY = 1;
        gameSettings.BUTTON_01 = 3;
        gameSettings.BUTTON_02 = 12;
    }
    void TearDown() override {
        OBJtaskPoolInit();
        OBJsetFrameTable({});
        arcadeMode = true;
        playIsRecorded = 0;
        replayWrites = {};
        freezeByGameOver = 0;
        replayTempFolder.clear();
        replayDatedFolder.clear();
        setAppRootFolder("");
    }
    ObjTask* start() {
        scene = OBJtaskCreate(TSKgameOver, 13, kOver);
        pass();
        return scene;
    }
    void pass(uint32_t pressed = 0) {
        padPressed = pressed;
        OBJtaskWalk(13, [](ObjTask* t) {
            if (t->act) t->act(t);
        });
        padPressed = 0;
    }
    // Passes until the scene is in the state or gone; the passes taken.
    int runTo(int32_t state, int limit = 1000) {
        int n = 0;
        while (OBJtaskCountByTag(13, kOver) > 0 && scene->state != state && n < limit) {
            pass();
            ++n;
        }
        return n;
    }
    bool alive() const { return OBJtaskCountByTag(13, kOver) > 0; }
    void makeFolders(int n) {
        for (int k = 0; k < n; ++k) {
            std::filesystem::create_directories(folder.path("root/replay/2026010" + std::to_string(k % 10) + "_" +
                                                            std::to_string(100000 + k)));
        }
    }

    WorkingFolder folder;
    ObjTask* scene = nullptr;
};

TEST_F(GameOverTest, RaisesTheOverFlagAndPromptsAfterTheEndLabel) {
    start();
    EXPECT_EQ(freezeByGameOver, 1);
    EXPECT_EQ(scene->state, kOverWait);
    EXPECT_LT(overLinePick, 5);
    const int frames = runTo(kOverPrompt);
    EXPECT_EQ(scene->state, kOverPrompt);
    EXPECT_GT(frames, 480);
    // The prompt waits without a time limit.
    for (int k = 0; k < 600; ++k) pass();
    EXPECT_EQ(scene->state, kOverPrompt);
    EXPECT_NE(folder.read(folder.path("Log.txt")).find("STEP_MAIN+3"), std::string::npos);
    pass(0x20);
    EXPECT_EQ(scene->state, kOverFade);
    runTo(-2, 100);
    EXPECT_FALSE(alive());
    EXPECT_EQ(freezeByGameOver, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path("root/config.txt")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("root/save.dat")));
}

struct NoPromptCase {
    const char* name;
    bool arcade;
    int32_t saveReplay;
    uint8_t recorded;
    int32_t stagesWritten;
};

// A play lost in the prologue has no stage to play back (stage 0 is never
// saved), nor a play on a player folder left as it is: nothing to offer.
TEST_F(GameOverTest, NoPromptOnTheArcadePlatformWithoutSaveReplayOrForAPlayWithNothingToKeep) {
    const NoPromptCase cases[] = {
        {"arcade", true, 1, 1, 1},
        {"SAVE_REPLAY 0", false, 0, 1, 1},
        {"unrecorded", false, 1, 0, 1},
        {"lost in the prologue", false, 1, 1, 0},
    };
    for (const NoPromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        arcadeMode = c.arcade;
        gameSettings.SAVE_REPLAY = c.saveReplay;
        playIsRecorded = c.recorded;
        replayWrites.stages = c.stagesWritten;
        start();
        runTo(kOverFade);
        EXPECT_EQ(scene->state, kOverFade);
        runTo(-2, 100);
        EXPECT_FALSE(alive());
    }
}

TEST_F(GameOverTest, NinetyNineFoldersStillSaveAHundredRefuse) {
    replayTempFolder = folder.path("root/replay/temp");
    std::filesystem::create_directories(replayTempFolder);
    std::ofstream(replayTempFolder + "/rep_st01.dat") << "stage";
    replayDatedFolder = folder.path("root/replay/20261211_120000");
    makeFolders(98);
    std::ofstream(folder.path("root/replay/notes.txt")) << "x";
    EXPECT_EQ(replayFolderCount(), 98);  // "temp" and "notes.txt" are not counted
    makeFolders(99);
    ASSERT_EQ(replayFolderCount(), 99);
    start();
    runTo(kOverPrompt);
    ASSERT_EQ(scene->state, kOverPrompt);
    pass(0x10);
    EXPECT_EQ(scene->state, kOverKept);
    EXPECT_TRUE(std::filesystem::exists(replayDatedFolder + "/rep_st01.dat"));
    EXPECT_EQ(replayFolderCount(), 100);
    runTo(-2, 300);
    EXPECT_FALSE(alive());

    start();
    runTo(kOverNoRoom);
    ASSERT_EQ(scene->state, kOverNoRoom);
    EXPECT_NE(folder.read(folder.path("Log.txt")).find("getReplayDataCount=100 MAX=100"), std::string::npos);
    EXPECT_NE(folder.read(folder.path("Log.txt")).find("STEP_MAIN+5"), std::string::npos);
    pass(0x20);
    EXPECT_EQ(scene->state, kOverNoRoom);
    pass(0x10);
    EXPECT_EQ(scene->state, kOverFade);
}

// A hundred folders a kill or a full disk left short fill the places as
// kept ones do; REPLAY lists them, as broken, and deleting one there frees
// a place: the next game over offers the save again.
TEST_F(GameOverTest, AHundredBrokenFoldersAreListedAndDeletingOneFreesAPlace) {
    replayTempFolder = folder.path("root/replay/temp");
    std::filesystem::create_directories(replayTempFolder);
    std::ofstream(replayTempFolder + "/rep_st01.dat") << "stage";
    replayDatedFolder = folder.path("root/replay/20261211_120000");
    makeFolders(100);  // empty: no summary, no stage
    start();
    runTo(kOverNoRoom);
    ASSERT_EQ(scene->state, kOverNoRoom);
    pass(0x10);
    runTo(-2, 300);
    EXPECT_FALSE(alive());

    replayListScan();
    for (const ReplayListSlot& slot : replayList) {
        ASSERT_EQ(slot.present, 1);
        EXPECT_FALSE(slot.playable) << slot.folder;
    }
    ASSERT_TRUE(replayDeleteFolder(makeAppRootPath("replay/" + replayList[37].folder)));
    EXPECT_EQ(replayFolderCount(), 99);
    start();
    runTo(kOverPrompt);
    EXPECT_EQ(scene->state, kOverPrompt);
    replayList.fill(ReplayListSlot{});
}

TEST_F(GameOverTest, AClearedPlayTakesTheSecondHalfOfTheLinesAndSlidesItsScore) {
    playFinished = 1;
    start();
    EXPECT_GE(overLinePick, 5);
    EXPECT_EQ(overSlide, 32);
    runTo(kOverShow);
    for (int k = 0; k < 40; ++k) pass();
    EXPECT_EQ(overSlide, 0);
}

// The texts the scene draws this frame.
std::vector<std::string> drawnTexts(ObjTask* task) {
    OBJdrawRequestsClear();
    OBJdrawFlush();
    gameOverDraw(task, task->work);
    std::vector<std::string> texts;
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* entry = OBJdrawStoreEntry(k);
        if (entry->type == kDrawBitmapText && entry->text != nullptr) texts.emplace_back(entry->text);
    }
    OBJdrawRequestsClear();
    OBJdrawFlush();
    return texts;
}

// A replay that can't be saved (a file stands where its folder goes) says
// so, never "SAVE OK!", the log says why, and the files stay in the
// working folder, held for the next play; one whose stage file was not
// written is not kept at all.
TEST_F(GameOverTest, AReplayNotSavedSaysSoAndKeepsItsFiles) {
    struct Case {
        const char* name;
        bool writeFailed;
        const char* secondLine;
        const char* logged;
    };
    const Case cases[] = {
        {"folder in the way", false, "KEPT FOR THE NEXT PLAY", "replay save fail : not copied to "},
        {"a write failed", true, "THE REPLAY IS NOT KEPT", "replay save fail : a file of the play's replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replayTempFolder = folder.path("root/replay/temp");
        std::filesystem::remove_all(replayTempFolder);
        std::filesystem::create_directories(replayTempFolder);
        std::ofstream(replayTempFolder + "/rep_st01.dat") << "stage";
        replayDatedFolder = folder.path("root/replay/20261211_120000");
        std::ofstream(replayDatedFolder) << "in the way";
        replayWrites.failed = c.writeFailed;
        start();
        runTo(kOverPrompt);
        ASSERT_EQ(scene->state, kOverPrompt);
        pass(0x10);
        EXPECT_EQ(scene->state, kOverNotKept);
        EXPECT_EQ(drawnTexts(scene), (std::vector<std::string>{"SAVE FAILED!", c.secondLine}));
        EXPECT_EQ(folder.read(replayTempFolder + "/rep_st01.dat"), "stage");
        EXPECT_NE(folder.read(folder.path("Log.txt")).find(c.logged), std::string::npos);
        EXPECT_GT(runTo(kOverFade), 170);  // shown as long as "SAVE OK!"
        runTo(-2, 300);
        EXPECT_FALSE(alive());
        EXPECT_EQ(folder.read(replayTempFolder + "/rep_st01.dat"), "stage");
    }
}

TEST_F(GameOverTest, ThePromptPrintsTheButtonNumbers) {
    gameSettings.BUTTON_01 = 16;
    gameSettings.BUTTON_02 = 3;
    start();
    runTo(kOverPrompt);
    ASSERT_EQ(scene->state, kOverPrompt);
    const std::vector<std::string> texts = drawnTexts(scene);
    EXPECT_EQ(texts, (std::vector<std::string>{"SAVE REPLAY?", "YES=16 BUTTON", " NO= 3 BUTTON"}));
    scene->state = kOverNoRoom;
    EXPECT_EQ(drawnTexts(scene),
              (std::vector<std::string>{"REPLAYS CANNOT BE SAVED", "PLEASE DELETE THE FILE", "OK=16 BUTTON"}));
}

// A cleared play's score lines come down from above the screen and fade in
// as they come: clear at the top of the slide, opaque where they stop.
TEST_F(GameOverTest, AClearedPlaysScoreLinesFadeInAsTheySlide) {
    playFinished = 1;
    start();
    const struct {
        int32_t slide;
        float alpha;  // 0: not drawn
    } cases[] = {{32, 0.0f}, {24, 0.25f}, {16, 0.5f}, {1, 1.0f - 1.0f / 32.0f}, {0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        overSlide = c.slide;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        gameOverDraw(scene, scene->work);
        int lines = 0;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type != kDrawBitmapText || e->text == nullptr) continue;
            const std::string text = e->text;
            if (text.size() < 12 || text.find_first_not_of(" 0123456789", text.rfind('I') + 1) != std::string::npos) continue;
            ++lines;
            EXPECT_FLOAT_EQ(e->alpha, c.alpha) << text;
            EXPECT_FLOAT_EQ(e->y, 1.0f - float(c.slide)) << text;
            EXPECT_FLOAT_EQ(e->x, text.rfind("HI", 0) == 0 ? 106.0f : 2.0f) << text;
        }
        EXPECT_EQ(lines, c.alpha > 0.0f ? 2 : 0);
    }
}

// A cleared play's lines show its own final score (kept when the play
// ended: the fighter is gone by now) and HI, laid out as the display lays
// its own: side by side up to 12 digits; from 13, HI right-aligned on a row
// of its own under the score, both whole on the screen.
TEST_F(GameOverTest, AClearedPlaysLinesShowItsFinalScoreAsTheDisplayLaysThem) {
    SDL2_wheel_TextInit();
    playFinished = 1;
    start();
    overSlide = 0;
    const ScoreLineCase cases[] = {
        {123456789, "   123456789", "HI   123456789", 106.0f, 1.0f},
        {999999999999ull, "999999999999", "HI999999999999", 106.0f, 1.0f},
        {1234567890123ull, "1234567890123", "HI1234567890123", 222.0f - 15 * 8.0f, 10.0f},
        {18446744073709551615ull, "18446744073709551615", "HI18446744073709551615", 222.0f - 22 * 8.0f, 10.0f},
    };
    for (const ScoreLineCase& c : cases) {
        SCOPED_TRACE(c.scoreText);
        playFinalScore = c.score;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        gameOverDraw(scene, scene->work);
        expectScoreLine(c);
    }
    OBJdrawRequestsClear();
    OBJdrawFlush();
}

// With the generated pictures: the parting line's frame stands clear of the
// pilot's face, behind the line's two rows at the bottom, and the prompt's
// texts show whole inside the screen.
TEST_F(GameOverTest, TheLineFrameLeavesTheFaceClearAndThePromptReadable) {
    OBJsetFrameTable(spriteFrameTable);
    SDL2_wheel_TextInit();
    start();
    runTo(kOverPrompt);
    ASSERT_EQ(scene->state, kOverPrompt);
    overTextAlpha = 1.0f;
    OBJdrawRequestsClear();
    OBJdrawFlush();
    gameOverDraw(scene, scene->work);
    const std::vector<drawcheck::Drawn> all = drawcheck::drawnNow();
    const std::vector<std::string> found = drawcheck::faults("GAME OVER, SAVE REPLAY?", all);
    EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
    const auto find = [&all](const std::string& what) {
        return std::find_if(all.begin(), all.end(), [&what](const drawcheck::Drawn& d) { return d.what == what; });
    };
    const auto frame = find("sprite 2686");
    const auto face = std::find_if(all.begin(), all.end(), [](const drawcheck::Drawn& d) {
        return d.what == "sprite 3454" || d.what == "sprite 3548" || d.what == "sprite 3642" || d.what == "sprite 3736";
    });
    ASSERT_NE(frame, all.end());
    ASSERT_NE(face, all.end()) << [&all] {
        std::string out;
        for (const drawcheck::Drawn& d : all) out += drawcheck::describe(d) + "\n";
        return out;
    }();
    EXPECT_FALSE(drawcheck::overlaps(*frame, *face)) << drawcheck::describe(*frame) << " / " << drawcheck::describe(*face);
    // The line's rows: glyphs 12 pixels high centred on y 266 and 278.
    EXPECT_LE(frame->y, 260);
    EXPECT_GE(frame->y + frame->h, 284);
    EXPECT_LE(frame->x, 10);
    OBJdrawRequestsClear();
    OBJdrawFlush();
}

// With the motion slots of a game main: the "gameover" motion draws itself,
// so the scene hides it in the states whose draw leaves it out (the prompt
// and after) and shows it in 100 to 102.
class GameOverMotionTest : public SceneTaskFixture {};

TEST_F(GameOverMotionTest, TheMotionShowsOnlyUntilThePrompt) {
    cacheMotion("gameover", "gameover", {"start", "loop", "end"}, 60.0f);
    ObjTask* over = OBJtaskCreate(TSKgameOver, 13, kOver);
    pass();
    const int32_t slot = over->work->motionSlot0;
    ASSERT_GE(slot, 0);
    for (int32_t state : {kOverWait, kOverShow, kOverEnd, kOverPrompt, kOverKept, kOverNoRoom, kOverFade, kOverLeave,
                          kOverNotKept, kOverShow}) {
        SCOPED_TRACE(state);
        over->state = state;
        gameOverDraw(over, over->work);
        EXPECT_EQ(task->slotMotion(slot)->isHidden(), state > kOverEnd);
    }
    OBJdrawRequestsClear();
    OBJdrawFlush();
    over->release = sceneWorkFree;  // nothing to write
    OBJtaskReleaseAll(nullptr);
    freezeByGameOver = 0;
}

// The pilot who parts from the player is the play's leader, whom the ranking
// lists, whichever type the player flew last: portrait and voice alike.
TEST_F(GameOverMotionTest, TheLeaderPartsWhicheverTypeFlewLast) {
    constexpr int32_t kPortraits[4] = {3454, 3548, 3642, 3736};
    cacheMotion("gameover", "gameover", {"start", "loop", "end"}, 60.0f);
    OBJsetFrameTable(spriteFrameTable);
    struct Case {
        int32_t leader, flown;
    };
    for (const Case c : {Case{0, 2}, Case{3, 1}, Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "leader " << c.leader << ", flown " << c.flown);
        soundLayerState().soundGuard.fill(0);
        selectedLeaderType = c.leader;
        ObjTask* fighterTask = OBJtaskCreate(TSKfighterAct, 9, objTag("FIGH"));
        fighterTask->act(fighterTask);
        fighterSetType(c.flown);
        ASSERT_EQ(fighterGetType(), c.flown);
        ObjTask* over = OBJtaskCreate(TSKgameOver, 13, kOver);
        passes(130);  // the voice comes a second into the scene loop, itself a second in
        EXPECT_TRUE(played(overPartingVoice(c.leader, overLinePick)));
        if (c.flown != c.leader) {
            EXPECT_FALSE(played(overPartingVoice(c.flown, overLinePick)));
        }
        overTextAlpha = 1.0f;
        OBJdrawRequestsClear();
        gameOverDraw(over, over->work);
        std::vector<int32_t> portraits;
        for (int k = 0; k < OBJdrawRequestCount(); ++k) {
            const int32_t id = OBJdrawStoreEntry(k)->frameId;
            if (std::find(std::begin(kPortraits), std::end(kPortraits), id) != std::end(kPortraits)) {
                portraits.push_back(id);
            }
        }
        EXPECT_EQ(portraits, std::vector<int32_t>{kPortraits[c.leader]});
        OBJdrawRequestsClear();
        OBJdrawFlush();
        over->release = sceneWorkFree;  // nothing to write
        OBJtaskReleaseAll(nullptr);
        freezeByGameOver = 0;
    }
    selectedLeaderType = 0;
    OBJsetFrameTable({});
}

TEST(GameOverVoices, PartingVoicesByTypeAndPick) {
    EXPECT_EQ(overPartingVoice(0, 0), 284);
    EXPECT_EQ(overPartingVoice(0, 5), 279);
    EXPECT_EQ(overPartingVoice(2, 7), 592);
    EXPECT_EQ(overPartingVoice(3, 9), 747);
}

TEST(GameOverFolders, NoReplayFolderCountsNone) {
    WorkingFolder folder;
    setAppRootFolder(folder.path("nowhere"));
    EXPECT_EQ(replayFolderCount(), 0);
    setAppRootFolder("");
}

}  // namespace
