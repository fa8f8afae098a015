// The head-up display: its texts, where the draw puts them, and its timers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fighter_fixture.h"
#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_frame_table.h"
#include "game/pool/sprite_frames.h"
#include "game/objects/boss_gauges.h"
#include "game/records/settings_file.h"
#include "game/objects/enemy_score.h"
#include "game/play/stage_words.h"
#include "tests/game/draw_list_check.h"
#include "tests/game/hud_element_boxes.h"
#include "game/objects/effects_tables.h"
#include "game/objects/voice_message.h"
#include "game/objects/hud.h"
#include "game/objects/hud_draw.h"
#include "game/stages/enemies/boss_library.h"
#include "game/stages/rank_carriers.h"

namespace {

struct HudDrawn {
    std::string text;
    float x, y;
};

class HudTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        // The bitmap font measures the texts the HUD right-aligns.
        SDL2_wheel_TextInit();
        // Every frame drawable, 8 x 8, whatever the generated ids are.
        frameRows.assign(65536, SpriteFrame{4, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0});
        OBJsetFrameTable(frameRows);
        makeFighter();
        hud = OBJtaskCreate(TSKinfoAct, 13, objTag("INFO"));
        hud->act(hud);
        // As a new player's file has it: the viewer shows the recorded input.
        gameSettings.REPLAYINPUT_DISP = 1;
    }
    void TearDown() override {
        gameSettings.REPLAYINPUT_DISP = 0;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        OBJsetFrameTable({});
        FighterFixture::TearDown();
    }
    std::vector<HudDrawn> drawn() {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        std::vector<HudDrawn> out;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type == kDrawBitmapText && e->text != nullptr) out.push_back({e->text, e->x, e->y});
        }
        return out;
    }
    const HudDrawn* find(const std::vector<HudDrawn>& all, const std::string& text) {
        for (const HudDrawn& d : all)
            if (d.text == text) return &d;
        return nullptr;
    }
    ObjTask* hud = nullptr;
    std::vector<SpriteFrame> frameRows;
};

TEST(HudTextTest, FormatsTheScoreHighModeAndRate) {
    EXPECT_EQ(hudScoreText(0), "           0");
    EXPECT_EQ(hudScoreText(9999999999999999ull), "9999999999999999");
    EXPECT_EQ(hudHighText(1234567), "HI     1234567");
    const struct {
        int32_t mode, combo, rank;
        const char* line;
    } modes[] = {{0, 5, 7, ""}, {1, 5, 7, "COMBO  5"}, {1, 42, 7, "COMBO 42"}, {2, 5, 7, " RANK 07"}, {3, 5, 63, " RANK 63"}};
    for (const auto& m : modes) EXPECT_EQ(hudModeLine(m.mode, m.combo, m.rank), m.line) << m.mode;
    const struct {
        int32_t mode, rate;
        const char* text;
    } rates[] = {{0, 10, ""}, {1, 10, "    x1.0"}, {2, 25, "    x2.5"}, {3, 100, "    x10.0"}};
    for (const auto& r : rates) EXPECT_EQ(hudRateText(r.mode, r.rate), r.text) << r.mode;
}

TEST(HudInputTest, PicksTheDirectionAndButtonSprites) {
    const struct {
        uint32_t direction;
        int32_t frame;
    } dirs[] = {{0, 2665}, {1, 2666}, {1 | 8, 2667}, {8, 2668}, {2 | 8, 2669}, {2, 2670},
                {2 | 4, 2671}, {4, 2672}, {1 | 4, 2673}, {1 | 2, 2665}, {4 | 8, 2665}, {0xF0, 2665}};
    for (const auto& d : dirs) EXPECT_EQ(hudInputDirectionFrame(d.direction), d.frame) << d.direction;
    EXPECT_EQ(hudInputButtonFrame(0, false), 2674);
    EXPECT_EQ(hudInputButtonFrame(0, true), 2675);
    EXPECT_EQ(hudInputButtonFrame(3, true), 2681);
}

