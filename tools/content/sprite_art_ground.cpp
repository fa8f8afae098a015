// The ground enemies' shapes: one a family, each kind of it a tone or a
// detail of its own.
#include "tools/content/sprite_art_ground.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

constexpr float kGroundPi = 3.14159265f;
constexpr Rgba kGroundInk{0.05f, 0.06f, 0.08f, 1};
constexpr Rgba kGroundRim{0.04f, 0.03f, 0.03f, 0.92f};
constexpr Rgba kGroundSteel{0.66f, 0.70f, 0.74f, 1};
constexpr Rgba kGroundSteelDark{0.28f, 0.31f, 0.36f, 1};
constexpr Rgba kGroundRed{1.0f, 0.22f, 0.14f, 1};
constexpr Rgba kGroundGold{1.0f, 0.78f, 0.22f, 1};
constexpr Rgba kGroundLens{0.45f, 0.85f, 1.0f, 1};
// The plate tones, one a kind of a family: olive, sand, slate, rust, moss.
constexpr std::array<Rgba, 5> kGroundPlates{{{0.44f, 0.48f, 0.32f, 1},
                                             {0.62f, 0.55f, 0.38f, 1},
                                             {0.40f, 0.46f, 0.52f, 1},
                                             {0.56f, 0.36f, 0.26f, 1},
                                             {0.34f, 0.44f, 0.36f, 1}}};

Rgba groundPlate(int32_t serial) { return kGroundPlates[size_t(serial) % kGroundPlates.size()]; }
Point groundCentre(const Cell& c) { return {c.width() * 0.5f, c.height() * 0.5f}; }
Rgba groundShade(Rgba tone, float t) { return mix(tone, {tone.r * 0.55f, tone.g * 0.55f, tone.b * 0.55f, 1}, t); }

// A shape with a dark rim round it and a plate lit from the top left.
template <class Distance>
void groundPlateShape(Cell& c, Distance&& distance, Rgba tone, float rim = 1.5f) {
    c.fill([&](Point p) { return distance(p) - rim; }, kGroundRim);
    const float h = float(c.height()), w = float(c.width());
    c.paint(distance, [&](Point p) { return groundShade(tone, std::clamp((p.x / w + p.y / h) * 0.5f, 0.f, 1.f)); });
}

// A point along a heading (0 up, clockwise, radians) from a centre.
Point groundAlong(Point m, float heading, float along, float across) {
    const float s = std::sin(heading), co = std::cos(heading);
    return {m.x + s * along + co * across, m.y - co * along + s * across};
}

void groundLight(Cell& c, Point at, float r) {
    c.fill([&](Point p) { return circleDistance(p, at, r + 0.8f); }, kGroundInk);
    c.fill([&](Point p) { return circleDistance(p, at, r); }, kGroundRed);
}

// A gun ring where a turret sits.
void groundRing(Cell& c, Point at, float r) {
    c.fill([&](Point p) { return circleDistance(p, at, r); }, kGroundSteelDark);
    c.fill([&](Point p) { return std::abs(circleDistance(p, at, r)) - 0.7f; }, kGroundInk);
}

}  // namespace

void drawTracked(Cell& c, const PlacedSprite& s) {
    // Rows by the heading they face moving forward (the game's rows of
    // eight tread cells), the treads' links a step further each cell.
    static constexpr std::array<float, 4> kRowHeadings{640, 512, 384, 768};
    const bool rows = s.count == 32;
    const float heading = rows ? kRowHeadings[size_t(s.index / 8)] * 2 * kGroundPi / 1024 : 0.0f;
    const float cell = rows ? float(s.index % 8) : 0.0f;
    const Point m = groundCentre(c);
    const float len = std::min(c.width(), c.height()) * 0.42f, half = len * 0.78f;
    auto local = [&](Point p, float* along, float* across) {
        const float dx = p.x - m.x, dy = p.y - m.y;
        *along = dx * std::sin(heading) - dy * std::cos(heading);
        *across = dx * std::cos(heading) + dy * std::sin(heading);
    };
    for (float side : {-1.0f, 1.0f}) {
        auto track = [&](Point p) {
            float a, b;
            local(p, &a, &b);
            return std::max(std::abs(a) - len, std::abs(b - side * half * 0.72f) - half * 0.28f);
        };
        c.fill([&](Point p) { return track(p) - 1.2f; }, kGroundRim);
        c.paint(track, [&](Point p) {
            float a, b;
            local(p, &a, &b);
            return std::fmod(a + len * 4 - cell * 0.5f, 4.0f) < 2.0f ? kGroundSteelDark : kGroundSteel;
        });
    }
    auto hull = [&](Point p) {
        float a, b;
        local(p, &a, &b);
        return std::max(std::abs(a) - len * 0.82f, std::abs(b) - half * 0.46f) - 1.0f;
    };
    groundPlateShape(c, hull, groundPlate(s.rangeSerial), 1.0f);
    groundLight(c, groundAlong(m, heading, len * 0.62f, 0), 1.3f);
}

