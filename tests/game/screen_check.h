#pragma once
// What a player reads on a screen, checked the way the window shows it: the
// frame's draw requests (bitmap texts glyph by glyph, each the ink of its
// glyph in the font; sprite-font and kana glyphs glyph by glyph, each the
// ink of its cell in the generated sheet; sprites) and the pieces of every
// motion the frame draws (each layer's visible picture; a text picture,
// named as such by the motion files, by the ink of its place on the
// motion's generated texture). Ink is what the window shows: a pixel at
// alpha 0.1 or more. The window's own layers (1000 and up: the title's
// version and notice, the card login screens, the credit line) are drawn in
// the 1920 x 1080 output's pixels: their pieces are checked among
// themselves against the output, a font text as the box its line takes (by
// the font when it has loaded, else as the game measures it before then:
// 12 pixels a byte, 24 a line, centred on its y). A screen is faulty when
// - a text's glyphs overlap another text's glyphs, both standing where they
//   stood the frame before ("over": two that cross on their ways are not);
// - a text or a highlight bar standing where it stood the frame before runs
//   off the 224 x 288 screen ("off"), or under a piece of a motion drawn
//   above it and standing too, the menu frame's bars included ("cut"), or
//   closer to such a piece than kFrameClearance ("touch": in the window a
//   line two pixels from the frame's trim reads as standing on it), but
//   for a piece on the screen's last line below it (the menu frame's foot:
//   a line that ends there ends where the screen does);
//   what slides or scrolls through an edge is on its way, a glint running
//   along a bar passes, and what lies wholly outside the screen is not seen;
// - a text stands on a picture that shows something of its own, a pilot's
//   portrait or a lesson page ("on");
// - a panel (the square sprite stretched into a box) holds nothing drawn
//   after it ("empty");
// - a menu's row bar, standing, reaches the ink of the texts of two rows
//   ("rows": a bar lights its own row and leaves the next one whole).
// Anything drawn at alpha below 0.1 is not seen and not checked.
//
// Use it between a frame's draws and the flush (the flush empties the store),
// after the motions have been stepped.

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/psb_object.h"
#include "engine/ui/psb_font.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_layer_node.h"
#include "game/base/png_decode.h"
#include "game/pool/bitmap_text.h"
#include "game/pool/draw_store.h"
#include "game/pool/sprite_frames.h"
#include "game/system/game_task.h"
#include "game/system/motion_wrappers.h"

