// The stage rules on the field: the scroll and the rows played frame by frame.
#include "tools/content/stage_field_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace content {
namespace {

constexpr int32_t kFieldW = 224, kFieldH = 288;
// The boss fight and the stage's end outlast the last row by this much.
constexpr int32_t kStagePlayAfterLastRow = 3600;

// A stage's layer pictures as the game draws them: tile size, columns, the
// columns drawn past the first visible one, tiles a layer.
struct FieldPicture {
    int32_t tile, columns, span;
    std::array<int32_t, 4> tiles;
};
constexpr FieldPicture kFieldPictures[kStageCount] = {
    {64, 4, 3, {20, 20, 36, 36}},      {128, 2, 2, {64, 64, 64, 64}},     {128, 6, 2, {210, 210, 210, 210}},
    {128, 20, 2, {300, 300, 300, 300}}, {128, 2, 2, {136, 136, 136, 136}}, {128, 24, 2, {1128, 1128, 1128, 1128}},
};

// The 16.16 sine table the layers step with: floor(65536 sin(2 pi k / 4096)).
struct FieldSine {
    FieldSine() {
        for (int k = 0; k < 1024; ++k) s[k] = uint16_t(std::floor(65536.0 * std::sin(2.0 * std::numbers::pi * k / 4096.0)));
    }
    uint16_t s[1024];
};

int32_t fieldSin(const FieldSine& t, int32_t angle16) {
    const int32_t i = int32_t(((uint32_t(angle16) + 8u) & 0xFFFFu) >> 4);
    switch (i & 0xC00) {
    case 0: return t.s[i];
    case 0x400: return 2048 - i >= 1024 ? 65536 : t.s[2048 - i];
    case 0x800: return -int32_t(t.s[i - 2048]);
    default: return 4096 - i >= 1024 ? -65536 : -int32_t(t.s[4096 - i]);
    }
}

int32_t fieldCos(const FieldSine& t, int32_t angle16) {
    const int32_t i = int32_t(((uint32_t(angle16) + 8u) & 0xFFFFu) >> 4);
    switch (i & 0xC00) {
    case 0: return i == 0 ? 65536 : t.s[1024 - i];
    case 0x400: return -int32_t(t.s[i - 1024]);
    case 0x800: return 3072 - i >= 1024 ? -65536 : -int32_t(t.s[3072 - i]);
    default: return t.s[i - 3072];
    }
}

// One layer's run: its displacement, its wraps and whether it lives, frame
// by frame, and the first frame it leaves the field bare.
struct LayerRun {
    std::vector<float> dx, dy;
    std::vector<uint8_t> wrapped, alive;
    int32_t bareFrame = -1;
    float left = 0, right = 0, top = 0, bottom = 0;  // the covered span then
};

struct LayerStepper {
    float accX = 0, accY = 0, offX = 0, offY = 0, xFactor = 1, yFactor = 1;
    float limits[4] = {}, jumpX = 0, jumpY = 0;
    bool rules[4] = {};
    int32_t speed = 0, heading = 0;
    size_t cursor = 0;

    void run(const ScriptRow& row, std::array<bool, 4>& kill) {
        switch (row[kOp]) {
        case 1:
            offX = float(row[kA]), offY = float(row[kB]);
            accX = -float(row[kA]) * 100.0f, accY = -float(row[kB]) * 100.0f;
            break;
        case 2: speed = row[kA]; break;
        case 3: heading = row[kA]; break;
        case 5:
            if (row[kA] >= 0 && row[kA] <= 3) kill[size_t(row[kA])] = true;
            break;
        case 6:
        case 7:
        case 8:
        case 9: {
            const size_t rule = size_t(row[kOp] - 6), pair = rule ^ 1;
            rules[rule] = true, rules[pair] = false, limits[rule] = float(row[kA]);
            jumpX = float(row[kB]), jumpY = float(row[kC]);
            break;
        }
        case 10: xFactor = float(row[kA]) / 100.0f; break;
        case 11: yFactor = float(row[kA]) / 100.0f; break;
        default: break;
        }
    }

