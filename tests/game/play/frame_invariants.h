#pragma once
// What must hold on every frame of a play, read from the game's own state
// after its update and before the draw store is emptied: what a player sees
// of the objects the play has on the field. A breach keeps its frame, the
// object's family and kind and its position; the census test compares the
// breaches by invariant and kind with the ones known today
// (census_expectations.txt).
//
// - picture: a draw named a sprite frame whose row has no picture (the
//   game's census keeps those the draw store refused);
// - undrawn: a running enemy, alive, hittable and on the field, queued no
//   draw this frame (one drawn by its motion slot counts as drawn; kind 78,
//   the hidden target, is never drawn on purpose);
// - outside: the sprite of a play object on the field lies outside the
//   field by more than its own size (an enemy's: its picture's or its
//   whole size), or sits at the field's top-left corner while its object
//   is elsewhere (a trail drawn from positions never filled); an object
//   off the field is drawn where it is;
// - rider: a ground enemy moved more than a tenth of the screen in one frame,
//   or a piece left on the ground (the ground item, kind 13; the ground
//   effects, 71 and 105-111) did so from a place on the field;
// - buried: a piece left on a background layer (the ground item, the ground
//   effects, wreckage) drew under that layer, or one lying on it (all but
//   the rising ground smoke, 71) over the next layer up: a player would not
//   see it, or see it through what covers it;
// - cover: the tiles of the background layers the frame draws leave a part of
//   the field bare (tiles placed as the stage layers place them, a grid of
//   8-pixel cells, a cell bare when no tile covers its middle; a frame that
//   draws no tile layer is not checked);
// - overlap: two elements of the head-up display meet (each element's
//   rectangle is that of what it queued this frame, a text's inked part);
//   named by the display's group and the two elements (a x 100 + b);
// - arrival: an effect that flies to the display (120 to the energy gauge,
//   121 to the bonus counter, 127 to the team gauges' row) aimed at a point
//   outside its element's rectangle as last drawn, or ended farther from
//   that rectangle than its reach (16 pixels; 8 for 127).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/base/play_census.h"
#include "game/objects/effects.h"
#include "game/objects/item.h"
#include "game/base/play_state.h"
#include "game/pool/sprite_frames.h"
#include "game/pool/draw_store.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/obj_work_views.h"
#include "game/objects/wreckage.h"
#include "game/play/field_layer_words.h"
#include "tests/game/hud_element_boxes.h"

struct InvariantBreach {
    int frame;
    int32_t group;  // the object's task group, -1 when not found
    int32_t kind;
    float x, y;
    int32_t spriteFrame = -1;  // a draw without a picture: the frame it named
};

// A breach's name in the expectations: the invariant, the family (task group) and the kind.
struct InvariantKey {
    std::string invariant;
    int32_t group, kind;
    friend bool operator<(const InvariantKey& l, const InvariantKey& r) {
        return std::tie(l.invariant, l.group, l.kind) < std::tie(r.invariant, r.group, r.kind);
    }
};

struct InvariantTally {
    uint64_t count = 0;
    InvariantBreach first{};
};

class FrameInvariants {
public:
    static constexpr float kFieldWidth = 224.0f;
    static constexpr float kFieldHeight = 288.0f;
    // A tenth of the screen's height.
    static constexpr float kRiderStep = kFieldHeight / 10.0f;

    // One frame: the draw store as the update left it. Outside play only
    // the pictures are checked.
    void check(bool playing) {
        ++frame;
        checkPictures();
        if (!playing) return;
        groups.clear();
        for (int32_t group : kPlayGroups) {
            OBJtaskWalk(group, [this, group](ObjTask* task) {
                if (task->work != nullptr) groups[task->work] = group;
            });
        }
        checkDraws();
        checkRiderDepths();
        checkRiders();
        checkDisplay();
        if (stageNumber >= 0 && stageNumber <= 5) checkCover();
    }
    // Between plays: the riders' last positions belong to the play that ended.
    void newPlay() {
        riders.clear();
        playCensus().missingPictures.clear();
        playCensus().arrivals.clear();
        display = hudcheck::none();
    }