namespace screencheck {

inline constexpr float kScreenW = 224.0f;
inline constexpr float kScreenH = 288.0f;
// The layers drawn in the output's pixels, and the output.
inline constexpr int32_t kWindowLayers = 1000;
inline constexpr float kWindowW = 1920.0f;
inline constexpr float kWindowH = 1080.0f;
// A font text before its font has loaded: pixels a byte, and a line.
inline constexpr float kFontByteWidth = 12.0f;
inline constexpr float kFontLineHeight = 24.0f;
inline constexpr float kSeen = 0.1f;
// The square the panels and veils stretch, its side.
inline constexpr int32_t kPanelSprite = 2687;
inline constexpr int32_t kPanelSide = 34;
// The highlight bars behind a chosen row; the menus' row bar among them
// lights one row (the ranking's bar marks an entry of two lines).
inline constexpr int32_t kHighlights[] = {2832, 2833};
inline constexpr int32_t kRowBar = 2833;
// The glyph sprites: the four sprite fonts and the kana font.
struct GlyphRange {
    int32_t first, last;
    bool kana;
};
inline constexpr GlyphRange kGlyphRanges[] = {
    {2834, 2928, false}, {2944, 3038, false}, {3099, 3193, false}, {3204, 3298, false}, {2241, 2451, true}};
// A pixel this opaque or more is ink.
inline constexpr uint8_t kInkAlpha = uint8_t(kSeen * 255.0f);

enum class Kind { Text, Sprite, Panel, Highlight, Motion, Picture };

struct Rect {
    float x0, y0, x1, y1;
};

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

struct Piece {
    Kind kind;
    std::string what;  // the text, "sprite N" or "motion OBJECT/LAYER"
    int text = -1;     // texts: the text a glyph belongs to
    std::vector<Rect> glyphs;  // texts: one a glyph; others: the piece's box
    int32_t layer;
    int order;  // draw order within the layer
    bool motionText = false;
    bool window = false;  // in the output's pixels
};

inline bool inWindow(int32_t layer) { return layer >= kWindowLayers; }
inline float spaceW(const Piece& p) { return p.window ? kWindowW : kScreenW; }
inline float spaceH(const Piece& p) { return p.window ? kWindowH : kScreenH; }

inline Rect box(const Piece& p) {
    Rect r = p.glyphs.front();
    for (const Rect& g : p.glyphs) {
        r = {std::min(r.x0, g.x0), std::min(r.y0, g.y0), std::max(r.x1, g.x1), std::max(r.y1, g.y1)};
    }
    return r;
}

inline std::string describe(const Piece& p) {
    const Rect r = box(p);
    char rect[96];
    std::snprintf(rect, sizeof rect, " at (%d, %d) %d x %d", int(r.x0), int(r.y0), int(r.x1 - r.x0),
                  int(r.y1 - r.y0));
    return std::string(p.window ? "window " : "") + (p.kind == Kind::Text ? "text \"" + p.what + "\"" : p.what) +
           rect;
}

// The character a sprite-font glyph draws; "~" for a kana glyph.
inline char glyphChar(int32_t frame) {
    for (const GlyphRange& g : kGlyphRanges) {
        if (frame >= g.first && frame <= g.last) return g.kana ? '~' : char(frame - g.first + 32);
    }
    return '?';
}

inline bool isGlyph(int32_t frame) {
    return std::any_of(std::begin(kGlyphRanges), std::end(kGlyphRanges),
                       [frame](const GlyphRange& g) { return frame >= g.first && frame <= g.last; });
}

// An RGBA picture, rows packed.
struct Pixels {
    std::vector<uint8_t> rgba;
    int32_t width = 0, height = 0;
};

// The ink of a rectangle of the picture, in its pixels; empty (x1 <= x0)
// when none.
inline Rect inkIn(const Pixels& p, int32_t left, int32_t top, int32_t width, int32_t height) {
    Rect r{float(width), float(height), 0, 0};
    for (int32_t y = std::max(0, top); y < std::min(p.height, top + height); ++y) {
        for (int32_t x = std::max(0, left); x < std::min(p.width, left + width); ++x) {
            if (p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] < kInkAlpha) continue;
            r = {std::min(r.x0, float(x - left)), std::min(r.y0, float(y - top)), std::max(r.x1, float(x - left + 1)),
                 std::max(r.y1, float(y - top + 1))};
        }
    }
    return r;
}

// The ink rectangle placed on the screen rectangle its picture is drawn on.
inline Rect inkOn(const Rect& ink, float width, float height, const Rect& drawn) {
    const float sx = (drawn.x1 - drawn.x0) / width, sy = (drawn.y1 - drawn.y0) / height;
    return {drawn.x0 + ink.x0 * sx, drawn.y0 + ink.y0 * sy, drawn.x0 + ink.x1 * sx, drawn.y0 + ink.y1 * sy};
}

// What the content says of the texts: the ink of each bitmap glyph in its
// cell (content/fonts/font8x8.txt) and the names of the text pictures the
// motion files declare ("picture NAME text ...").
struct Content {
    std::array<Rect, 95> ink{};  // by character - 32; empty: no ink
    std::set<std::string> textPictures;
    std::set<int32_t> pictures;  // the sprites of the portrait and lesson groups
    std::map<int32_t, Pixels> sheets;  // the generated sprite sheets by slot
    // What the glyphs' and the motions' generated pictures hold, read once.
    std::map<int32_t, Rect> glyphInk;  // by sprite id, in its cell
    std::map<const PSBObject*, Pixels> motionTextures;
};

