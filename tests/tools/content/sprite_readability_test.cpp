// The readability checks of the sprite content: shots and the fighter on
// every stage's composed ground, smoke against the clouds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "tools/content/content_context.h"
#include "tools/content/png_image.h"
#include "tools/content/raster.h"
#include "tools/content/sprite_layout.h"
#include "tools/content/sprite_readability.h"
#include "game/stages/enemies/shots/eshot_tables.h"

namespace {

using content::Rgba;

// Two one-cell ranges (100 and 110) over stage 1, whose ground (layer 1) is
// one flat tile and whose clouds (layer 3) are another, half covered.
constexpr const char* kSprites =
    "sheet 10 a.png 64\n"
    "sheet 13 b.png 128\n"
    "group shots 10 8 8 fshot\n"
    "range 100 100 shots\n"
    "range 110 110 shots\n"
    "tiles 1 1 5946 1 1 64 0 0 13\n"
    "tiles 1 3 5947 1 1 64 0 0 13\n";

constexpr Rgba kTan{0.76f, 0.70f, 0.45f, 1};
constexpr Rgba kNavy{0.05f, 0.08f, 0.2f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk{0.03f, 0.01f, 0.03f, 1};

struct Stage {
    content::SpriteContent content;
    content::SpriteLayout layout;
    std::map<int32_t, content::Image> sheets;

    Stage(Rgba ground, Rgba cloud) {
        content = content::readSpriteContent(kSprites, "s.txt");
        layout = content::layoutSprites(content);
        sheets.emplace(10, content::Image(64, layout.heights[10]));
        sheets.emplace(13, content::Image(128, 64));
        layout.rows[5946] = {13, 0, 0, 64, 64, 5946, 0, 0, 0, 0, 0};
        layout.rows[5947] = {13, 64, 0, 64, 64, 5947, 0, 0, 0, 0, 0};
        content::Cell tiles(sheets.at(13), 0, 0, 128, 64);
        for (int32_t y = 0; y < 64; ++y) {
            for (int32_t x = 0; x < 64; ++x) tiles.set(x, y, ground);
            for (int32_t x = 64; x < 128; ++x) tiles.set(x, y, y < 32 ? cloud : Rgba{0, 0, 0, 0});
        }
    }
    // A disc with a rim of one colour around a core of another.
    void shot(int32_t id, Rgba rim, Rgba core) {
        const content::FrameRow& r = layout.rows[size_t(id)];
        content::Cell cell(sheets.at(10), r[content::kX], r[content::kY], r[content::kW], r[content::kH]);
        cell.fill([](content::Point p) { return content::circleDistance(p, {4, 4}, 4); }, rim);
        cell.fill([](content::Point p) { return content::circleDistance(p, {4, 4}, 2); }, core);
    }
    std::string readable(double distance, double scale = 1.0) {
        content::LookCheckSpec check{"readable", "shots", distance};
        check.scale = scale;
        return content::checkReadable(check, content, layout, sheets, "s.txt");
    }
    std::string apart(double distance) {
        return content::checkApart({"apart", "shots", distance}, content, layout, sheets, "s.txt");
    }
};

std::string refusal(const std::function<void()>& check) {
    try {
        check();
    } catch (const content::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(SpriteReadability, DeltaE2000RunsFromNothingToAHundredBetweenBlackAndWhite) {
    EXPECT_DOUBLE_EQ(content::deltaE2000({0.3, 0.5, 0.7}, {0.3, 0.5, 0.7}), 0.0);
    EXPECT_NEAR(content::deltaE2000({0, 0, 0}, {1, 1, 1}), 100.0, 1e-3);
    EXPECT_NEAR(content::deltaE2000({1, 0.5, 0.1}, {0.76, 0.7, 0.45}), content::deltaE2000({0.76, 0.7, 0.45}, {1, 0.5, 0.1}),
                1e-9);
}

TEST(SpriteReadability, AShotPaintedTheGroundsColourIsRefusedADarkRimAroundALightCoreReads) {
    Stage stage(kTan, {0, 0, 0, 0});
    stage.shot(100, kInk, kWhite);
    stage.shot(110, kTan, kTan);
    EXPECT_NE(refusal([&] { stage.readable(22); }).find("s.txt: sprite 110 of group shots blends into stage 1"),
              std::string::npos);
    stage.shot(110, kInk, {1, 0.55f, 0.1f, 1});
    const std::string report = stage.readable(22);
    for (const char* tint : {"plain", "power-up", "hit flash", "darkening"}) {
        EXPECT_NE(report.find(std::string("  stage 1, ") + tint + ": weakest sprite "), std::string::npos) << report;
    }
}

// A shot drawn small is measured as drawn: shrunk to three quarters, its
// dark rim and light core run together, and it stands less apart from the
// ground.
TEST(SpriteReadability, ACellIsMeasuredAtTheScaleItIsDrawn) {
    Stage stage(kTan, {0, 0, 0, 0});
    stage.shot(100, kInk, kWhite);
    stage.shot(110, kInk, kWhite);
    const auto weakest = [](const std::string& report) {
        const size_t at = report.find("  stage 1, plain: weakest sprite ");
        EXPECT_NE(at, std::string::npos) << report;
        return at == std::string::npos ? 0.0 : std::stod(report.substr(report.find(" at ", at) + 4));
    };
    const std::string full = stage.readable(1);
    const std::string shrunk = stage.readable(1, 0.75);
    EXPECT_EQ(full.find("drawn at scale"), std::string::npos) << full;
    EXPECT_NE(shrunk.find("readable shots drawn at scale 0.75: "), std::string::npos) << shrunk;
    EXPECT_LT(weakest(shrunk), weakest(full) - 1.0) << full << shrunk;
}

TEST(SpriteReadability, AReadableLineTakesAnIdSpanAndAScale) {
    const std::string base = "sheet 10 a.png 64\ngroup shots 10 8 8 fshot\nrange 100 101 shots\n";
    const content::SpriteContent c =
        content::readSpriteContent(base + "readable shots 22 100 101 scale 0.3\nreadable shots 20 scale 0.5\n", "s.txt");
    ASSERT_EQ(c.checks.size(), 2u);
    EXPECT_EQ(c.checks[0].first, 100);
    EXPECT_EQ(c.checks[0].last, 101);
    EXPECT_DOUBLE_EQ(c.checks[0].scale, 0.3);
    EXPECT_GT(c.checks[1].first, c.checks[1].last);
    EXPECT_DOUBLE_EQ(c.checks[1].scale, 0.5);
    for (const char* bad : {"readable shots 22 scale 1.5\n", "readable shots 22 100 scale 0.3\n",
                            "apart shots 12 scale 0.3\n"}) {
        EXPECT_NE(refusal([&] { content::readSpriteContent(base + bad, "s.txt"); }).find("s.txt:4:"), std::string::npos)
            << bad;
    }
}

TEST(SpriteReadability, AFlatSpotIsRefusedThoughItStandsOutItsCoreMustDifferFromItsRim) {
    Stage stage(kNavy, {0, 0, 0, 0});
    stage.shot(100, kInk, kWhite);
    stage.shot(110, kWhite, kWhite);
    EXPECT_NE(refusal([&] { stage.readable(22); }).find("sprite 110 of group shots has a core too like its rim"),
              std::string::npos);
}

TEST(SpriteReadability, SmokeTheColourOfTheCloudsIsRefusedSootPasses) {
    Stage stage(kNavy, {0.95f, 0.97f, 1.0f, 0.7f});
    stage.shot(100, {0.22f, 0.16f, 0.12f, 0.75f}, {0.22f, 0.16f, 0.12f, 0.75f});
    stage.shot(110, {0.95f, 0.97f, 1.0f, 0.7f}, {0.95f, 0.97f, 1.0f, 0.7f});
    EXPECT_NE(refusal([&] { stage.apart(12); }).find("sprite 110 of group shots looks like the clouds"),
              std::string::npos);
    stage.shot(110, {0.34f, 0.25f, 0.18f, 0.8f}, {0.34f, 0.25f, 0.18f, 0.8f});
    EXPECT_NE(stage.apart(12).find("apart shots: nearest the clouds sprite "), std::string::npos);
}

// Every sprite an enemy shot draws is held to a readable line of the
// content at the scale the shot draws it: the shot types' sprites, whatever
// group they come from. Type 167 starts at a fifth of its size and grows to
// full size in eight frames: it is read at full size.
TEST(SpriteReadability, EveryEnemyShotsSpriteIsHeldToTheRuleAtItsScale) {
    std::ifstream in(HALVIR_CONTENT_DIR "/sprites/sprites.txt", std::ios::binary);
    const content::SpriteContent c =
        content::readSpriteContent(std::string(std::istreambuf_iterator<char>(in), {}), "sprites.txt");
    const content::SpriteLayout layout = content::layoutSprites(c);
    std::map<int32_t, const content::PlacedSprite*> placed;
    for (const content::PlacedSprite& s : layout.sprites) placed[s.id] = &s;
    const auto held = [&](int32_t id, double scale) {
        const auto at = placed.find(id);
        if (at == placed.end()) return false;
        return std::any_of(c.checks.begin(), c.checks.end(), [&](const content::LookCheckSpec& k) {
            return k.kind == "readable" && k.minimum >= 22.0 && k.group == at->second->group->name &&
                   (k.last < k.first || (id >= k.first && id <= k.last)) && std::abs(k.scale - scale) < 1e-6;
        });
    };
    int32_t sprites = 0;
    for (int32_t type = 0; type < kEshotTypes; ++type) {
        const EshotTypeRow& row = eshotTypeRow(type);
        if (row.spriteBase == 0) continue;
        const double scale = type == 167 ? 1.0 : double(row.scale);
        for (int32_t id = row.spriteBase; id < row.spriteBase + row.cells; ++id) {
            ++sprites;
            EXPECT_TRUE(held(id, scale)) << "type " << type << ": sprite " << id << " at scale " << scale;
        }
    }
    EXPECT_GT(sprites, 1000);
}

}  // namespace