void drawTurret(Cell& c, const PlacedSprite& s) {
    // Direction k of sixteen points k * 64 heading units from straight up.
    const Point m = groundCentre(c);
    const float heading = float(s.index % 16) * kGroundPi / 8;
    const float r = std::min(c.width(), c.height()) * 0.25f;
    const int32_t barrels = 1 + s.rangeSerial % 2;
    for (int32_t k = 0; k < barrels; ++k) {
        const float off = (float(k) - float(barrels - 1) * 0.5f) * r * 0.55f;
        const Point a = groundAlong(m, heading, 0, off), b = groundAlong(m, heading, r * 1.9f, off);
        c.fill([&](Point p) { return segmentDistance(p, a, b, std::max(1.0f, r * 0.2f)) - 0.9f; }, kGroundRim);
        c.fill([&](Point p) { return segmentDistance(p, a, b, std::max(1.0f, r * 0.2f)); }, kGroundSteelDark);
    }
    const Rgba tone = mix(groundPlate(s.rangeSerial + 2), kGroundSteel, 0.35f);
    if (s.rangeSerial % 3 == 1) {
        groundPlateShape(c, [&](Point p) {
            const Point q = turned(p, m, -heading);
            return boxDistance(q, m, r * 0.85f, r * 0.85f) - r * 0.15f;
        }, tone, 1.0f);
    } else {
        groundPlateShape(c, [&](Point p) { return circleDistance(p, m, r); }, tone, 1.0f);
    }
    groundLight(c, groundAlong(m, heading, r * 0.45f, 0), std::max(0.8f, r * 0.18f));
}

void drawPad(Cell& c, const PlacedSprite& s) {
    const Point m = groundCentre(c);
    const float hw = c.width() * 0.44f, hh = c.height() * 0.44f;
    const Rgba tone = groundPlate(s.rangeSerial);
    groundPlateShape(c, [&](Point p) { return boxDistance(p, m, hw - 3, hh - 3) - 3; }, tone);
    switch (s.rangeSerial % 4) {
    case 0:  // a raised inner deck
        c.fill([&](Point p) { return std::abs(boxDistance(p, m, hw * 0.62f, hh * 0.62f)) - 0.8f; }, kGroundInk);
        break;
    case 1:  // hazard stripes round the rim
        c.paint([&](Point p) { return std::max(boxDistance(p, m, hw - 2, hh - 2), -boxDistance(p, m, hw * 0.72f, hh * 0.72f)); },
                [&](Point p) { return std::fmod(p.x + p.y, 8.0f) < 4 ? kGroundGold : kGroundInk; });
        break;
    case 2:  // a ring of bolts
        for (int k = 0; k < 8; ++k) {
            const Point b = groundAlong(m, float(k) * kGroundPi / 4, std::min(hw, hh) * 0.7f, 0);
            c.fill([&](Point p) { return circleDistance(p, b, 1.4f); }, kGroundInk);
        }
        break;
    default:  // cross plates
        c.fill([&](Point p) { return std::min(boxDistance(p, m, hw * 0.9f, 1.0f), boxDistance(p, m, 1.0f, hh * 0.9f)); },
               kGroundInk);
        break;
    }
    groundRing(c, m, std::min(hw, hh) * 0.42f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) c.fill([&](Point p) { return circleDistance(p, {m.x + sx * (hw - 5), m.y + sy * (hh - 5)}, 1.3f); }, kGroundInk);
    groundLight(c, {m.x + hw - 6, m.y - hh + 6}, 1.5f);
}

