#pragma once
// One attract replay: a stage played by the pilot as a story play reaches it
// (the choices made, the play started, the stage loaded by the sequence with
// the recorder on), saved by the game's own replaySave once it has shown
// enough of the stage, with the state hash after every play frame.
//
// Threads: main thread, with a HeadlessGame up.

#include <cstdint>
#include <string>
#include <vector>

class HeadlessGame;

struct AttractStage {
    int32_t stage;       // 1 to 5
    int32_t gameMode;    // 0 NOVICE .. 3 EXPERT
    int32_t leaderType;  // the leader fighter, 0 to 3
    int32_t playFrames;  // play frames to record, unless the play ends before
    uint32_t seed;       // the still clock's reading at the stage load
};

struct AttractRecording {
    std::vector<uint64_t> hashes;  // gameStateHash after each play frame
    int32_t livesLost = 0;
    bool saved = false;
    std::string problem;  // why nothing was saved
};

// Plays the stage and saves it to path. A play the pilot would lose (a
// continue or a game over inside the span) or that clears the stage is
// played again from the start and saved two seconds before that end.
AttractRecording attractRecordStage(HeadlessGame& game, const AttractStage& stage, const std::string& path);

// The hashes, one 16-digit hex number a line; false when it can't be written.
bool attractWriteHashes(const std::string& path, const std::vector<uint64_t>& hashes);