TEST_F(HudTest, DrawsTheScoreHighAndModeLineAtTheirPlaces) {
    fighterAddScore(123450);
    rankCounter = 9;
    const std::vector<HudDrawn> all = drawn();
    const struct {
        std::string text;
        float x, y;
    } want[] = {{hudScoreText(fighterGetScore()), 2.0f, 1.0f},
                {"HI      123450", 106.0f, 1.0f},  // where the game over slides its copy in
                {" RANK 09", 2.0f, 15.0f},
                {"ORIGINAL", 158.0f, 15.0f},  // its right edge 2 pixels in
                {std::string("x").append(std::to_string(fighterGetLives())), 88.0f, 15.0f},
                // In the energy row, its right edge at x 150, short of the bonus counter.
                {hudRateText(2, enemyScoreRate()), 150.0f - 8.0f * float(hudRateText(2, enemyScoreRate()).size()),
                 24.0f}};
    for (const auto& w : want) {
        const HudDrawn* d = find(all, w.text);
        ASSERT_NE(d, nullptr) << w.text;
        EXPECT_EQ(d->x, w.x) << w.text;
        EXPECT_EQ(d->y, w.y) << w.text;
    }
    EXPECT_EQ(find(all, "DEMONSTRATION"), nullptr);
    EXPECT_EQ(find(all, "LEFT or RIGHT to       "), nullptr);
}

// Each top row's texts, inked, stand apart at the widest score the score's
// 12 digits hold, in every mode.
TEST_F(HudTest, TheTopRowsTextsStandApart) {
    fighterAddScore(999999999999ull);
    for (int32_t mode = 0; mode < 4; ++mode) {
        setGameMode(mode);
        rankCounter = 99;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        const std::vector<drawcheck::Drawn> all = drawcheck::drawnNow();
        for (const drawcheck::Drawn& a : all) {
            for (const drawcheck::Drawn& b : all) {
                if (&a == &b || !a.text || !b.text) continue;
                EXPECT_FALSE(drawcheck::overlaps(a, b)) << "mode " << mode << ": " << drawcheck::describe(a) << " meets "
                                                        << drawcheck::describe(b);
            }
        }
    }
}

// The assist and leader screens cover the play screen: the display draws
// nothing while either is up.
TEST_F(HudTest, StepsAsideWhileTheAssistOrLeaderScreenIsUp) {
    for (int32_t* flag : {&assistSelectActive, &playerSelectActive}) {
        *flag = 1;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        EXPECT_EQ(OBJdrawStoreCount(), 0);
        *flag = 0;
    }
    OBJdrawRequestsClear();
    OBJdrawFlush();
    TSKinfoDraw(hud, hud->work);
    EXPECT_GT(OBJdrawStoreCount(), 0);
}

// While the stage result or the game over runs, the result panel's level
// fades the bottom gauges out; the top rows stay.
TEST_F(HudTest, TheResultPanelFadesTheGaugesOut) {
    const struct {
        int32_t level;
        float alpha;  // of the gauges' fills, drawn whole in play
    } cases[] = {{0, 1.0f}, {50, 0.5f}, {100, 0.0f}};
    for (const auto& c : cases) {
        hudState().panelLevel = c.level;
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        int sprites = 0, texts = 0;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            if (OBJdrawStoreEntry(k)->type == kDrawBitmapText) ++texts;
        }
        // The bottom gauges' sprites, their backings with them.
        for (int32_t element = kHudElementEnergy; element < kHudElementFighterGauge + 4; ++element) {
            for (int32_t k = hudDrawnElements()[element].first; k < hudDrawnElements()[element].end; ++k) {
                const DrawObj* e = OBJdrawStoreEntry(k);
                if (e->type != kDrawSprite) continue;
                ++sprites;
                EXPECT_LE(e->alpha, c.alpha + 1e-6f) << "level " << c.level;
            }
        }
        EXPECT_EQ(sprites > 0, c.alpha > 0.0f) << "level " << c.level;
        EXPECT_GE(texts, 4) << "level " << c.level;
    }
}