    std::map<InvariantKey, InvariantTally> tallies;
    int frame = 0;

private:
    static constexpr int32_t kPlayGroups[] = {6, 7, 8, 9, 10, 11, 14, 17, 18};
    static constexpr int32_t kEnemies = 7;
    static constexpr int32_t kUnseenKind = 78;
    static constexpr int32_t kGroundItem = 13;
    static constexpr int32_t kGroundSmoke = 71;
    static constexpr int32_t kGroundPieceFirst = 105, kGroundPieceLast = 111;

    static bool onField(float x, float y) { return x >= 0 && x <= kFieldWidth && y >= 0 && y <= kFieldHeight; }

    void breach(const char* invariant, int32_t group, int32_t kind, float x, float y, int32_t spriteFrame = -1) {
        InvariantTally& tally = tallies[{invariant, group, kind}];
        if (tally.count++ == 0) tally.first = {frame, group, kind, x, y, spriteFrame};
    }
    // How far outside the field a picture of the object may lie: its own
    // size, or an enemy's whole size when that is larger.
    static ObjPoint reachOf(const ObjWork* work, int32_t group, float w, float h) {
        if (group != kEnemies) return {w, h};
        const EnemyFields& e = enemy(const_cast<ObjWork*>(work));
        return {std::max(w, 2.0f * e.halfWidth), std::max(h, 2.0f * e.halfHeight)};
    }
    int32_t groupOf(const ObjWork* work) const {
        const auto found = groups.find(work);
        return found == groups.end() ? -1 : found->second;
    }

    // The census keeps only its first draws without a picture: the check
    // takes each frame's out as it reads them, so that every frame's are seen.
    void checkPictures() {
        std::vector<CensusMissingPicture>& misses = playCensus().missingPictures;
        for (const CensusMissingPicture& miss : misses) breach("picture", -1, miss.kind, miss.x, miss.y, miss.frameId);
        misses.clear();
    }

    void checkDraws() {
        std::unordered_set<const ObjWork*> drawn;
        for (int i = 0; i < OBJdrawRequestCount(); ++i) {
            const DrawObj* entry = OBJdrawStoreEntry(i);
            if (entry->owner == nullptr) continue;
            drawn.insert(entry->owner);
            const int32_t group = groupOf(entry->owner);
            if (group < 0 || entry->type != kDrawSprite) continue;
            const float w = float(std::abs(entry->dstW)), h = float(std::abs(entry->dstH));
            const float left = float(entry->dstX), top = float(entry->dstY);
            // An object off the field is drawn where it is; its picture far
            // from it is the fault. A large enemy's parts reach as far from
            // it as its size.
            const bool placed = onField(entry->owner->x, entry->owner->y);
            const ObjPoint reach = reachOf(entry->owner, group, w, h);
            const bool outside = placed && (left + w < -reach.x || left > kFieldWidth + reach.x ||
                                            top + h < -reach.y || top > kFieldHeight + reach.y);
            const float cx = left + w / 2, cy = top + h / 2;
            const bool cornered = std::fabs(cx) <= 1.0f && std::fabs(cy) <= 1.0f &&
                                  std::hypot(entry->owner->x, entry->owner->y) > 32.0f + std::max(w, h);
            if (outside || cornered) breach("outside", group, entry->owner->kind, cx, cy);
        }
        OBJtaskWalk(kEnemies, [&drawn, this](ObjTask* task) {
            const ObjWork* work = task->work;
            if (task->state != kObjStateRun || work == nullptr || work->lifeState != 1) return;
            if (work->hitBoxes == nullptr || work->hitBoxCount == 0 || work->hitsOff != 0) return;
            if (!onField(work->x, work->y) || work->kind == kUnseenKind) return;
            // A motion-built enemy is drawn by its motion slot's layer.
            const bool byMotion = work->motionSlot0 >= 0 || work->motionSlot1 >= 0;
            if (!byMotion && drawn.count(work) == 0) breach("undrawn", kEnemies, work->kind, work->x, work->y);
        });
    }