void drawTwin(Cell& c, const PlacedSprite& s) {
    // Two blocks on the diagonal, joined by a bridge; a third gun between.
    const Point m = groundCentre(c);
    const float off = c.width() * 0.21f, half = c.width() * 0.24f;
    const Point a{m.x + off, m.y - off}, b{m.x - off, m.y + off};
    const Rgba tone = groundPlate(s.rangeSerial + 1);
    c.fill([&](Point p) { return segmentDistance(p, a, b, half * 0.55f) - 1.5f; }, kGroundRim);
    c.fill([&](Point p) { return segmentDistance(p, a, b, half * 0.55f); }, kGroundSteelDark);
    for (Point at : {a, b}) {
        groundPlateShape(c, [&](Point p) { return boxDistance(p, at, half - 3, half - 3) - 3; }, tone);
        c.fill([&](Point p) { return std::abs(boxDistance(p, at, half * 0.6f, half * 0.6f)) - 0.8f; }, kGroundInk);
        groundRing(c, at, half * 0.45f);
        groundLight(c, {at.x + half - 5, at.y - half + 5}, 1.4f);
    }
    groundRing(c, m, half * 0.4f);
}

void drawPit(Cell& c, const PlacedSprite& s) {
    // A round fortress: buttresses round a ring wall and a dark pit.
    const Point m = groundCentre(c);
    const float r = std::min(c.width(), c.height()) * 0.44f;
    const int32_t buttresses = 6 + 2 * (s.rangeSerial % 2);
    const Rgba tone = groundPlate(s.rangeSerial + 3);
    for (int32_t k = 0; k < buttresses; ++k) {
        const float a = float(k) * 2 * kGroundPi / float(buttresses) + kGroundPi / float(buttresses);
        const Point in = groundAlong(m, a, r * 0.6f, 0), out = groundAlong(m, a, r * 0.95f, 0);
        c.fill([&](Point p) { return segmentDistance(p, in, out, r * 0.12f) - 1.2f; }, kGroundRim);
        c.fill([&](Point p) { return segmentDistance(p, in, out, r * 0.12f); }, groundShade(tone, 0.4f));
    }
    groundPlateShape(c, [&](Point p) { return circleDistance(p, m, r * 0.78f); }, tone);
    c.fill([&](Point p) { return circleDistance(p, m, r * 0.5f); }, {0.10f, 0.09f, 0.08f, 1});
    c.fill([&](Point p) { return std::abs(circleDistance(p, m, r * 0.64f)) - 0.8f; }, kGroundInk);
    for (int32_t k = 0; k < 4; ++k) groundLight(c, groundAlong(m, float(k) * kGroundPi / 2 + kGroundPi / 4, r * 0.7f, 0), 1.3f);
}

void drawCrawler(Cell& c, const PlacedSprite& s) {
    // A gun carrier on two tracks; its gun rings where the kind's markers
    // put its guns (the first kind side by side, the second fore and aft).
    const Point m = groundCentre(c);
    const float u = c.width() / 64.0f;
    const float hw = c.width() * 0.40f, hh = c.height() * 0.44f;
    for (float side : {-1.0f, 1.0f}) {
        const Point t{m.x + side * hw * 0.8f, m.y};
        c.fill([&](Point p) { return boxDistance(p, t, hw * 0.22f, hh) - 1.2f; }, kGroundRim);
        c.paint([&](Point p) { return boxDistance(p, t, hw * 0.2f, hh - 0.5f); },
                [&](Point p) { return std::fmod(p.y, 5.0f) < 2.5f ? kGroundSteelDark : kGroundSteel; });
    }
    const Rgba tone = groundPlate(s.index == 0 ? 1 : 3);
    groundPlateShape(c, [&](Point p) { return boxDistance(p, m, hw * 0.62f - 2, hh * 0.9f - 2) - 2; }, tone);
    const std::array<Point, 2> guns = s.index == 0 ? std::array<Point, 2>{{{-14, -4}, {14, -4}}}
                                                   : std::array<Point, 2>{{{0, -14}, {0, 14}}};
    for (Point g : guns) groundRing(c, {m.x + g.x * u, m.y + g.y * u}, 7 * u);
    groundLight(c, {m.x, m.y + hh * 0.78f}, 1.4f);
}