TEST_F(HudTest, ShowsDemonstrationInTheAttractDemoAndTheViewerLinesInTheViewer) {
    gamePhase = 5;
    std::vector<HudDrawn> all = drawn();
    ASSERT_NE(find(all, "DEMONSTRATION"), nullptr);
    EXPECT_EQ(find(all, "LEFT or RIGHT to       "), nullptr);
    gamePhase = 3;
    menuResultCode = 6;
    all = drawn();
    EXPECT_EQ(find(all, "DEMONSTRATION"), nullptr);
    for (const char* line : {"LEFT or RIGHT to       ", "           SPEED CHANGE"}) {
        EXPECT_EQ(std::string(line).size(), 23u);
        EXPECT_NE(find(all, line), nullptr) << line;
    }
}

TEST_F(HudTest, TheViewerShowsTheRecordedInputOnlyWithReplayInputOn) {
    gamePhase = 3;
    menuResultCode = 6;
    auto inputSprites = [&] {
        drawn();
        int count = 0;
        for (int k = 0; k < OBJdrawStoreCount(); ++k) {
            const DrawObj* e = OBJdrawStoreEntry(k);
            if (e->type == kDrawSprite && e->frameId >= 2665 && e->frameId <= 2684) ++count;
        }
        return count;
    };
    EXPECT_EQ(inputSprites(), 5);  // the direction and the four buttons
    gameSettings.REPLAYINPUT_DISP = 0;
    EXPECT_EQ(inputSprites(), 0);
}

TEST_F(HudTest, DrawsEachGaugeDimmedAndFilledToItsValue) {
    const int32_t other = (fighterGetType() + 1) % 4;
    fighterAddGauge(other, 50000 - fighterGetGauge(other), 0);
    ASSERT_EQ(fighterGetGauge(other), 50000);
    drawn();
    int backs = 0;
    int halves = 0;
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* e = OBJdrawStoreEntry(k);
        if (e->type != kDrawSprite) continue;
        if (e->scaleX == 1.0f && e->alpha < 0.5f) ++backs;
        if (e->scaleX == 0.5f) ++halves;
    }
    EXPECT_EQ(backs, 6);
    EXPECT_GE(halves, 1);
}

TEST_F(HudTest, DrawsABossGaugeOnlyOnceRegisteredAndWhileItsFightIsOn) {
    const auto count = [this](float scale) {
        drawn();
        int n = 0;
        for (int k = 0; k < OBJdrawStoreCount(); ++k)
            if (OBJdrawStoreEntry(k)->type == kDrawSprite && OBJdrawStoreEntry(k)->scaleX == scale) ++n;
        return n;
    };
    struct Case {
        const char* name;
        bool registered;
        int32_t bossPresent;
        int gauges;
    };
    const Case cases[] = {
        {"not registered", false, 2, 0},
        {"a mid-boss fighting", true, 1, 1},
        {"a boss fighting", true, 2, 1},
        {"the boss dead or gone", true, 0, 0},
    };
    for (const Case& c : cases) {
        bossGaugesClear();
        if (c.registered) {
            bossGauges[1].maximum = 4000;
            bossGauges[1].lastLife = 1000;
        }
        bossPresentFlag = c.bossPresent;
        EXPECT_EQ(count(0.25f), c.gauges) << c.name;
    }
    bossPresentFlag = 0;
    bossGaugesClear();
}

TEST_F(HudTest, TheSetUpClearsTheDisplayAndAFullGaugeFlashesItsType) {
    const HudState& h = hudState();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(h.notFlying[k], -1);
    const int32_t other = (fighterGetType() + 1) % 4;
    for (int k = 0; k < 4; ++k) fighterAddGauge(k, -fighterGetGauge(k), 0);
    fighterAddGauge(other, 100000, 0);
    ASSERT_EQ(fighterGetGauge(other), 100000);
    ASSERT_EQ(fighterCountReady(), 1);
    hud->act(hud);
    EXPECT_EQ(h.notFlying[other], 1);
    EXPECT_EQ(h.typeFlash[other], kHudFlashFrames);
    for (int i = 0; i < 100; ++i) hud->act(hud);
    EXPECT_EQ(h.typeFlash[other], 0);
    EXPECT_FLOAT_EQ(h.panelAlpha, 1.0f);
}

TEST(HudGiveUpTest, CountsTheSecondsLeftInWholeFramesAndSixtieths) {
    const struct {
        int32_t frames;
        const char* text;
    } cases[] = {{300, "5.000"}, {299, "4.944"}, {61, "1.016"}, {60, "1.000"},
                 {1, "0.016"},   {0, "0.000"},   {-5, "0.000"}};
    for (const auto& c : cases) EXPECT_EQ(hudGiveUpText(c.frames), c.text) << c.frames;
}

