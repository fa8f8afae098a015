// The readability checks: shots and the fighter against every stage's
// composed background, smoke and fire against the clouds.
#include "tools/content/sprite_readability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "tools/content/content_context.h"

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Lab {
    double l = 0, a = 0, b = 0;
};

double linearOf(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double labCurve(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

Lab labOf(const SrgbColour& c) {
    const double r = linearOf(c.r), g = linearOf(c.g), b = linearOf(c.b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0 ? h + 360.0 : h;
}

double radians(double degrees) { return degrees * kPi / 180.0; }

double deltaE2000(const Lab& one, const Lab& other) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(other.a, other.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = one.a * (1.0 + g), a2 = other.a * (1.0 + g);
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, other.b);
    const double h1 = hueAngle(one.b, a1), h2 = hueAngle(other.b, a2);
    const double dL = other.l - one.l, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));
    const double lMean = (one.l + other.l) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2.0 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double sl = 1.0 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1.0 + 0.045 * cpMean, sh = 1.0 + 0.015 * cpMean * t;
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rt = -2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0))) *
                      std::sin(radians(60.0 * std::exp(-std::pow((hMean - 275) / 25.0, 2.0))));
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// The tints the field's layers take on: plain, the fighter's power-up, the
// hit flash's dimming and the darkest of the stages' darkenings.
constexpr size_t kTints = 4;
constexpr std::array<SrgbColour, kTints> kFieldTints{
    {{1, 1, 1}, {220 / 255.0, 150 / 255.0, 150 / 255.0}, {128 / 255.0, 128 / 255.0, 128 / 255.0},
     {120 / 255.0, 80 / 255.0, 80 / 255.0}}};
constexpr std::array<const char*, kTints> kTintNames{"plain", "power-up", "hit flash", "darkening"};

// A background colour, counted by how many of the stage's pixels show it.
struct Weighted {
    SrgbColour colour;
    Lab lab;
    double weight = 0;
};

struct StageLayers {
    std::vector<const TileLayerSpec*> layers;  // back to front
};

// The step between sampled picture pixels, and the shift of each layer
// over the one below (layers scroll apart, so any overlap is seen).
constexpr int32_t kSampleStep = 4;
constexpr int32_t kLayerShiftX = 97, kLayerShiftY = 61;