inline Pixels decodedPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Pixels p;
    size_t count = 0;
    uint32_t width = 0, height = 0;
    int bits = 0;
    if (pngDecodeFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), p.rgba, count, width, height,
                            bits)) {
        p.width = int32_t(width);
        p.height = int32_t(height);
    }
    return p;
}

// A glyph's ink in its cell, from the sheet the generator wrote.
inline const Rect& glyphInk(Content& c, int32_t id) {
    const auto known = c.glyphInk.find(id);
    if (known != c.glyphInk.end()) return known->second;
    const SpriteFrame& row = OBJframeRow(id);
    const auto sheet = c.sheets.find(row.sheet);
    const Rect ink = sheet == c.sheets.end() ? Rect{0, 0, float(row.w), float(row.h)}
                                             : inkIn(sheet->second, row.x, row.y, row.w, row.h);
    return c.glyphInk.emplace(id, ink).first->second;
}

// The texture a motion document carries its pictures on ("RGBA8", bytes
// in R, G, B, A order), read once.
inline const Pixels& motionTexture(Content& c, const PSBObject* document) {
    const auto known = c.motionTextures.find(document);
    if (known != c.motionTextures.end()) return known->second;
    Pixels p;
    PSBValue sources, texture;
    if (document != nullptr && document->root().find("source", sources)) {
        std::vector<std::string> names;
        sources.getKeys(names);
        if (names.size() == 1 && sources.get(names.front()).find("texture", texture)) {
            const PSBValue pixel = texture.get("pixel");
            p.width = texture.get("width").toInt();
            p.height = texture.get("height").toInt();
            p.rgba.assign(pixel.getResourceData(), pixel.getResourceData() + pixel.getResourceSize());
            if (p.rgba.size() != size_t(p.width) * size_t(p.height) * 4) p = {};
        }
    }
    return c.motionTextures.emplace(document, std::move(p)).first->second;
}

// The groups whose sprites show something a text must not stand on.
inline constexpr const char* kPictureGroups[] = {"portraits", "tutorial"};

// folder: the content folder; resources: the generated resource folder.
inline Content readContent(const std::string& folder, const std::string& resources) {
    Content c;
    std::ifstream font(folder + "/fonts/font8x8.txt");
    std::string line;
    int glyph = -1, row = 0;
    while (std::getline(font, line)) {
        if (line.size() == 3 && line[0] == '[' && line[2] == ']') {
            glyph = line[1] - 32;
            row = 0;
            c.ink[size_t(glyph)] = {8, 8, 0, 0};
        } else if (glyph >= 0 && line.size() == 8 && row < 8) {
            Rect& r = c.ink[size_t(glyph)];
            for (int x = 0; x < 8; ++x) {
                if (line[size_t(x)] != '#') continue;
                r = {std::min(r.x0, float(x)), std::min(r.y0, float(row)), std::max(r.x1, float(x + 1)),
                     std::max(r.y1, float(row + 1))};
            }
            ++row;
        }
    }
    std::ifstream sprites(folder + "/sprites/sprites.txt");
    while (std::getline(sprites, line)) {
        std::istringstream in(line);
        std::string word, group;
        int32_t first = 0, last = 0;
        // "sheet SLOT FILE SIZE": the sheet the generator wrote for the slot.
        if (line.rfind("sheet ", 0) == 0 && in >> word >> first >> group) {
            c.sheets.emplace(first, decodedPng(resources + "/graphic/" + group));
            continue;
        }
        if (!(in >> word >> first >> last >> group) || word != "range") continue;
        if (std::find(std::begin(kPictureGroups), std::end(kPictureGroups), group) == std::end(kPictureGroups)) continue;
        for (int32_t id = first; id <= last; ++id) c.pictures.insert(id);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/motion")) {
        std::ifstream in(entry.path());
        std::string word, name, kind;
        while (in >> word) {
            if (word == "picture" && in >> name >> kind && kind == "text") c.textPictures.insert(name);
        }
    }
    return c;
}