// The HUD with the generated sprites, in each state a play shows it: every
// gauge full or filling, both boss gauges, a message running, the give-up
// countdown, the demo and the replay viewer.
class HudScreenTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        OBJsetFrameTable(spriteFrameTable);
    }
    void TearDown() override {
        bossGaugesClear();
        bossPresentFlag = 0;
        HudTest::TearDown();
    }
    std::vector<std::string> faults(const std::string& screen) {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        if (fighterGetWork() != nullptr) TSKfighterDraw(task, fighterGetWork());
        return drawcheck::faultsNow(screen);
    }
    int spritesDrawn() {
        int n = 0;
        for (const drawcheck::Drawn& d : drawcheck::drawnNow()) n += d.text ? 0 : 1;
        return n;
    }
};

TEST_F(HudScreenTest, EveryTextAndGaugeLiesInsideTheScreenAndStaysReadable) {
    for (int k = 0; k < 4; ++k) fighterAddGauge(k, 60000 - fighterGetGauge(k), 0);
    fighterAddScore(9999999999999999ull);
    bossGauges[0].maximum = bossGauges[1].maximum = 4000;
    bossGauges[0].lastLife = bossGauges[1].lastLife = 3000;
    bossPresentFlag = 1;  // the boss gauges show only while their boss is on
    const struct {
        const char* screen;
        int32_t mode, energy, phase, result;
    } states[] = {{"play, NOVICE", 0, 0, 3, 0},
                  {"play, CASUAL, energy at the mark", 1, 2500, 3, 0},
                  {"play, ORIGINAL, energy full", 2, 10000, 3, 0},
                  {"play, EXPERT", 3, 7000, 3, 0},
                  {"attract demo", 2, 3000, 5, 0},
                  {"replay viewer", 2, 3000, 3, 6}};
    for (const auto& s : states) {
        setGameMode(s.mode);
        gamePhase = s.phase;
        menuResultCode = s.result;
        fighterSetEnergy(s.energy);
        const std::vector<std::string> found = faults(s.screen);
        EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
        // The six gauges' backs, the fills of the team and boss gauges, the
        // mark and the boss gauges' backs: none of them an empty picture.
        EXPECT_GE(spritesDrawn(), 15) << s.screen;
    }
}

TEST_F(HudScreenTest, TheMessageWindowAndTheGiveUpCountdownFitTheScreen) {
    for (int k = 0; k < 4; ++k) fighterAddGauge(k, 100000 - fighterGetGauge(k), 0);
    charVoiceMessage(1, 0);
    ASSERT_EQ(voiceMessageState().speaker, 1);
    std::vector<std::string> found = faults("play, a voice message");
    EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
    f().giveUpHoldCount = 120;
    found = faults("play, the give-up hold");
    EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
    const std::vector<drawcheck::Drawn> all = drawcheck::drawnNow();
    const auto seconds =
        std::find_if(all.begin(), all.end(), [](const drawcheck::Drawn& d) { return d.what == "3.000"; });
    ASSERT_NE(seconds, all.end());
    EXPECT_EQ(seconds->x, 151);
    EXPECT_EQ(seconds->y, 143);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const drawcheck::Drawn& d) { return d.what == "sprite 10"; }));
}

