#pragma once
// BACKUP DATA CLEAR's clear: the platform's backup and both rankings, begun
// only when both ranking files can be replaced, and what of it was done.
//
// Threads: main thread only.

struct BackupClearParts {
    bool bookkeeping = false;  // the platform's backup
    bool ranking = false;      // the all-time ranking, in memory and on disk
    bool dailyRanking = false;
    bool whole() const { return bookkeeping && ranking && dailyRanking; }
};

// The defaults are written beside both ranking files first: when either
// can't be, nothing is cleared. Then the platform clears its backup and the
// rankings take their files' names, whatever the platform answered.
BackupClearParts backupClearEverything();