struct Frame {
    std::vector<Piece> pieces;
};

// A bitmap text glyph by glyph, each its ink in the cell the window draws.
inline void addBitmapText(Frame& f, const DrawObj& e, int index, const Content& content) {
    const BitmapFont& font = bitmapFont(0);
    Piece p{Kind::Text, e.text, index, {}, e.layer, index};
    p.window = inWindow(e.layer);
    float x = e.x;
    for (const char* c = e.text; *c; ++c) {
        if (bitmapGlyphIndex(*c) < 0) continue;
        const Rect& ink = content.ink[size_t(*c - 32)];
        if (ink.x1 > ink.x0) p.glyphs.push_back({x + ink.x0, e.y + ink.y0, x + ink.x1, e.y + ink.y1});
        x += font.glyphWidth;
    }
    if (!p.glyphs.empty() && e.alpha >= kSeen) f.pieces.push_back(p);
}

inline void addSprite(Frame& f, const DrawObj& e, int index, int& lastGlyphText, const DrawObj*& lastGlyph,
                      Content& content, const std::set<const ObjWork*>& playObjects) {
    const float alpha = e.blend == kDrawBlendNormal ? 1.0f : e.alpha;
    if (alpha < kSeen || e.frame == nullptr) return;
    const float w = float(std::abs(e.dstW)), h = float(std::abs(e.dstH));
    const Rect r{float(e.dstX), float(e.dstY), float(e.dstX) + w, float(e.dstY) + h};
    if (isGlyph(e.frameId) && !playObjects.count(e.owner)) {
        // Glyphs queued one after another by one owner on one layer and line are one text.
        const bool same = lastGlyph != nullptr && lastGlyph->owner == e.owner && lastGlyph->layer == e.layer &&
                          lastGlyph->dstY == e.dstY && lastGlyphText == index - 1;
        Piece* text = same ? &f.pieces.back() : nullptr;
        if (text == nullptr || text->kind != Kind::Text) {
            f.pieces.push_back({Kind::Text, "", index, {}, e.layer, index});
            text = &f.pieces.back();
            text->window = inWindow(e.layer);
        }
        text->what += glyphChar(e.frameId);
        // A glyph's cell is larger than its letter; a space has no ink.
        const Rect& ink = glyphInk(content, e.frameId);
        if (ink.x1 > ink.x0) text->glyphs.push_back(inkOn(ink, float(e.frame->w), float(e.frame->h), r));
        lastGlyph = &e;
        lastGlyphText = index;
        return;
    }
    Kind kind = content.pictures.count(e.frameId) ? Kind::Picture : Kind::Sprite;
    if (std::find(std::begin(kHighlights), std::end(kHighlights), e.frameId) != std::end(kHighlights)) {
        kind = Kind::Highlight;
    } else if (e.frameId == kPanelSprite && (w > kPanelSide || h > kPanelSide) &&
               !(r.x0 <= 0 && r.x1 >= (inWindow(e.layer) ? kWindowW : kScreenW))) {
        kind = Kind::Panel;
    }
    f.pieces.push_back({kind, "sprite " + std::to_string(e.frameId), -1, {r}, e.layer, index});
    f.pieces.back().window = inWindow(e.layer);
}

// A font text line of the output: the box its line takes, its left edge at
// x and centred on y.
inline void addFontText(Frame& f, const DrawObj& e, int index) {
    if (e.alpha < kSeen) return;
    GameTask* task = GameTask::getInstance();
    MPSBFont* font = task != nullptr && e.fontIndex >= 0 && e.fontIndex < GameTask::kFonts
                         ? task->fonts[size_t(e.fontIndex)]
                         : nullptr;
    const float w = font != nullptr ? font->textSize(e.text, 0.0f, 0.0f).width
                                    : kFontByteWidth * float(std::strlen(e.text));
    const float h = font != nullptr ? font->getMaxSize().height : kFontLineHeight;
    if (w <= 0.0f) return;
    Piece p{Kind::Text, e.text, index, {{e.x, e.y - h / 2.0f, e.x + w, e.y + h / 2.0f}}, e.layer, index};
    p.window = true;
    f.pieces.push_back(p);
}