// The display with every element up at once and at its widest: a score of
// 12 digits, rank and lives of two digits, the energy full, the one full
// team gauge's panel, both boss gauges, the target gauge with its forms, a
// message, the demo's and the viewer's lines (the give-up countdown shows
// only in a play of one's own: the demo and the viewer play replays).
class HudWidestTest : public HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        for (int k = 0; k < 4; ++k) fighterAddGauge(k, (k == 0 ? 100000 : 99999) - fighterGetGauge(k), 0);
        fighterAddScore(999999999999ull);
        fighterSetLives(99);
        fighterSetEnergy(kFighterEnergyMax);
        fighterSetBonusCounter(fighterBonusCap());
        rankCounter = 99;
        hudState().panelAlpha = 1.0f;
        bossGauges[0].maximum = bossGauges[1].maximum = 4000;
        bossGauges[0].lastLife = bossGauges[1].lastLife = 3000;
        bossPresentFlag = 2;
        enemyTargetGauge = {3000, 180, 1500, {1000, 1000, 1000}};
        charVoiceMessage(1, 0);
        gamePhase = 5;
        menuResultCode = 6;
    }
    void TearDown() override {
        enemyTargetGauge = {};
        gamePhase = 3;
        menuResultCode = 0;
        HudScreenTest::TearDown();
    }
    hudcheck::Boxes boxesNow() {
        OBJdrawRequestsClear();
        OBJdrawFlush();
        TSKinfoDraw(hud, hud->work);
        return hudcheck::elementBoxes(hud->work);
    }
    std::vector<const DrawObj*> entriesOf(int32_t element) {
        std::vector<const DrawObj*> out;
        for (int32_t k = hudDrawnElements()[element].first; k < hudDrawnElements()[element].end; ++k) {
            out.push_back(OBJdrawStoreEntry(k));
        }
        return out;
    }
};

TEST_F(HudWidestTest, NoElementMeetsAnotherInAnyMode) {
    ASSERT_EQ(voiceMessageState().speaker, 1);
    for (const bool ownPlay : {false, true}) {
        gamePhase = ownPlay ? 3 : 5;
        menuResultCode = ownPlay ? 0 : 6;
        f().giveUpHoldCount = ownPlay ? 120 : 0;
        for (int32_t mode = 0; mode < 4; ++mode) {
            setGameMode(mode);
            const std::string screen = std::string(ownPlay ? "own play" : "demo and viewer") + ", mode " +
                                       std::to_string(mode);
            const hudcheck::Boxes boxes = boxesNow();
            for (int32_t e = 0; e < kHudElements; ++e) {
                // NOVICE has neither mode line nor multiplier.
                bool shown = mode != 0 || (e != kHudElementModeLine && e != kHudElementRate);
                if (e == kHudElementGiveUp) shown = ownPlay;
                if (e == kHudElementDemo || e == kHudElementViewer || e == kHudElementViewerInput) shown = !ownPlay;
                EXPECT_EQ(!boxes[size_t(e)].empty(), shown) << screen << ": " << hudElementName(e);
            }
            for (const auto& [a, b] : hudcheck::meetings(boxes)) {
                ADD_FAILURE() << screen << ": " << hudElementName(a) << " meets " << hudElementName(b);
            }
            const std::vector<std::string> found = drawcheck::faultsNow(screen);
            EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
        }
    }
}

// Each effect that flies to the display aims inside the element it feeds:
// the energy gauge's tip at every energy, the bonus counter, the team
// gauges' row and each team gauge where the secret item's bursts go.
TEST_F(HudWidestTest, TheEffectsAimInsideTheElementsTheyFeed) {
    for (const int32_t energy : {0, 2500, 7000, kFighterEnergyMax}) {
        fighterSetEnergy(energy);
        const hudcheck::Boxes boxes = boxesNow();
        const float tipX = kEffectEnergyTipX0 + float(energy * 50 / 10000);
        EXPECT_TRUE(hudcheck::flightTarget(120, boxes).box.holds(tipX, kEffectEnergyTipY)) << energy;
        // The fill, drawn after the backing and the dimmed back from an
        // energy above 0, ends at the tip.
        const std::vector<const DrawObj*> energyDraws = entriesOf(kHudElementEnergy);
        ASSERT_GE(energyDraws.size(), 3u);
        if (energy > 0) {
            EXPECT_NEAR(float(energyDraws[2]->dstX + energyDraws[2]->dstW), tipX, 1.0f) << energy;
        }
    }
    const hudcheck::Boxes boxes = boxesNow();
    EXPECT_TRUE(hudcheck::flightTarget(121, boxes).box.holds(kEffectBonusPointX, kEffectBonusPointY));
    EXPECT_TRUE(hudcheck::flightTarget(127, boxes).box.holds(kEffectGaugeRowX, kEffectGaugeRowY));
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(boxes[size_t(kHudElementFighterGauge + k)].holds(kEffectGaugeX[size_t(k)], kEffectGaugeRowY)) << k;
    }
}

