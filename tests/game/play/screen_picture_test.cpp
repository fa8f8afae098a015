// Words read over the pictures the screens themselves draw, measured where a
// player reads them: the frame drawn through the root task's layer tree on
// the OpenGL device into a 1920 x 1080 offscreen window (the output's own
// placement: the 224 x 288 screen three times its size in the middle, at
// (624, 108)), and the word against what stands behind it read off the
// window's pixels: its ink (the mean of the brightest tenth of the pixels in
// its box) against its ground (the box's median pixel), as the ratio
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances. Text reads from
// 4.5 : 1.
//
// - The leader screen's launch: "LAUNCH!" at the middle of its stand in the
//   zoom, the screen's type background drawn over the figure motion.
// - The replay viewer's help, on a stage-1 replay while its stage card
//   stands and long after it has gone.
// - A score-attack play of stage 1 cleared with a 13-digit score: its game
//   over's score lines (read off the draw list: the play's final score, HI
//   on a row of its own), then the ranking's entry the play made, its two
//   lines over the new-entry bar.
// - The staff roll's head-up display with a 13-digit score.
//
// With HALVIR_PICTURES naming a folder, each case writes the screens it
// reads there as PNGs (the screen's part of the window).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/play_scenes/countdown_select.h"
#include "game/frontend/play_scenes/game_over.h"
#include "game/frontend/ranking_view.h"
#include "game/frontend/scene_words.h"
#include "game/frontend/staff_roll/staff_roll.h"
#include "game/objects/fighter_counters.h"
#include "game/objects/hud.h"
#include "tests/game/play/screen_picture_fixture.h"

namespace {

using namespace screenpicture;

// The leader screen's steps: the choice decided, and the zoom.
constexpr int32_t kLeaderDecided = 3, kLeaderZoomStep = 5;
// The zoom's frame with the word whole and still (content/motion/
// playerselect_figimage.txt: whole from 160 to 230).
constexpr int32_t kLaunchWordFrame = 195;
// "LAUNCH!" stands at y 44 about the screen's middle column; the box holds it.
constexpr int kLaunchX0 = 52, kLaunchY0 = 33, kLaunchX1 = 172, kLaunchY1 = 56;
// The viewer's help: its first row's inked glyphs.
constexpr int kHelpX0 = 20, kHelpY0 = 63, kHelpX1 = 148, kHelpY1 = 71;
constexpr int32_t kRecordedPlayFrames = 900;
// A score past the display's twelve digits, added as the play starts.
constexpr uint64_t kLongScore = 1234567890000ull;
constexpr int kClearFrameLimit = 30000;
// The main menu's CREDIT: the staff roll.
constexpr int32_t kStaffRollCode = 11;
constexpr int kGlyph = 8;

// The inked part of a line of 8 x 8 glyphs drawn at (x, y): its box without
// the spaces at either end.
struct TextBox {
    int x0, y0, x1, y1;
};
TextBox inkedBox(const PictureText& line) {
    const size_t first = line.text.find_first_not_of(' ');
    const size_t last = line.text.find_last_not_of(' ');
    const int x = int(line.x), y = int(line.y);
    return {x + kGlyph * int(first), y, x + kGlyph * int(last + 1), y + kGlyph};
}

// A line of text over a band that may cross it: its ground is the lightest
// of its window rows' grounds, each the darker quarter of the row (a band's
// row runs under the whole line, so there the band is the ground; on any
// other row the letters leave more than a quarter of it to the ground).
Reading readLine(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1) {
    double ground = 0.0;
    for (int row = y0 * kScreenScale; row < y1 * kScreenScale; ++row) {
        std::vector<double> light;
        for (int x = kScreenLeft + x0 * kScreenScale; x < kScreenLeft + x1 * kScreenScale; ++x) {
            light.push_back(luminance(picture[size_t(kScreenTop + row) * kPictureW + size_t(x)]));
        }
        std::sort(light.begin(), light.end());
        ground = std::max(ground, light[light.size() / 4]);
    }
    return {inkOf(boxLight(picture, x0, y0, x1, y1)), ground};
}

class ScreenPictureTest : public ScreenPictureFixture {
protected:
    // The score lines of a score past twelve digits, as the display lays
    // them: the score at the top left, HI whole on the screen on a row of
    // its own under it, each readable over whatever its row crosses.
    void expectLongScoreLines(const std::vector<uint32_t>& picture, uint64_t score, const char* where) {
        SCOPED_TRACE(where);
        const std::string digits = std::to_string(score);
        ASSERT_GT(digits.size(), 12u);
        const PictureText* shown = textReading(digits);
        const PictureText* high = textReading("HI" + digits);
        ASSERT_NE(shown, nullptr) << "no score line reads " << digits;
        ASSERT_NE(high, nullptr) << "no HI line reads " << digits;
        std::printf("%s: \"%s\" at (%.0f, %.0f), \"%s\" at (%.0f, %.0f)\n", where, shown->text.c_str(), shown->x,
                    shown->y, high->text.c_str(), high->x, high->y);
        EXPECT_GE(high->y, shown->y + float(kGlyph)) << "HI shares the score's row";
        EXPECT_GE(high->x, 0.0f);
        EXPECT_LE(high->x + float(kGlyph * high->text.size()), 224.0f) << "HI runs off the screen";
        for (const PictureText* line : {shown, high}) {
            const TextBox box = inkedBox(*line);
            const Reading read = readLine(picture, box.x0, box.y0, box.x1, box.y1);
            std::printf("%s, \"%s\": ink %.3f on ground %.3f, %.1f : 1\n", where, line->text.c_str(), read.ink,
                        read.ground, read.ratio());
            EXPECT_GE(read.ratio(), kReadable) << line->text << " at luminance " << read.ink << " on " << read.ground;
        }
    }