    // The layer 1..4 the piece rides, 0 when it rides none.
    static int32_t riddenLayer(const ObjWork* work, int32_t group) {
        ObjWork* w = const_cast<ObjWork*>(work);
        if (group == kItemGroup) return w->kind == kGroundItem ? item(w).layer : 0;
        if (group == kEffectGroup) return groundPiece(group, w->kind) ? effect(w).layer : 0;
        return group == kWreckGroup ? wreck(w).layer : 0;
    }

    void checkRiderDepths() {
        for (int i = 0; i < OBJdrawRequestCount(); ++i) {
            const DrawObj* entry = OBJdrawStoreEntry(i);
            if (entry->owner == nullptr || entry->type != kDrawSprite) continue;
            const int32_t group = groupOf(entry->owner);
            const int32_t layer = group < 0 ? 0 : riddenLayer(entry->owner, group);
            if (layer < 1 || layer > 4) continue;
            const bool lying = !(group == kEffectGroup && entry->owner->kind == kGroundSmoke);
            const bool under = entry->layer <= kFieldLayerDepths[size_t(layer - 1)];
            const bool over = lying && layer < 4 && entry->layer >= kFieldLayerDepths[size_t(layer)];
            if (under || over) breach("buried", group, entry->owner->kind, entry->owner->x, entry->owner->y);
        }
    }

    static bool groundPiece(int32_t group, int32_t kind) {
        if (group == kItemGroup) return kind == kGroundItem;
        return kind == kGroundSmoke || (kind >= kGroundPieceFirst && kind <= kGroundPieceLast);
    }

    // Ground enemies anywhere; the pieces left on the ground from a place
    // on the field (off it, one may drift where its layer takes it).
    void checkRiders() {
        std::unordered_map<uint32_t, std::pair<float, float>> now;
        const auto check = [&now, this](int32_t group, const ObjWork* work, bool fromField) {
            now[work->serial] = {work->x, work->y};
            const auto last = riders.find(work->serial);
            if (last == riders.end()) return;
            const auto [x, y] = last->second;
            if ((!fromField || onField(x, y)) && std::hypot(work->x - x, work->y - y) > kRiderStep) {
                breach("rider", group, work->kind, work->x, work->y);
            }
        };
        OBJtaskWalk(kEnemies, [&check](ObjTask* task) {
            const ObjWork* work = task->work;
            if (task->state != kObjStateRun || work == nullptr || work->ground == 0) return;
            check(kEnemies, work, false);
        });
        for (int32_t group : {int32_t(kItemGroup), kEffectGroup}) {
            OBJtaskWalk(group, [&check, group](ObjTask* task) {
                const ObjWork* work = task->work;
                if (task->state != kObjStateRun || work == nullptr || !groundPiece(group, work->kind)) return;
                check(group, work, true);
            });
        }
        riders.swap(now);
    }

    static constexpr int kCell = 8;
    static constexpr int kCellsX = int(kFieldWidth) / kCell, kCellsY = int(kFieldHeight) / kCell;

    // The cells a layer's tile covers, its rectangle as the layer's tile
    // draw places it: those whose middle it covers, so that a cell split
    // between two tiles at a half pixel is not taken for bare.
    static void coverTile(std::array<bool, kCellsX * kCellsY>& cells, float dx, float dy, float w, float h) {
        constexpr float kMiddle = kCell / 2.0f;
        const int x0 = std::max(0, int(std::ceil((dx - kMiddle) / kCell)));
        const int y0 = std::max(0, int(std::ceil((dy - kMiddle) / kCell)));
        const int x1 = std::min(kCellsX, int(std::ceil((dx + w - kMiddle) / kCell)));
        const int y1 = std::min(kCellsY, int(std::ceil((dy + h - kMiddle) / kCell)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) cells[size_t(y * kCellsX + x)] = true;
        }
    }