struct Rgba8 {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba8 layerPixel(const TileLayerSpec& layer, const SpriteLayout& layout, const std::map<int32_t, Image>& sheets,
                 int32_t x, int32_t y) {
    const int32_t rows = std::max(1, layer.count / layer.columns);
    const int32_t column = (x / layer.tile) % layer.columns, row = (y / layer.tile) % rows;
    const FrameRow& r = layout.rows[size_t(layer.first + row * layer.columns + column)];
    const auto sheet = sheets.find(r[kSheet]);
    if (sheet == sheets.end() || r[kW] <= 0) return {};
    const uint8_t* p = sheet->second.pixel(r[kX] + x % layer.tile, r[kY] + y % layer.tile);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

SrgbColour over(const Rgba8& top, const SrgbColour& below) {
    return {top.a * top.r + (1 - top.a) * below.r, top.a * top.g + (1 - top.a) * below.g,
            top.a * top.b + (1 - top.a) * below.b};
}

// Calls back with each sampled point's composed colour and the number of
// layers over the back one that cover it (cloud layers are 3 and up).
void eachComposed(const StageLayers& stage, const SpriteLayout& layout, const std::map<int32_t, Image>& sheets,
                  const std::function<void(const SrgbColour& ground, const SrgbColour& all)>& use) {
    int32_t width = 0, height = 0;
    for (const TileLayerSpec* l : stage.layers) {
        width = std::max(width, l->columns * l->tile);
        height = std::max(height, std::max(1, l->count / l->columns) * l->tile);
    }
    for (int32_t y = 0; y < height; y += kSampleStep) {
        for (int32_t x = 0; x < width; x += kSampleStep) {
            SrgbColour ground, all;
            for (size_t i = 0; i < stage.layers.size(); ++i) {
                const TileLayerSpec& l = *stage.layers[i];
                const int32_t shift = int32_t(i);
                all = over(layerPixel(l, layout, sheets, x + shift * kLayerShiftX, y + shift * kLayerShiftY), all);
                if (l.layer <= 2) ground = all;
            }
            use(ground, all);
        }
    }
}

std::map<int32_t, StageLayers> stagesOf(const SpriteContent& content) {
    std::map<int32_t, StageLayers> stages;
    for (const TileLayerSpec& t : content.tiles) stages[t.stage].layers.push_back(&t);
    for (auto& [stage, s] : stages) {
        std::sort(s.layers.begin(), s.layers.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
    }
    return stages;
}

int32_t bucketOf(double v) { return int32_t(std::lround(std::clamp(v, 0.0, 1.0) * 31)); }

// The stage's composed colours under each tint, counted by 5-bit colour:
// a tint covers the whole field while it lasts, so each is a ground of its own.
using TintedGrounds = std::array<std::vector<Weighted>, kTints>;
TintedGrounds stageBackgrounds(const StageLayers& stage, const SpriteLayout& layout,
                               const std::map<int32_t, Image>& sheets) {
    std::array<std::vector<double>, kTints> counts;
    for (std::vector<double>& c : counts) c.assign(size_t(1) << 15, 0.0);
    eachComposed(stage, layout, sheets, [&](const SrgbColour&, const SrgbColour& c) {
        for (size_t i = 0; i < kTints; ++i) {
            const SrgbColour& t = kFieldTints[i];
            counts[i][size_t((bucketOf(c.r * t.r) << 10) | (bucketOf(c.g * t.g) << 5) | bucketOf(c.b * t.b))] += 1;
        }
    });
    TintedGrounds out;
    for (size_t i = 0; i < kTints; ++i) {
        for (int32_t key = 0; key < int32_t(counts[i].size()); ++key) {
            if (counts[i][size_t(key)] == 0) continue;
            const SrgbColour c{(key >> 10) / 31.0, ((key >> 5) & 31) / 31.0, (key & 31) / 31.0};
            out[i].push_back({c, labOf(c), counts[i][size_t(key)]});
        }
    }
    return out;
}

// A zone of a cell: its premultiplied mean colour and mean coverage, so
// that laid over a colour it gives sum + (1 - alpha) x that colour.
struct Zone {
    SrgbColour sum;
    double alpha = 0;
    int32_t pixels = 0;
    SrgbColour over(const SrgbColour& b) const {
        return {sum.r + (1 - alpha) * b.r, sum.g + (1 - alpha) * b.g, sum.b + (1 - alpha) * b.b};
    }
};

struct CellZones {
    Zone outline, rim, body, core, whole;
};

constexpr uint8_t kCovered = 64;

// Rings from the outside in: depth 1 next to an uncovered pixel or the
// cell's edge, each next ring one step further in.
std::vector<int32_t> depths(const Image& sheet, const FrameRow& row) {
    const int32_t w = row[kW], h = row[kH];
    std::vector<int32_t> depth(size_t(w) * size_t(h), 0);
    auto covered = [&](int32_t x, int32_t y) { return sheet.pixel(row[kX] + x, row[kY] + y)[3] >= kCovered; };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) depth[size_t(y * w + x)] = covered(x, y) ? -1 : 0;
    for (int32_t ring = 1, left = 1; left > 0; ++ring) {
        left = 0;
        std::vector<size_t> now;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (depth[size_t(y * w + x)] != -1) continue;
                ++left;
                auto outer = [&](int32_t nx, int32_t ny) {
                    return nx < 0 || ny < 0 || nx >= w || ny >= h ||
                           (depth[size_t(ny * w + nx)] >= 0 && depth[size_t(ny * w + nx)] < ring);
                };
                if (outer(x - 1, y) || outer(x + 1, y) || outer(x, y - 1) || outer(x, y + 1)) now.push_back(size_t(y * w + x));
            }
        }
        for (size_t i : now) depth[i] = ring;
        if (now.empty()) break;
    }
    return depth;
}