// The target gauge shows the last enemy hit for 180 frames, the act
// counting its timer down; a mark stands at each form's end but the last.
TEST_F(HudWidestTest, TheTargetGaugeShowsForItsTimeWithItsFormsMarks) {
    boxesNow();
    EXPECT_EQ(entriesOf(kHudElementTarget).size(), 5u);  // the backing, the back, the fill, two marks
    for (int i = 0; i < 179; ++i) hud->act(hud);
    EXPECT_EQ(enemyTargetGauge.showTimer, 1);
    EXPECT_FALSE(boxesNow()[kHudElementTarget].empty());
    hud->act(hud);
    EXPECT_EQ(enemyTargetGauge.showTimer, 0);
    EXPECT_TRUE(boxesNow()[kHudElementTarget].empty());
    hud->act(hud);
    EXPECT_EQ(enemyTargetGauge.showTimer, 0);
}

// The panel stands with the gauge of the one fighter still ready, as the
// panel alpha shows it; with two ready there is none.
TEST_F(HudWidestTest, ThePanelShowsWithTheOneFullGauge) {
    const auto gaugeWidths = [this] {
        const hudcheck::Boxes boxes = boxesNow();
        std::vector<float> widths;
        for (int32_t k = 0; k < 4; ++k) {
            const hudcheck::Box& b = boxes[size_t(kHudElementFighterGauge + k)];
            widths.push_back(b.x1 - b.x0);
        }
        return widths;
    };
    EXPECT_EQ(gaugeWidths(), (std::vector<float>{52.0f, 48.0f, 48.0f, 48.0f}));
    hudState().panelAlpha = 0.0f;
    EXPECT_EQ(gaugeWidths(), (std::vector<float>{48.0f, 48.0f, 48.0f, 48.0f}));
    hudState().panelAlpha = 1.0f;
    fighterAddGauge(2, 1, 0);
    ASSERT_EQ(fighterCountReady(), 2);
    EXPECT_EQ(gaugeWidths(), (std::vector<float>{48.0f, 48.0f, 48.0f, 48.0f}));
}

// The message window lies under the enemy shots (their layers from 609),
// the explosions and the fighter (613), and lets the field show through.
TEST_F(HudWidestTest, TheMessageWindowLetsTheFightShowThrough) {
    for (int i = 0; i < 30; ++i) hud->act(hud);  // past its fade-in
    const hudcheck::Boxes boxes = boxesNow();
    const std::vector<const DrawObj*> window = entriesOf(kHudElementMessage);
    ASSERT_EQ(window.size(), 3u);  // the window, the portrait, the subtitle
    for (const DrawObj* e : window) EXPECT_LT(e->layer, 609);
    EXPECT_LE(window[0]->alpha, 0.5f);
    EXPECT_EQ(window[0]->dstW, 200);
    // The foot of the field, where the whole plays' fighter and bosses seldom are.
    const hudcheck::Box& box = boxes[kHudElementMessage];
    EXPECT_GE(box.y0, 288.0f - 40.0f);
    EXPECT_LE(box.y1, 288.0f);
}

// The full gauge is opaque and almost as wide as its panel: the panel is
// laid over the whole gauge as light, strong enough to see, so a full gauge
// with its panel does not look like one at 99 %.
TEST_F(HudWidestTest, ThePanelIsLaidOverTheWholeFullGaugeAsLight) {
    for (int i = 0; i < 100; ++i) hud->act(hud);
    ASSERT_FLOAT_EQ(hudState().panelAlpha, 1.0f);
    boxesNow();
    const std::vector<const DrawObj*> gauge = entriesOf(kHudElementFighterGauge);
    const auto fill = std::find_if(gauge.begin(), gauge.end(),
                                   [](const DrawObj* e) { return e->type == kDrawSprite && e->layer == kHudLayer + 1; });
    const auto panel = std::find_if(gauge.begin(), gauge.end(),
                                    [](const DrawObj* e) { return e->type == kDrawSprite && e->layer > kHudLayer + 1; });
    ASSERT_NE(fill, gauge.end());
    ASSERT_NE(panel, gauge.end());
    EXPECT_GT((*panel)->layer, (*fill)->layer);
    EXPECT_EQ((*panel)->blend, 1) << "additive";
    EXPECT_GE((*panel)->alpha, 0.5f);
    EXPECT_LE((*panel)->dstX, (*fill)->dstX);
    EXPECT_GE((*panel)->dstX + (*panel)->dstW, (*fill)->dstX + (*fill)->dstW);
    EXPECT_LE((*panel)->dstY, (*fill)->dstY);
    EXPECT_GE((*panel)->dstY + (*panel)->dstH, (*fill)->dstY + (*fill)->dstH);
}

