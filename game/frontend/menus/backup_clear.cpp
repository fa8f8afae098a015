#include "game/frontend/menus/backup_clear.h"

#include <memory>
#include <string>

#include "game/records/paths.h"
#include "game/records/player_files.h"
#include "game/records/ranking_file.h"
#include "platform/arcade/apm.h"

namespace {

// The table goes back to its defaults only when its file did: memory and
// disk say the same at the next start.
bool commitDefaults(std::unique_ptr<RankingTable>& table, const std::string& path) {
    if (!commitPlayerFile(path)) return false;
    if (!table) table = std::make_unique<RankingTable>();
    rankingInitDefaults(*table);
    return true;
}

}  // namespace

BackupClearParts backupClearEverything() {
    auto defaults = std::make_unique<RankingTable>();
    rankingInitDefaults(*defaults);
    const std::string bytes = rankingEncode(*defaults);
    const std::string allPath = makeAppRootPath(kRankingAllFile);
    const std::string todayPath = makeAppRootPath(kRankingTodayFile);
    BackupClearParts parts;
    if (!stagePlayerFile(allPath, bytes.data(), bytes.size())) return parts;
    if (!stagePlayerFile(todayPath, bytes.data(), bytes.size())) {
        dropStagedPlayerFile(allPath);
        return parts;
    }
    parts.bookkeeping = _Sequence_clearBackup();
    parts.ranking = commitDefaults(rankingTables().all, allPath);
    parts.dailyRanking = commitDefaults(rankingTables().today, todayPath);
    return parts;
}