void add(Zone& z, const uint8_t* p) {
    const double a = p[3] / 255.0;
    z.sum.r += a * p[0] / 255.0, z.sum.g += a * p[1] / 255.0, z.sum.b += a * p[2] / 255.0;
    z.alpha += a;
    ++z.pixels;
}

void finish(Zone& z) {
    if (z.pixels == 0) return;
    const double n = z.pixels;
    z.sum = {z.sum.r / n, z.sum.g / n, z.sum.b / n};
    z.alpha /= n;
}

CellZones zonesOf(const Image& sheet, const FrameRow& row) {
    const std::vector<int32_t> depth = depths(sheet, row);
    const int32_t deepest = depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end());
    const int32_t coreFrom = std::max(3, deepest - 1);
    CellZones z;
    for (int32_t y = 0; y < row[kH]; ++y) {
        for (int32_t x = 0; x < row[kW]; ++x) {
            const int32_t d = depth[size_t(y * row[kW] + x)];
            if (d <= 0) continue;
            const uint8_t* p = sheet.pixel(row[kX] + x, row[kY] + y);
            add(z.whole, p);
            if (d == 1) add(z.outline, p);
            if (d == 2) add(z.rim, p);
            if (d >= 3) add(z.body, p);
            if (d >= coreFrom) add(z.core, p);
        }
    }
    for (Zone* each : {&z.outline, &z.rim, &z.body, &z.core, &z.whole}) finish(*each);
    return z;
}

// The cell as the game draws it at `scale`: each drawn pixel the mean of
// the picture's pixels whose middles fall in it (colours weighted by their
// cover), so that a thin outline thins into the colours beside it.
Image scaledCell(const Image& sheet, const FrameRow& row, double scale) {
    const int32_t w = row[kW], h = row[kH];
    const int32_t sw = std::max(1, int32_t(std::lround(w * scale))), sh = std::max(1, int32_t(std::lround(h * scale)));
    std::vector<std::array<double, 5>> sums(size_t(sw) * size_t(sh), {0, 0, 0, 0, 0});
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t tx = std::min(sw - 1, int32_t((x + 0.5) * sw / w));
            const int32_t ty = std::min(sh - 1, int32_t((y + 0.5) * sh / h));
            const uint8_t* p = sheet.pixel(row[kX] + x, row[kY] + y);
            std::array<double, 5>& s = sums[size_t(ty * sw + tx)];
            const double a = p[3] / 255.0;
            s[0] += a * p[0], s[1] += a * p[1], s[2] += a * p[2], s[3] += a, s[4] += 1;
        }
    }
    Image out(sw, sh);
    for (size_t i = 0; i < sums.size(); ++i) {
        const std::array<double, 5>& s = sums[i];
        if (s[4] == 0 || s[3] == 0) continue;
        uint8_t* p = out.rgba.data() + i * 4;
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::lround(std::clamp(s[size_t(c)] / s[3], 0.0, 255.0)));
        p[3] = uint8_t(std::lround(std::clamp(255.0 * s[3] / s[4], 0.0, 255.0)));
    }
    return out;
}

CellZones zonesAtScale(const Image& sheet, const FrameRow& row, double scale) {
    if (scale >= 1.0) return zonesOf(sheet, row);
    const Image cell = scaledCell(sheet, row, scale);
    FrameRow at = row;
    at[kX] = 0, at[kY] = 0, at[kW] = cell.width, at[kH] = cell.height;
    return zonesOf(cell, at);
}

double distance(const SrgbColour& a, const Lab& b) { return deltaE2000(labOf(a), b); }