void drawEmitter(Cell& c, const PlacedSprite& s) {
    // A laser block: two lenses where its muzzles are, a striped apron.
    const Point m = groundCentre(c);
    const float u = c.width() / 56.0f;
    const float half = c.width() * 0.44f;
    groundPlateShape(c, [&](Point p) { return boxDistance(p, m, half - 4, half - 4) - 4; }, groundPlate(2 + s.index));
    c.paint([&](Point p) { return boxDistance(p, {m.x, m.y + half * 0.62f}, half * 0.8f, half * 0.16f); },
            [&](Point p) { return std::fmod(p.x - p.y + 64.0f, 6.0f) < 3 ? kGroundGold : kGroundInk; });
    for (float side : {-1.0f, 1.0f}) {
        const Point lens{m.x + side * 14 * u, m.y - 8 * u};
        c.fill([&](Point p) { return circleDistance(p, lens, 7 * u) - 1; }, kGroundInk);
        c.paint([&](Point p) { return circleDistance(p, lens, 7 * u); },
                [&](Point p) { return mix({1, 1, 1, 1}, kGroundLens, std::clamp(std::hypot(p.x - lens.x + 2 * u, p.y - lens.y + 2 * u) / (7 * u), 0.f, 1.f)); });
    }
    groundLight(c, {m.x, m.y + 6 * u}, 1.6f);
}

void drawTrain(Cell& c, const PlacedSprite& s) {
    // Armoured cars seen from above; the head (the first of a range of
    // four, or the single head that leads the other way) has a cab nose.
    // Gun rings at the cars' marker places: (0, -24) and (0, 24), the head's
    // (0, -8) and (0, 26), turned over for the other head.
    const Point m = groundCentre(c);
    const float u = c.height() / 100.0f;
    const float hw = c.width() * 0.44f, hh = c.height() * 0.46f;
    const bool head = s.index == 0;
    const float flip = s.count == 1 ? -1.0f : 1.0f;
    const Rgba tone = groundPlate(s.count == 1 ? 3 : s.index);
    auto body = [&](Point p) {
        const float box = boxDistance(p, m, hw - 3, hh - 3) - 3;
        if (!head) return box;
        const float front = (m.y - p.y) * flip - (hh - 14 * u);
        return std::max(box, front + std::abs(p.x - m.x) * 0.9f - hw * 0.45f);
    };
    groundPlateShape(c, body, tone);
    for (int32_t k = -3; k <= 3; ++k) {
        const float y = m.y + float(k) * 12 * u;
        c.fill([&](Point p) { return std::max(boxDistance(p, {m.x, y}, hw - 2, 0.5f), body(p)); }, kGroundInk);
    }
    for (float side : {-1.0f, 1.0f})
        c.fill([&](Point p) { return std::max(boxDistance(p, {m.x + side * (hw - 4), m.y}, 1.2f, hh * 0.9f), body(p)); },
               kGroundSteelDark);
    const std::array<float, 2> guns = head ? std::array<float, 2>{-8, 26} : std::array<float, 2>{-24, 24};
    for (float g : guns) groundRing(c, {m.x, m.y + g * u * flip}, hw * 0.55f);
    if (head) {
        const Point cab{m.x, m.y - 27 * u * flip};
        c.fill([&](Point p) { return boxDistance(p, cab, hw * 0.5f, 4 * u); }, kGroundLens);
        groundLight(c, {m.x - hw * 0.3f, m.y - 35 * u * flip}, 1.4f);
        groundLight(c, {m.x + hw * 0.3f, m.y - 35 * u * flip}, 1.4f);
    } else {
        groundLight(c, {m.x + hw * 0.55f, m.y + float(s.index - 2) * 10 * u}, 1.3f);
    }
}