// A motion slot draws itself on its layer while it is shown; a text
// picture is its ink.
inline void addMotion(Frame& f, int32_t slot, Content& content) {
    GameTask* task = GameTask::getInstance();
    MMotion* motion = task->slotMotion(slot);
    if (motion == nullptr || motion->isHidden()) return;
    const int32_t layer = SDL2_wheel_MotionGetLayer(slot);
    for (MMotionLayerNode& node : motion->nodes()) {
        if (!node.listed || !node.state.visible || node.draw.item.grid == nullptr) continue;
        const MMotionRenderItem& item = node.draw.item;
        const float alpha = float(item.opacity) / 255.0f * task->motionSlots.alpha[size_t(slot)];
        if (alpha < kSeen) continue;
        const float* b = node.draw.item.grid->validBounds();
        if (b[2] <= b[0] || b[3] <= b[1]) continue;
        Piece p{Kind::Motion, "motion " + motion->objectName() + "/" + node.label, -1, {{b[0], b[1], b[2], b[3]}},
                layer, 0};
        p.window = inWindow(layer);
        p.motionText = content.textPictures.count(node.sourceSrc) > 0 || content.textPictures.count(node.sourceIcon) > 0;
        if (p.motionText) {
            const Pixels& texture = motionTexture(content, task->motionSlots.document[size_t(slot)]);
            const Rect ink = inkIn(texture, int32_t(item.source[0]), int32_t(item.source[1]), int32_t(item.source[2]),
                                   int32_t(item.source[3]));
            if (texture.width > 0 && ink.x1 <= ink.x0) continue;
            if (texture.width > 0) p.glyphs = {inkOn(ink, item.source[2], item.source[3], p.glyphs.front())};
            p.text = 100000 + int(f.pieces.size());
        }
        f.pieces.push_back(p);
    }
}

// The frame's draw requests as the window will show them. The glyphs the
// play objects draw are sprites of the play, not texts.
inline Frame frameNow(Content& content, const std::set<const ObjWork*>& playObjects = {}) {
    Frame f;
    int lastGlyphText = -2;
    const DrawObj* lastGlyph = nullptr;
    for (int k = 0; k < OBJdrawStoreCount(); ++k) {
        const DrawObj* e = OBJdrawStoreEntry(k);
        if (e->type == kDrawBitmapText && e->text != nullptr) {
            addBitmapText(f, *e, k, content);
        } else if (e->type == kDrawSprite) {
            addSprite(f, *e, k, lastGlyphText, lastGlyph, content, playObjects);
        } else if (e->type == kDrawFontText && e->text != nullptr) {
            addFontText(f, *e, k);
        }
    }
    // A text of spaces alone shows nothing.
    f.pieces.erase(std::remove_if(f.pieces.begin(), f.pieces.end(), [](const Piece& p) { return p.glyphs.empty(); }),
                   f.pieces.end());
    for (int32_t slot = 0; slot < MotionSlotTable::kSlots; ++slot) addMotion(f, slot, content);
    return f;
}

inline bool isText(const Piece& p) { return p.kind == Kind::Text || p.motionText; }

inline bool drawnAfter(const Piece& a, const Piece& b) {
    return a.layer > b.layer || (a.layer == b.layer && a.order > b.order);
}

inline bool glyphsMeet(const Piece& a, const Piece& b) {
    for (const Rect& g : a.glyphs) {
        for (const Rect& h : b.glyphs) {
            if (overlaps(g, h)) return true;
        }
    }
    return false;
}

inline bool standsStill(const Piece& p, const Frame& before) {
    return std::any_of(before.pieces.begin(), before.pieces.end(), [&p](const Piece& q) {
        const Rect a = box(p), b = box(q);
        return q.what == p.what && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    });
}

// The blank pixels a still text or bar keeps from a piece drawn above it.
inline constexpr float kFrameClearance = 3.0f;