// The distance below which the cell's weakest 1 % of background pixels
// lie: the larger of its outline's and its body's.
double weakestPercent(const CellZones& z, const std::vector<Weighted>& back) {
    std::vector<std::pair<double, double>> seen;
    double total = 0;
    for (const Weighted& w : back) {
        double d = distance(z.outline.over(w.colour), w.lab);
        for (const Zone* inner : {&z.rim, &z.body}) {
            if (inner->pixels > 0) d = std::max(d, distance(inner->over(w.colour), w.lab));
        }
        seen.push_back({d, w.weight});
        total += w.weight;
    }
    std::sort(seen.begin(), seen.end());
    double below = 0;
    for (const auto& [d, weight] : seen) {
        below += weight;
        if (below >= total * 0.01) return d;
    }
    return seen.empty() ? 0 : seen.back().first;
}

// The core against the rim, laid over black, grey and white.
double coreFromRim(const CellZones& z) {
    double least = 1e9;
    for (double v : {0.0, 0.5, 1.0}) {
        const SrgbColour b{v, v, v};
        least = std::min(least, deltaE2000(labOf(z.core.over(b)), labOf(z.rim.over(b))));
    }
    return least;
}

int32_t keyPart(double v) { return int32_t(std::lround(v * 1000)); }

std::array<int32_t, 12> keyOf(const CellZones& z) {
    return {keyPart(z.outline.sum.r), keyPart(z.outline.sum.g), keyPart(z.outline.sum.b), keyPart(z.outline.alpha),
            keyPart(z.rim.sum.r),     keyPart(z.rim.sum.g),     keyPart(z.rim.sum.b),     keyPart(z.rim.alpha),
            keyPart(z.body.sum.r),    keyPart(z.body.sum.g),    keyPart(z.body.sum.b),    keyPart(z.body.alpha)};
}

bool inCheck(const LookCheckSpec& check, const PlacedSprite& s) {
    return s.group->name == check.group && (check.last < check.first || (s.id >= check.first && s.id <= check.last));
}

std::vector<int32_t> cellsOf(const LookCheckSpec& check, const SpriteLayout& layout) {
    std::vector<int32_t> ids;
    for (const PlacedSprite& s : layout.sprites) {
        if (inCheck(check, s)) ids.push_back(s.id);
    }
    return ids;
}

template <class Work>
void perStage(std::map<int32_t, StageLayers>& stages, Work work) {
    std::vector<std::thread> threads;
    for (auto& [stage, layers] : stages) threads.emplace_back([&, stage = stage] { work(stage, layers); });
    for (std::thread& t : threads) t.join();
}

std::string fault(std::string_view file, const LookCheckSpec& check, int32_t id, const std::string& what) {
    return std::string(file) + ": sprite " + std::to_string(id) + " of group " + check.group + " " + what;
}

}  // namespace

double deltaE2000(const SrgbColour& one, const SrgbColour& other) { return deltaE2000(labOf(one), labOf(other)); }

