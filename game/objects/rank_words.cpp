#include "game/objects/rank_words.h"

#include <algorithm>

#include "game/objects/item.h"
#include "game/session/play_selection.h"
#include "game/session/seq_requests.h"

int32_t rankCounter = 0;
int32_t enemyAttackRank = 0;
int32_t itemCarrierChangeTimer = 0;
int32_t itemCarrierBombTimer = 0;
int32_t itemCarrierCount = 0;
int32_t itemCarrierPlayActive = 1;
int32_t itemCarrierLive[3];
int32_t itemCarrierChain = 0;
int32_t itemCarrierChainOwed = 0;

namespace {

void rankCarrierArm(int32_t& counter, int32_t kind, int32_t itemsLive) {
    const bool wait = itemCarrierPlayActive == 0 || itemCarrierLiveOf(kind) > 0 || itemsLive > 0;
    counter = wait ? kItemCarrierFull - 1 : kItemCarrierFull;
}

// The chain's length before a score carrier comes, by rank level.
constexpr int32_t kItemCarrierChainLimit[4] = {5, 10, 20, 30};

}  // namespace

void itemCarrierChainStep(int32_t amount) {
    if (amount == 0) return;
    itemCarrierChain += amount;
    if (itemCarrierChain <= kItemCarrierChainLimit[std::clamp(enemyRankLevel(), 0, 3)]) return;
    itemCarrierChain = 0;
    itemCarrierChainOwed = 1;
}

void itemCarrierChainBreak() { itemCarrierChain = 0; }

int32_t itemCarrierLiveOf(int32_t kind) { return kind >= 57 && kind <= 59 ? itemCarrierLive[kind - 57] : 0; }

bool enemyIsSpecialMode() { return seqIsScoreAttack(); }

int32_t enemyRankLevel() {
    if (!enemyIsSpecialMode()) return std::clamp(gameMode, 0, 3);
    if (rankCounter <= 0) return 0;
    if (rankCounter <= 10) return 1;
    if (rankCounter <= 30) return 2;
    return 3;
}

void itemCarrierArmA() { rankCarrierArm(itemCarrierChangeTimer, kItemCarrierChangeKind, itemLiveChanges); }
void itemCarrierArmB() { rankCarrierArm(itemCarrierBombTimer, kItemCarrierBombKind, itemLiveBombs); }
