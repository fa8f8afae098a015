#pragma once
// The game-wide words a play reads, listed once: the state hash reads them
// through this list, and the stage-load test sets every one to rubbish
// before a stage load and checks that the load gives each its start value
// (from the replay's stage-start record or its default). A word that
// survived from an earlier play would make a replay watched after it play
// otherwise than the same replay watched first.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class GameWideHashing : uint8_t {
    bytes,   // the bytes as they lie
    serial,  // a 32-bit object serial: only none (0), someone, or a free slot (0xFFFFFFFF) counts
};

struct GameWideWord {
    std::string name;
    void* at = nullptr;  // null for a word behind its accessors
    size_t size = 0;
    GameWideHashing hashing = GameWideHashing::bytes;
    uint32_t (*read)() = nullptr;        // a 32-bit word behind accessors: its value
    void (*write)(uint32_t) = nullptr;  // and how it is set
};

const std::vector<GameWideWord>& gameWideWords();
// The word's bytes as they are now, little-endian for a word behind accessors.
std::vector<uint8_t> gameWideWordBytes(const GameWideWord& word);
// Every byte of the word set to the value.
void gameWideWordFill(const GameWideWord& word, uint8_t value);