    // A recorded score-attack play of stage 1, no replay kept at its end.
    void scoreAttackStage1(FlowRun& run) {
        freshStart(run);
        gameSettings.SCOREATTACK_STAGE = 1;
        gameSettings.SAVE_REPLAY = 0;
        playIsRecorded = 1;
        menuResultCode = PilotRun::kScoreAttack;
        seqGoToSelected();
    }

    static ObjTask* leaderScreen() {
        ObjTask* found = nullptr;
        OBJtaskWalk(kSceneGroup, [&found](ObjTask* task) {
            if (task->tag == objTag("PLSL")) found = task;
        });
        return found;
    }
};

TEST_F(ScreenPictureTest, LaunchReadsOverTheLeaderScreensBackground) {
    FlowRun run;
    toMainMenu(run);
    ASSERT_FALSE(HasFatalFailure());
    idle(12);
    tap(kButton1Switch);
    decide(kModeSelectWait, 31);
    decide(kDramaticSelectWait, 31);
    ASSERT_TRUE(runTo(kPlaying, 200));
    ASSERT_TRUE(runWhile([] { return tutorialActive == 0; }, [] { return uint16_t(0); }, 200)) << "no tutorial";
    idle(40);
    ASSERT_TRUE(runWhile([] { return stageNumber == 0 && seqTask->state == kPlaying; }, [] { return kStartSwitch; },
                         600));
    decide(kAssistSelectWait, 31);
    ASSERT_TRUE(runTo(kLeaderSelectWait, 600));
    // Button 1 until the choice is made, and never again: a press after it
    // skips the launch.
    int presses = 0;
    ASSERT_TRUE(runWhile(
        [] { return leaderScreen() != nullptr && leaderScreen()->actWords[kCountdownStepWord] < kLeaderDecided; },
        [&presses] { return ++presses % 2 == 1 ? kButton1Switch : uint16_t(0); }, 200))
        << "the leader was never chosen";
    ASSERT_TRUE(runWhile(
        [] {
            const ObjTask* screen = leaderScreen();
            return screen != nullptr && !(screen->actWords[kCountdownStepWord] == kLeaderZoomStep &&
                                          countdownState.stepFrames >= kLaunchWordFrame - 1);
        },
        [] { return uint16_t(0); }, 1200));
    const ObjTask* screen = leaderScreen();
    ASSERT_NE(screen, nullptr) << "the leader screen ended before its launch";
    const Reading word = readWord(drawnFrame(), kLaunchX0, kLaunchY0, kLaunchX1, kLaunchY1);
    std::printf("LAUNCH!: ink %.3f on ground %.3f, %.1f : 1\n", word.ink, word.ground, word.ratio());
    EXPECT_GE(word.ratio(), kReadable) << "LAUNCH! at luminance " << word.ink << " on " << word.ground;
}

TEST_F(ScreenPictureTest, TheViewersHelpReadsOverTheStageAllReplayLong) {
    FlowRun played;
    scoreAttackStage1(played);
    Pilot pilot;
    int32_t playFrames = 0;
    for (int i = 0; i < kRecordedPlayFrames * 2 && playFrames < kRecordedPlayFrames; ++i) {
        if (inPlay()) fighterSetInvincible(60);
        step(switchesOfWord(inPlay() ? pilotInputWord(pilot) : 0));
        playFrames += inPlay() ? 1 : 0;
    }
    ASSERT_EQ(playFrames, kRecordedPlayFrames);
    const std::string kept = folder.path("kept");
    std::filesystem::create_directories(kept);
    replaySave(kept + "/" + std::filesystem::path(replayStagePath()).filename().string());

    FlowRun viewed;
    freshStart(viewed);
    replayChosenFolder = kept;
    replayChosenFirstStage = 1;
    menuResultCode = 6;
    seqGoToSelected();
    ASSERT_TRUE(runWhile([] { return !inPlay(); }, [] { return uint16_t(0); }, 600)) << "the viewer never played";
    // The stage card stands (its first 200 frames), then the stage plays on.
    int32_t watched = 0;
    for (const int32_t at : {100, 800}) {
        for (; watched < at - 1; ++watched) step(0);
        ASSERT_TRUE(inPlay()) << "the replay ended before frame " << at;
        ASSERT_NE(sequence->state, kViewerList);
        const Reading help = readWord(drawnFrame(), kHelpX0, kHelpY0, kHelpX1, kHelpY1);
        std::printf("the viewer's help, frame %d: ink %.3f on ground %.3f, %.1f : 1\n", int(at), help.ink, help.ground,
                    help.ratio());
        ++watched;
        EXPECT_GE(help.ratio(), kReadable) << "frame " << at << ": the help at luminance " << help.ink << " on "
                                           << help.ground;
    }
}

// A score-attack play clears stage 1 (the sequence then releases the
// fighter): its game over shows the play's own final score, and the
// ranking it goes on to marks the play's entry with the bar, both of the
// entry's lines readable over it.
TEST_F(ScreenPictureTest, AClearedPlaysScoreShowsOnItsGameOverAndItsMarkedEntryReads) {
    FlowRun played;
    scoreAttackStage1(played);
    Pilot pilot;
    bool scored = false;
    ASSERT_TRUE(runWhile([] { return seqTask->state != kGameOverWait; },
                         [&pilot, &scored] {
                             if (!inPlay()) return uint16_t(0);
                             fighterSetInvincible(60);
                             if (!scored) fighterAddScore(kLongScore);
                             scored = true;
                             return switchesOfWord(pilotInputWord(pilot));
                         },
                         kClearFrameLimit))
        << "the stage was never cleared";
    ASSERT_EQ(playFinished, 1);
    ASSERT_GE(playFinalScore, kLongScore);
    ASSERT_TRUE(runWhile([] { return overSceneState() != kOverShow; }, [] { return uint16_t(0); }, 200));
    // The lines have come down and the parting line stands.
    idle(kOverSlideFrames + 90);
    expectLongScoreLines(drawnFrame("game_over_cleared"), playFinalScore, "the cleared game over");

    // A score-attack play at home goes on to the ranking as the menu opens it.
    ASSERT_TRUE(runTo(kRankingFromMenuWait, 1200)) << "no ranking after the game over";
    idle(kRankingInputLock + 2);
    const RankingViewPage& page = rankingViewPage;
    const auto& marks = rankingNewMarks[page.today ? 1 : 0];
    const int base = (page.table * kRankingCategories + page.category) * kRankingPlaces;
    int marked = -1;
    for (int place = 0; place < kRankingPlaces && marked < 0; ++place) {
        if (marks[size_t(base + place)] != 0) marked = place;
    }
    ASSERT_GE(marked, 0) << "the page shows no new entry";
    const std::vector<uint32_t> picture = drawnFrame("ranking_new_entry");
    const float rowY = kRankingRowTop + kRankingRowPitch * float(marked);
    for (const float lineY : {rowY, rowY + float(kGlyph) + 1.0f}) {
        const auto line = std::find_if(texts.begin(), texts.end(), [lineY](const PictureText& t) {
            return t.y == lineY && t.text.find_first_not_of(' ') != std::string::npos;
        });
        ASSERT_NE(line, texts.end()) << "no line of the entry at y " << lineY;
        if (lineY == rowY) {
            EXPECT_NE(line->text.find(std::to_string(playFinalScore)), std::string::npos)
                << "the marked entry is not the play's: " << line->text;
        }
        const TextBox box = inkedBox(*line);
        const Reading read = readLine(picture, box.x0, box.y0, box.x1, box.y1);
        std::printf("the new entry's \"%s\": ink %.3f on ground %.3f, %.1f : 1\n", line->text.c_str(), read.ink,
                    read.ground, read.ratio());
        EXPECT_GE(read.ratio(), kReadable) << "\"" << line->text << "\" at luminance " << read.ink << " on "
                                           << read.ground;
    }
}

// The staff roll's mini-game joined and its score past twelve digits: HI
// takes a row of its own, whole on the screen.
TEST_F(ScreenPictureTest, TheStaffRollsLongScoreKeepsHiWholeOnItsOwnRow) {
    FlowRun run;
    freshStart(run);
    menuResultCode = kStaffRollCode;
    seqGoToSelected();
    idle(200);
    tap(kButton1Switch);
    ASSERT_EQ(staffRollStarted, 1) << "the mini-game was never joined";
    staffRollScore = kLongScore;
    idle(30);
    expectLongScoreLines(drawnFrame("staff_roll_long_score"), staffRollScore, "the staff roll");
}

}  // namespace