    // The game's step: the truncated 16.16 products, then the wrap rules.
    bool move(const FieldSine& sine) {
        const int32_t h = ((heading % 1024) + 1024) % 1024, angle16 = h * 65535 / 1024;
        const int32_t stepX = int32_t(uint32_t(fieldSin(sine, angle16)) * uint32_t(speed)) >> 16;
        const int32_t stepY = int32_t(0u - uint32_t(fieldCos(sine, angle16)) * uint32_t(speed)) >> 16;
        accX -= float(stepX) * xFactor;
        accY -= float(stepY) * yFactor;
        offX = accX / 100.0f, offY = accY / 100.0f;
        bool jumped = false;
        const auto jump = [&] {
            offX -= jumpX, offY -= jumpY, accX -= jumpX * 100.0f, accY -= jumpY * 100.0f;
            jumped = true;
        };
        if (rules[0] && offX <= -limits[0]) jump();
        if (rules[1] && offX >= -limits[1]) jump();
        if (rules[2] && offY <= -limits[2]) jump();
        if (rules[3] && offY >= -limits[3]) jump();
        return jumped;
    }
};

// The span of the field the layer's drawn tiles cover, as the tile drawer
// culls them: columns from the truncated offset and the span, rows from it.
void coveredSpan(const FieldPicture& p, int32_t tiles, const LayerStepper& s, LayerRun& run) {
    const int32_t t = p.tile, ox = int32_t(s.offX), oy = int32_t(s.offY), rows = tiles / p.columns;
    const int32_t colMin = -(ox / t);
    const int32_t firstCol = std::max(0, colMin), lastCol = std::min(p.columns - 1, colMin + p.span);
    const int32_t firstRow = std::max(0, -(oy / t) - 1);
    const int32_t lastRow = std::min(rows - 1, firstRow + kFieldH / t + 4);
    run.left = s.offX + float(firstCol * t), run.right = s.offX + float((lastCol + 1) * t);
    run.top = s.offY + float(firstRow * t), run.bottom = s.offY + float((lastRow + 1) * t);
}

std::array<LayerRun, 4> playLayers(const StageDesign& d, int32_t end) {
    static const FieldSine sine;
    const FieldPicture& p = kFieldPictures[size_t(d.stage)];
    std::array<LayerRun, 4> runs;
    std::array<LayerStepper, 4> steppers;
    std::array<bool, 4> kill{}, dead{};
    for (LayerRun& r : runs) {
        r.dx.assign(size_t(end), 0.0f), r.dy.assign(size_t(end), 0.0f);
        r.wrapped.assign(size_t(end), 0), r.alive.assign(size_t(end), 0);
    }
    for (int32_t f = 0; f < end; ++f) {
        for (size_t n = 0; n < 4; ++n) {
            if (dead[n]) continue;
            LayerStepper& s = steppers[n];
            const std::vector<ScriptRow>& rows = d.layers[n].rows;
            const float x0 = s.offX, y0 = s.offY;
            for (; s.cursor < rows.size() && rows[s.cursor][kFrame] == f && rows[s.cursor][kOp] != 0; ++s.cursor) {
                s.run(rows[s.cursor], kill);
            }
            if (kill[n]) {
                dead[n] = true;
                continue;
            }
            LayerRun& run = runs[n];
            run.wrapped[size_t(f)] = s.move(sine);
            run.dx[size_t(f)] = s.offX - x0, run.dy[size_t(f)] = s.offY - y0;
            run.alive[size_t(f)] = 1;
            if (run.bareFrame >= 0) continue;
            coveredSpan(p, p.tiles[n], s, run);
            if (run.left > 0.0f || run.right < float(kFieldW) || run.top > 0.0f || run.bottom < float(kFieldH)) {
                run.bareFrame = f;
            }
        }
    }
    return runs;
}

std::string pixels(float v) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

// One row played from its frame: its script's speed and heading, the layer
// it follows, until it leaves or the stage ends; then, for a kind that
// leaves a piece on the ground it rides, until the last such piece has
// scrolled off the field.
struct RowPlay {
    bool entered = false;
    int32_t wrapFrame = -1, wrapLayer = 0;
    int32_t sideFrame = -1;  // the frame it went off a side before it came on
    bool leftPiece = false;  // the wrap threw a piece it left, not the row itself
    float x = 0, y = 0;
    float pieceTop = 0, pieceBottom = 0;  // then: the pieces' span down the screen
};

// Kinds whose death leaves a piece riding their layer: the popup guns'
// and the emplacements' wrecks, the heavy guns', the platforms' and the
// hidden target's ground item.
bool leavesGroundPiece(int32_t kind) {
    return kind == 26 || kind == 27 || kind == 61 || kind == 65 || kind == 74 || kind == 76 || kind == 78;
}

// Where the pieces a rider may leave lie, in its layer's own frame (the
// screen position less the layer's travel since the row's frame): the box
// of every place it stood on the field.
struct PieceBox {
    bool any = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    void add(float x, float y) {
        left = any ? std::min(left, x) : x, right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y, bottom = any ? std::max(bottom, y) : y;
        any = true;
    }
    bool onField(float ox, float oy) const {
        return any && right + ox >= 0.0f && left + ox <= float(kFieldW) && bottom + oy >= 0.0f &&
               top + oy <= float(kFieldH);
    }
};

// The pieces, carried by the layer from the frame after the row's last,
// until they have all left the field or a wrap throws them.
void playPieces(const PieceBox& pieces, const LayerRun& run, int32_t from, float ox, float oy, int32_t end,
                RowPlay& play) {
    for (int32_t f = from; f < end && pieces.onField(ox, oy); ++f) {
        if (run.wrapped[size_t(f)]) {
            play.wrapFrame = f, play.leftPiece = true;
            play.pieceTop = pieces.top + oy, play.pieceBottom = pieces.bottom + oy;
            return;
        }
        ox += run.dx[size_t(f)], oy += run.dy[size_t(f)];
    }
}

RowPlay playRow(const SpawnWords& w, const MoveScriptDesign& script, const std::array<LayerRun, 4>& layers,
                int32_t end) {
    RowPlay play{};
    play.x = float(w[kRowX]) / 100.0f, play.y = float(w[kRowY]) / 100.0f;
    float speed = 0, heading = 0, halfW = 0, halfH = 0, ox = 0, oy = 0;
    int32_t layer = 0;
    size_t next = 0;
    bool across = play.x > 0.0f && play.x < float(kFieldW);
    PieceBox pieces;
    const bool leaves = leavesGroundPiece(w[kKind]);
    int32_t f = w[kRowFrame];
    const auto finish = [&] {
        if (leaves && layer >= 1 && layer <= 4 && f >= 0) {
            play.wrapLayer = layer;
            playPieces(pieces, layers[size_t(layer - 1)], f, ox, oy, end, play);
        }
        return play;
    };
    for (int32_t age = 0; f < end; ++f, ++age) {
        for (; next < script.rows.size() && script.rows[next][kFrame] <= age; ++next) {
            const ScriptRow& row = script.rows[next];
            if (row[kOp] == 9) return finish();
            if (row[kOp] == 1) halfW = float(row[kA]) / 200.0f, halfH = float(row[kB]) / 200.0f;
            if (row[kOp] == 2) layer = row[kA];
            if (row[kOp] == 7) speed = float(row[kA]) / 100.0f;
            if (row[kOp] == 8) heading = float(row[kA]) / 1024.0f * 2.0f * std::numbers::pi_v<float>;
        }
        const bool rides = layer >= 1 && layer <= 4 && f >= 0;
        if (play.entered && rides && layers[size_t(layer - 1)].wrapped[size_t(f)]) {
            play.wrapFrame = f, play.wrapLayer = layer;
            return play;
        }
        play.x += std::sin(heading) * speed;
        play.y -= std::cos(heading) * speed;
        if (rides) {
            const LayerRun& run = layers[size_t(layer - 1)];
            play.x += run.dx[size_t(f)], play.y += run.dy[size_t(f)];
            ox += run.dx[size_t(f)], oy += run.dy[size_t(f)];
        }
        const bool inside = play.x > 0.0f && play.x < float(kFieldW) && play.y > 0.0f && play.y < float(kFieldH);
        const bool overlaps = play.x + halfW > 0.0f && play.x - halfW < float(kFieldW) && play.y + halfH > 0.0f &&
                              play.y - halfH < float(kFieldH);
        const bool beside = play.x + halfW < 0.0f || play.x - halfW > float(kFieldW);
        if (!play.entered && across && beside) {
            play.sideFrame = f;
            return play;
        }
        if (play.entered && !overlaps) {
            ++f;
            return finish();
        }
        across = across || (play.x > 0.0f && play.x < float(kFieldW));
        play.entered = play.entered || inside;
        if (inside) pieces.add(play.x - ox, play.y - oy);
    }
    return play;
}

// Kinds whose own steps, not their scripts, bring them in or keep them
// beside the field: the bosses steer themselves, the spawners stand aside
// and send their children.
bool placedByItself(int32_t kind) { return (kind >= 100 && kind <= 104) || kind == 140 || kind == 141; }

// A script with no speed and no layer leaves its row to the kind's own
// steps.
bool movesRow(const MoveScriptDesign& script) {
    return std::any_of(script.rows.begin(), script.rows.end(), [](const ScriptRow& row) {
        return (row[kOp] == 7 && row[kA] != 0) || (row[kOp] == 2 && row[kA] >= 1 && row[kA] <= 4);
    });
}

const MoveScriptDesign* scriptOf(const StageDesign& d, int32_t index) {
    for (const MoveScriptDesign& s : d.scripts) {
        if (s.index == index) return &s;
    }
    return nullptr;
}

}  // namespace

