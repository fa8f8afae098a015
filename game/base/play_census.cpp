#include "game/base/play_census.h"

PlayCensus& playCensus() {
    static PlayCensus census;
    return census;
}

void censusClear() { playCensus() = PlayCensus{}; }

void censusCount(CensusTopic topic, int32_t a, int32_t b, int32_t c) { ++playCensus().counts[{topic, a, b, c}]; }

void censusScene(int32_t state) {
    PlayCensus& census = playCensus();
    if (state == census.lastScene) return;
    census.lastScene = state;
    censusCount(CensusTopic::scene, state);
}

void censusMissingPicture(int32_t frameId, int32_t kind, float x, float y) {
    PlayCensus& census = playCensus();
    ++census.missingPictureCount;
    if (census.missingPictures.size() < kMissingPictureKept) census.missingPictures.push_back({frameId, kind, x, y});
}

void censusArrival(int32_t kind, float x, float y, float toX, float toY) {
    censusCount(CensusTopic::arrival, kind);
    PlayCensus& census = playCensus();
    if (census.arrivals.size() < kArrivalsKept) census.arrivals.push_back({kind, x, y, toX, toY});
}

uint64_t censusOf(CensusTopic topic, int32_t a, int32_t b, int32_t c) {
    const PlayCensus& census = playCensus();
    const auto found = census.counts.find({topic, a, b, c});
    return found == census.counts.end() ? 0 : found->second;
}