inline Rect grown(const Rect& r, float by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// A piece of the screen's last line, under a text or bar that ends above it.
inline bool footBelow(const Piece& m, const Rect& r) {
    const Rect b = box(m);
    return !m.window && b.y0 >= kScreenH - 1.0f && r.y1 <= b.y0;
}

inline bool seen(const Piece& p) {
    const Rect r = box(p);
    return r.x1 > 0 && r.y1 > 0 && r.x0 < spaceW(p) && r.y0 < spaceH(p);
}

// Two standing texts of different rows (their ink shares no line) whose ink
// the bar reaches, described; empty when the bar reaches one row's at most.
inline std::string rowsUnderBar(const Frame& f, const Frame& before, const Piece& bar) {
    std::vector<const Piece*> lit;
    for (const Piece& q : f.pieces) {
        if (isText(q) && q.window == bar.window && standsStill(q, before) && glyphsMeet(bar, q)) lit.push_back(&q);
    }
    for (size_t i = 0; i < lit.size(); ++i) {
        for (size_t j = i + 1; j < lit.size(); ++j) {
            const Rect a = box(*lit[i]), b = box(*lit[j]);
            if (a.y1 <= b.y0 || b.y1 <= a.y0) return describe(*lit[i]) + " and " + describe(*lit[j]);
        }
    }
    return {};
}

// The faults of one frame after the one before; a fault reads "SCREEN: rule: what".
inline std::vector<std::string> faults(const std::string& screen, const Frame& f, const Frame& before) {
    std::vector<std::string> out;
    const auto add = [&](const char* rule, const std::string& what) { out.push_back(screen + ": " + rule + ": " + what); };
    for (size_t i = 0; i < f.pieces.size(); ++i) {
        const Piece& p = f.pieces[i];
        const Rect r = box(p);
        if (!seen(p)) continue;
        const bool still = standsStill(p, before);
        const bool read = (isText(p) || p.kind == Kind::Highlight) && still;
        if (read && (r.x0 < 0 || r.y0 < 0 || r.x1 > spaceW(p) || r.y1 > spaceH(p))) add("off", describe(p));
        if (isText(p)) {
            for (size_t j = i + 1; j < f.pieces.size(); ++j) {
                const Piece& q = f.pieces[j];
                if (isText(q) && q.text != p.text && q.window == p.window && seen(q) && still &&
                    standsStill(q, before) && glyphsMeet(p, q)) add("over", describe(p) + " and " + describe(q));
            }
        }
        if (read && !p.motionText) {
            for (const Piece& m : f.pieces) {
                if (m.kind != Kind::Motion || m.motionText || m.window != p.window || !seen(m) ||
                    !drawnAfter(m, p) || !standsStill(m, before)) {
                    continue;
                }
                if (overlaps(box(m), r)) {
                    add("cut", describe(p) + " under " + describe(m));
                } else if (overlaps(grown(box(m), kFrameClearance), r) && !footBelow(m, r)) {
                    add("touch", describe(p) + " against " + describe(m));
                }
            }
        }
        if (isText(p)) {
            for (const Piece& q : f.pieces) {
                if (q.kind == Kind::Picture && q.window == p.window && glyphsMeet(p, q)) {
                    add("on", describe(p) + " on " + describe(q));
                }
            }
        }
        if (p.kind == Kind::Highlight && p.what == "sprite " + std::to_string(kRowBar) && still) {
            const std::string rows = rowsUnderBar(f, before, p);
            if (!rows.empty()) add("rows", describe(p) + " over " + rows);
        }
        if (p.kind == Kind::Panel) {
            const bool holds = std::any_of(f.pieces.begin(), f.pieces.end(), [&](const Piece& q) {
                const Rect b = box(q);
                const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
                return &q != &p && q.window == p.window && drawnAfter(q, p) && cx > r.x0 && cx < r.x1 && cy > r.y0 &&
                       cy < r.y1;
            });
            if (!holds) add("empty", describe(p));
        }
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace screencheck
