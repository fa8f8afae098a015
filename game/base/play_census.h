#pragma once
// The play census: how often the game reached each of its behaviours since
// the census was last cleared (attack patterns fired, enemy shots, effects,
// pick-ups, carriers, boss phases and steps, voice events, the sequence's
// states, the rank a story stage ended with, the effects that reached the
// head-up display), the draws that named a frame with no picture and where
// those effects ended. A plain record of counts the game keeps as it runs,
// in every build: nothing in play reads it, it is in no replay and no state
// hash. The play tests read it to see that a whole play reached what the
// game is meant to do.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

enum class CensusTopic : int32_t {
    pattern,   // an attack callback ran: object kind, attack pattern, rank level
    shot,      // an enemy shot made: shot type
    effect,    // an effect made: effect kind
    item,      // an item taken by the fighter: item kind
    carrier,   // an item carrier sent in: carrier kind
    bossStep,  // a frame of a mid-boss or boss in a phase and step: kind, phase, step
    voice,     // a voice message started: event, 0 a pilot's or 4 the fifth speaker's, the line asked for (-1 any)
    scene,     // the sequence entered a state: state
    rank,      // a story game's stage ended: game mode, stage, the rank it ended with
    arrival,   // an effect that flies to the head-up display reached its point: effect kind
};

struct CensusKey {
    CensusTopic topic;
    int32_t a, b, c;
    friend bool operator<(const CensusKey& l, const CensusKey& r) {
        return std::tie(l.topic, l.a, l.b, l.c) < std::tie(r.topic, r.a, r.b, r.c);
    }
};

// A draw that named a sprite frame whose row has no picture: what drew it and where.
struct CensusMissingPicture {
    int32_t frameId;
    int32_t kind;  // the owner's kind, -1 without an owner
    float x, y;
};

// An effect that flew to the head-up display reached its point: where it
// ended and the point it aimed at.
struct CensusArrival {
    int32_t kind;
    float x, y;
    float toX, toY;
};

struct PlayCensus {
    std::map<CensusKey, uint64_t> counts;
    int32_t lastScene = -1;
    std::vector<CensusMissingPicture> missingPictures;  // the first ones of the census, at most kMissingPictureKept
    uint64_t missingPictureCount = 0;
    std::vector<CensusArrival> arrivals;  // the first ones not yet taken out, at most kArrivalsKept
};

inline constexpr std::size_t kMissingPictureKept = 64;
inline constexpr std::size_t kArrivalsKept = 64;

PlayCensus& playCensus();
void censusClear();
void censusCount(CensusTopic topic, int32_t a, int32_t b = 0, int32_t c = 0);
// Counts the state when it differs from the one counted last.
void censusScene(int32_t state);
void censusMissingPicture(int32_t frameId, int32_t kind, float x, float y);
// Counts the arrival and keeps where it ended.
void censusArrival(int32_t kind, float x, float y, float toX, float toY);
// The count of one entry (0 when never counted).
uint64_t censusOf(CensusTopic topic, int32_t a, int32_t b = 0, int32_t c = 0);