// Every text and every gauge of the display stands on a dark box drawn
// under it that covers it whole, so it reads over a white explosion or the
// fighter at the top edge; the boxes are of the elements they back, which
// still meet no other element.
TEST_F(HudWidestTest, EveryTextAndGaugeStandsOnADarkBacking) {
    const auto backed = [](const drawcheck::Drawn& d, const std::vector<drawcheck::Drawn>& all) {
        return std::any_of(all.begin(), all.end(), [&](const drawcheck::Drawn& b) {
            const DrawObj* e = OBJdrawStoreEntry(b.order);
            return !b.text && e->frameId == 2687 && e->r == 0 && e->g == 0 && e->b == 0 && e->alpha >= 0.5f &&
                   b.layer < d.layer && b.x <= d.x && b.y <= d.y && b.x + b.w >= d.x + d.w && b.y + b.h >= d.y + d.h;
        });
    };
    for (int32_t mode = 0; mode < 4; ++mode) {
        setGameMode(mode);
        boxesNow();
        const std::vector<drawcheck::Drawn> all = drawcheck::drawnNow();
        int texts = 0, gauges = 0;
        for (const drawcheck::Drawn& d : all) {
            const DrawObj* e = OBJdrawStoreEntry(d.order);
            // A gauge's dimmed back, at its full length.
            const bool gauge = !d.text && e->layer == kHudLayer && e->alpha < 0.5f;
            if (!d.text && !gauge) continue;
            (d.text ? texts : gauges) += 1;
            EXPECT_TRUE(backed(d, all)) << "mode " << mode << ": " << drawcheck::describe(d);
        }
        EXPECT_GE(texts, mode == 0 ? 6 : 8) << "mode " << mode;
        EXPECT_EQ(gauges, 9) << "mode " << mode;  // energy, bonus, four team, two boss, target
        EXPECT_TRUE(hudcheck::meetings(hudcheck::elementBoxes(hud->work)).empty()) << "mode " << mode;
    }
}

// The score may reach 16 digits: HI stays beside it while both fit the top
// row, and takes a row of its own once they would meet; either way every
// element stands apart and on the screen.
TEST_F(HudWidestTest, TheScoreAndHiStandApartAtAnyScoreTheGameHolds) {
    const struct {
        uint64_t score;
        float highY;
    } cases[] = {{0, 1.0f},
                 {999999999999ull, 1.0f},
                 {1000000000000ull, kHudHighLowY},
                 {123456789012345ull, kHudHighLowY},
                 {kFighterScoreMax, kHudHighLowY}};
    for (const auto& c : cases) {
        f().score = c.score;
        const hudcheck::Boxes boxes = boxesNow();
        const hudcheck::Box& score = boxes[kHudElementScore];
        const hudcheck::Box& high = boxes[kHudElementHigh];
        ASSERT_FALSE(score.empty());
        ASSERT_FALSE(high.empty());
        EXPECT_EQ(high.y0, c.highY) << c.score;
        EXPECT_LE(high.x1, 224.0f) << c.score;
        for (const auto& [a, b] : hudcheck::meetings(boxes)) {
            ADD_FAILURE() << c.score << ": " << hudElementName(a) << " meets " << hudElementName(b);
        }
        const std::vector<std::string> found = drawcheck::faultsNow("score " + std::to_string(c.score));
        EXPECT_TRUE(found.empty()) << drawcheck::joined(found);
    }
}