    void checkCover() {
        std::array<bool, kCellsX * kCellsY> cells{};
        bool layers = false;
        for (int i = 0; i < OBJdrawRequestCount(); ++i) {
            const DrawObj* entry = OBJdrawStoreEntry(i);
            const ObjWork* work = entry->owner;
            if (entry->type != kDrawTileLayer || work == nullptr || work->frameTable == nullptr) continue;
            const int32_t size = entry->tileSize, columns = entry->tileColumns;
            if (size <= 0 || columns <= 0) continue;
            layers = true;
            const LayerFields& l = const_cast<ObjWork*>(work)->family.layer;
            const int32_t first = std::max(0, (-(int32_t(l.offset.y) / size) - 1) * columns);
            const int32_t last = std::min(work->frameCount, (int32_t(kFieldHeight) / size + 5) * columns + first);
            const int32_t colMin = -(int32_t(l.offset.x) / size), colMax = colMin + entry->tileParam1;
            const float cosA = std::cos(work->angle), sinA = std::sin(work->angle);
            for (int32_t t = first; t < last; ++t) {
                const int32_t column = t % columns;
                const SpriteFrame& row = work->frameTable[t];
                if (column < colMin || column > colMax || row.w <= 0 || row.h <= 0) continue;
                float px = float(row.originX + row.pivotX), py = float(row.originY + row.pivotY);
                if (work->rotate != 0) {
                    const float rx = px * cosA - py * sinA;
                    py = px * sinA + py * cosA;
                    px = rx;
                }
                coverTile(cells, work->x - float(row.w / 2) + px, work->y - float(row.h / 2) - py, float(row.w),
                          float(row.h));
            }
        }
        if (!layers) return;
        const auto bare = std::find(cells.begin(), cells.end(), false);
        if (bare == cells.end()) return;
        const int cell = int(bare - cells.begin());
        breach("cover", -1, stageNumber, float(cell % kCellsX * kCell), float(cell / kCellsX * kCell));
    }

    static constexpr int32_t kDisplayGroup = 13;
    static constexpr int32_t kEffects = 8;

    // Each element's rectangle this frame, from the draws it queued; the
    // last drawn rectangles stay for the arrivals (a gauge fades out with
    // the result panel while sparks may still be on their way).
    void checkDisplay() {
        const ObjWork* hudWork = nullptr;
        OBJtaskWalk(kDisplayGroup, [&hudWork](ObjTask* task) {
            if (task->tag == objTag("INFO") && task->work != nullptr) hudWork = task->work;
        });
        const hudcheck::Boxes now = hudcheck::elementBoxes(hudWork);
        for (size_t e = 0; e < now.size(); ++e) {
            if (!now[e].empty()) display[e] = now[e];
        }
        for (const auto& [a, b] : hudcheck::meetings(now)) {
            breach("overlap", kDisplayGroup, a * 100 + b, now[size_t(a)].x0, now[size_t(a)].y0);
        }
        for (const CensusArrival& arrival : playCensus().arrivals) {
            const hudcheck::FlightTarget target = hudcheck::flightTarget(arrival.kind, display);
            if (!target.box.holds(arrival.toX, arrival.toY) || !target.box.holds(arrival.x, arrival.y, target.reach)) {
                breach("arrival", kEffects, arrival.kind, arrival.x, arrival.y);
            }
        }
        playCensus().arrivals.clear();
    }

    hudcheck::Boxes display = hudcheck::none();
    std::unordered_map<const ObjWork*, int32_t> groups;
    std::unordered_map<uint32_t, std::pair<float, float>> riders;
};