std::string checkReadable(const LookCheckSpec& check, const SpriteContent& content, const SpriteLayout& layout,
                          const std::map<int32_t, Image>& sheets, std::string_view file) {
    std::map<int32_t, CellZones> zones;
    for (int32_t id : cellsOf(check, layout)) {
        const FrameRow& row = layout.rows[size_t(id)];
        zones[id] = zonesAtScale(sheets.at(row[kSheet]), row, check.scale);
    }
    // Animation cells often repeat a zone's colours: each is measured once.
    std::map<std::array<int32_t, 12>, int32_t> distinct;
    for (const auto& [id, z] : zones) {
        if (z.whole.pixels > 0) distinct.emplace(keyOf(z), id);
    }
    std::map<int32_t, StageLayers> stages = stagesOf(content);
    // Per stage and tint: the weakest distance and its sprite.
    std::map<int32_t, std::array<std::pair<double, int32_t>, kTints>> weakest;
    for (const auto& [stage, layers] : stages) weakest[stage].fill({1e9, 0});
    perStage(stages, [&](int32_t stage, const StageLayers& layers) {
        const TintedGrounds backs = stageBackgrounds(layers, layout, sheets);
        for (size_t tint = 0; tint < kTints; ++tint) {
            auto& worst = weakest.at(stage)[tint];
            for (const auto& [key, id] : distinct) {
                const double d = weakestPercent(zones.at(id), backs[tint]);
                if (d < worst.first) worst = {d, id};
            }
        }
    });
    char scale[48] = "";
    if (check.scale < 1.0) std::snprintf(scale, sizeof scale, " drawn at scale %.2f", check.scale);
    std::string report = "readable " + check.group + scale +
                         ": outline or body apart from 99 % of each stage's ground under each tint (" +
                         std::to_string(distinct.size()) + " distinct of " + std::to_string(zones.size()) + " cells)\n";
    for (const auto& [stage, tints] : weakest) {
        for (size_t tint = 0; tint < kTints; ++tint) {
            const auto& worst = tints[tint];
            char line[160];
            std::snprintf(line, sizeof line, "  stage %d, %s: weakest sprite %d at %.1f (at least %.1f)\n", stage,
                          kTintNames[tint], worst.second, worst.first, check.minimum);
            report += line;
            if (worst.first < check.minimum) {
                throw ContentError(fault(file, check, worst.second, std::string("blends into stage ") +
                                                                        std::to_string(stage) + scale + ": " +
                                                                        std::string(line).substr(2)));
            }
        }
    }
    for (const auto& [id, z] : zones) {
        const double core = coreFromRim(z);
        if (z.whole.pixels == 0 || core >= check.minimum) continue;
        char line[120];
        std::snprintf(line, sizeof line, "has a core too like its rim (%.1f, at least %.1f)", core, check.minimum);
        throw ContentError(fault(file, check, id, line));
    }
    return report;
}

std::string checkApart(const LookCheckSpec& check, const SpriteContent& content, const SpriteLayout& layout,
                       const std::map<int32_t, Image>& sheets, std::string_view file) {
    std::map<int32_t, StageLayers> stages = stagesOf(content);
    // Each stage's cloud, as its mean colour and cover, and its ground.
    struct Sky {
        Zone cloud;
        SrgbColour ground;
        int32_t grounds = 0;
    };
    std::map<int32_t, Sky> skies;
    for (const auto& [stage, layers] : stages) skies[stage];
    perStage(stages, [&](int32_t stage, const StageLayers& layers) {
        Sky& sky = skies.at(stage);
        eachComposed(layers, layout, sheets, [&](const SrgbColour& ground, const SrgbColour& all) {
            sky.ground = {sky.ground.r + ground.r, sky.ground.g + ground.g, sky.ground.b + ground.b};
            ++sky.grounds;
            const double cover = std::max({std::abs(all.r - ground.r), std::abs(all.g - ground.g),
                                           std::abs(all.b - ground.b)});
            if (cover < 0.15) return;
            const uint8_t p[4] = {uint8_t(std::lround(all.r * 255)), uint8_t(std::lround(all.g * 255)),
                                  uint8_t(std::lround(all.b * 255)), 255};
            add(sky.cloud, p);
        });
        finish(sky.cloud);
        const double n = std::max(1, sky.grounds);
        sky.ground = {sky.ground.r / n, sky.ground.g / n, sky.ground.b / n};
    });
    double least = 1e9;
    int32_t leastId = 0, leastStage = 0;
    for (int32_t id : cellsOf(check, layout)) {
        const FrameRow& row = layout.rows[size_t(id)];
        const CellZones z = zonesOf(sheets.at(row[kSheet]), row);
        if (z.whole.alpha < 0.25) continue;  // a fading wisp reads by its motion
        for (const auto& [stage, sky] : skies) {
            if (sky.cloud.pixels == 0) continue;
            const double d = deltaE2000(z.whole.over(sky.ground), sky.cloud.over(sky.ground));
            if (d < least) least = d, leastId = id, leastStage = stage;
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "apart %s: nearest the clouds sprite %d on stage %d at %.1f (at least %.1f)\n",
                  check.group.c_str(), leastId, leastStage, least, check.minimum);
    if (least < check.minimum) throw ContentError(fault(file, check, leastId, "looks like the clouds: " + std::string(line)));
    return line;
}

}  // namespace content