void drawBurning(Cell& c, const PlacedSprite& s) {
    // A burnt-out car, fires flickering along it cell by cell.
    const Point m = groundCentre(c);
    const float hw = c.width() * 0.44f, hh = c.height() * 0.46f;
    const float t = s.count > 1 ? float(s.index) / float(s.count) : 0.0f;
    groundPlateShape(c, [&](Point p) { return boxDistance(p, m, hw - 3, hh - 3) - 3; }, {0.20f, 0.17f, 0.15f, 1});
    for (int32_t k = 0; k < 5; ++k) {
        const float y = m.y + (float(k) - 2) * hh * 0.38f;
        c.fill([&](Point p) { return circleDistance(p, {m.x + (k % 2 ? 5.f : -5.f), y}, hw * 0.5f); }, {0.08f, 0.07f, 0.06f, 0.85f});
    }
    for (int32_t k = 0; k < 3; ++k) {
        const float lick = 0.6f + 0.4f * std::sin((t + float(k) * 0.37f) * 2 * kGroundPi);
        const Point base{m.x + (float(k) - 1) * hw * 0.4f, m.y + (float(k) - 1) * hh * 0.5f};
        const Point tip{base.x + 2 * std::sin(t * 2 * kGroundPi + float(k)), base.y - hh * 0.28f * lick};
        c.paint([&](Point p) { return segmentDistance(p, base, tip, hw * 0.3f * (0.6f + 0.4f * lick)); },
                [&](Point p) { return mix({1, 0.95f, 0.6f, 1}, {0.95f, 0.3f, 0.05f, 0.9f}, std::clamp((base.y - p.y) / (hh * 0.3f), 0.f, 1.f)); });
    }
}

void drawTankHull(Cell& c, const PlacedSprite& s) {
    // The heavy tank: wide tracks, a long armoured deck, four gun rings at
    // its aim points ((-40, 19), (39, 19), (-40, -52), (39, -52)) and a
    // gold command dome.
    const Point m = groundCentre(c);
    const float u = c.width() / 136.0f;
    const float hw = c.width() * 0.46f, hh = c.height() * 0.47f;
    for (float side : {-1.0f, 1.0f}) {
        const Point t{m.x + side * hw * 0.82f, m.y};
        c.fill([&](Point p) { return boxDistance(p, t, hw * 0.18f, hh) - 1.5f; }, kGroundRim);
        c.paint([&](Point p) { return boxDistance(p, t, hw * 0.17f, hh - 1); },
                [&](Point p) { return std::fmod(p.y, 7.0f) < 3.5f ? kGroundSteelDark : kGroundSteel; });
    }
    auto deck = [&](Point p) {
        const float box = boxDistance(p, m, hw * 0.64f - 4, hh * 0.96f - 4) - 4;
        return std::max(box, (m.y - p.y) - hh * 0.8f + std::abs(p.x - m.x) * 0.5f);
    };
    groundPlateShape(c, deck, groundPlate(s.rangeSerial + 4), 2.0f);
    c.fill([&](Point p) { return std::abs(boxDistance(p, {m.x, m.y - 16 * u}, hw * 0.3f, hh * 0.45f)) - 0.9f; }, kGroundInk);
    for (Point g : {Point{-40, 19}, Point{39, 19}, Point{-40, -52}, Point{39, -52}}) groundRing(c, {m.x + g.x * u, m.y + g.y * u}, 12 * u);
    c.fill([&](Point p) { return circleDistance(p, {m.x, m.y + 40 * u}, 14 * u) - 1.5f; }, kGroundInk);
    c.fill([&](Point p) { return circleDistance(p, {m.x, m.y + 40 * u}, 14 * u); }, kGroundGold);
    groundLight(c, {m.x, m.y + 40 * u}, 4 * u);
    for (float side : {-1.0f, 1.0f}) groundLight(c, {m.x + side * 18 * u, m.y - hh * 0.8f}, 2.0f);
}

}  // namespace content