// The portrait stands in the middle of the window's slot for it: the slot
// is 40 pixels a side in the 200 x 48 window picture, 4 pixels in from its
// left and top edges, and the window is drawn three quarters tall.
TEST_F(HudWidestTest, TheMessagePortraitStandsInTheMiddleOfItsSlot) {
    for (int i = 0; i < 30; ++i) hud->act(hud);
    boxesNow();
    const std::vector<const DrawObj*> message = entriesOf(kHudElementMessage);
    ASSERT_EQ(message.size(), 3u);
    const DrawObj* window = message[0];
    const DrawObj* portrait = message[1];
    const float slotX0 = float(window->dstX) + 4.0f, slotX1 = slotX0 + 40.0f;
    const float slotY0 = float(window->dstY) + 4.0f * 0.75f, slotY1 = slotY0 + 40.0f * 0.75f;
    EXPECT_NEAR(float(portrait->dstX) + float(portrait->dstW) / 2.0f, (slotX0 + slotX1) / 2.0f, 0.5f);
    EXPECT_NEAR(float(portrait->dstY) + float(portrait->dstH) / 2.0f, (slotY0 + slotY1) / 2.0f, 0.5f);
    EXPECT_GE(float(portrait->dstX), slotX0);
    EXPECT_LE(float(portrait->dstX + portrait->dstW), slotX1);
    EXPECT_GE(float(portrait->dstY), slotY0);
    EXPECT_LE(float(portrait->dstY + portrait->dstH), slotY1);
}

// The viewer's help is drawn whole for the whole replay, in two rows of the
// display's top band: under its last row (HI's own row, once the score
// takes 13 digits or more) and above the stage card, which opens every
// stage from y 84 (content/motion/stage_title.txt), so it stands on none of
// them, on no input display and on no fighter's start.
TEST_F(HudWidestTest, TheViewersHelpStandsWholeBetweenTheDisplaysRowsAndTheStageCard) {
    constexpr float kStageCardTop = 84.0f;
    for (const uint64_t score : {uint64_t(999999999999ull), uint64_t(kFighterScoreMax)}) {
        fighterAddScore(score - fighterGetScore());
        int ran = 0;
        for (const int frames : {0, 200, 440, 10000}) {
            for (; ran < frames; ++ran) hud->act(hud);
            const hudcheck::Boxes boxes = boxesNow();
            int lines = 0;
            for (const DrawObj* e : entriesOf(kHudElementViewer)) {
                if (e->type != kDrawBitmapText) continue;
                ++lines;
                EXPECT_FLOAT_EQ(e->alpha, 1.0f) << frames;
            }
            EXPECT_EQ(lines, 2) << "after " << frames << " frames";
            const hudcheck::Box& help = boxes[kHudElementViewer];
            ASSERT_FALSE(help.empty());
            EXPECT_LE(help.y1, kStageCardTop) << "on the stage card";
            EXPECT_LE(boxes[kHudElementHigh].y1, help.y0) << "under HI, score " << score;
            EXPECT_LE(boxes[kHudElementTarget].y1, help.y0) << "under the target gauge";
            for (const auto& [a, b] : hudcheck::meetings(boxes)) {
                ADD_FAILURE() << "score " << score << ": " << hudElementName(a) << " meets " << hudElementName(b);
            }
        }
    }
}

TEST(DrawListCheckTest, NamesTheScreenTheTextAndTheRectangleOfEachFault) {
    using drawcheck::Drawn;
    const std::vector<Drawn> all = {{true, "LOW", 10, 284, 24, 8, 850, 0, 1.0f},
                                    {true, "HIDDEN", 40, 40, 48, 8, 850, 1, 1.0f},
                                    {false, "sprite 7", 30, 30, 40, 20, 850, 2, 1.0f},
                                    {false, "sprite 8", 30, 30, 40, 20, 900, 3, 0.5f},
                                    {true, "ABOVE", 40, 40, 40, 8, 901, 4, 1.0f}};
    const std::vector<std::string> found = drawcheck::faults("TEST", all);
    ASSERT_EQ(found.size(), 2u) << drawcheck::joined(found);
    EXPECT_EQ(found[0], "TEST: text \"LOW\" at (10, 284) 24 x 8, layer 850 runs off the 224 x 288 screen");
    EXPECT_EQ(found[1],
              "TEST: text \"HIDDEN\" at (40, 40) 48 x 8, layer 850 is covered by sprite 7 at (30, 30) 40 x 20, layer 850");
}

}  // namespace