std::vector<StageFieldFault> stageFieldFaults(const StageDesign& design) {
    std::vector<StageFieldFault> faults;
    const std::string scrollFile = stageFile(design.stage, "scroll.txt");
    const std::string wavesFile = stageFile(design.stage, "waves.txt");
    const size_t table = design.rows.empty() ? 0 : design.rows.size() - 1;
    const int32_t lastFrame = table == 0 ? 0 : design.rows[table - 1].words[kRowFrame];
    const int32_t end = std::max(0, lastFrame) + kStagePlayAfterLastRow;
    const std::array<LayerRun, 4> layers = playLayers(design, end);
    for (size_t n = 0; n < layers.size(); ++n) {
        const LayerRun& run = layers[n];
        if (run.bareFrame < 0) continue;
        faults.push_back({scrollFile, design.layers[n].line,
                          "layer " + std::to_string(n + 1) + " leaves the field bare at stage frame " +
                              std::to_string(run.bareFrame) + ": its tiles cover x " + pixels(run.left) + " to " +
                              pixels(run.right) + ", y " + pixels(run.top) + " to " + pixels(run.bottom) +
                              "; they must cover 0 to 224, 0 to 288"});
    }
    for (size_t i = 0; i < table; ++i) {
        const SpawnRowDesign& r = design.rows[i];
        const MoveScriptDesign* script = scriptOf(design, r.words[kParam]);
        if (script == nullptr || placedByItself(r.words[kKind]) || !movesRow(*script)) continue;
        const RowPlay play = playRow(r.words, *script, layers, end);
        const std::string what = "kind " + std::to_string(r.words[kKind]) + " at frame " + std::to_string(r.words[kRowFrame]);
        if (play.wrapFrame >= 0 && play.leftPiece) {
            faults.push_back({wavesFile, r.line,
                              what + " leaves its wreck or item on layer " + std::to_string(play.wrapLayer) +
                                  ", which wraps at stage frame " + std::to_string(play.wrapFrame) +
                                  " while such a piece may lie on the field (from y " + pixels(play.pieceTop) +
                                  " to " + pixels(play.pieceBottom) + "): the wrap throws it"});
        } else if (play.wrapFrame >= 0) {
            faults.push_back({wavesFile, r.line,
                              what + " rides layer " + std::to_string(play.wrapLayer) + ", which wraps at stage frame " +
                                  std::to_string(play.wrapFrame) + " while it is on the field at (" + pixels(play.x) +
                                  ", " + pixels(play.y) + "): the wrap throws it"});
        } else if (play.sideFrame >= 0) {
            faults.push_back({wavesFile, r.line,
                              what + " goes off the field's side at stage frame " + std::to_string(play.sideFrame) +
                                  " before it ever came on, at (" + pixels(play.x) + ", " + pixels(play.y) + ")"});
        } else if (!play.entered) {
            faults.push_back({wavesFile, r.line,
                              what + " never comes onto the field: its script and layer leave it at (" +
                                  pixels(play.x) + ", " + pixels(play.y) + ")"});
        }
    }
    return faults;
}

}  // namespace content
