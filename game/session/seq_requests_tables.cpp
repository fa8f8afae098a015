#include "game/session/seq_requests.h"

const std::array<int32_t, kSeqResultCodes> kSeqResultStates = {
    250, 2110, 2120, 2100, 2130, 2140, 600, 2150, 2160, 2170, 2180, 2190, 200, 2200, 2100, 2100, 3170, 3160, 3180};
