// Stage replay files: the save at a stage's end and the load before playback.
#include "game/session/replay_files.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "game/base/app_switches.h"
#include "game/base/play_state.h"
#include "game/base/wheel_file.h"
#include "game/base/wheel_log.h"
#include "platform/disk/whole_file.h"

uint8_t replayPlaybackFlag = 0;
ReplayWrites replayWrites;

namespace {

void putWord(uint32_t value, uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(value >> (8 * i));
}

uint32_t getWord(const uint8_t* in) {
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

// The input array behind the header, as the file holds it.
std::vector<uint8_t> encodeStageFile() {
    const std::vector<uint32_t>& words = replayInputWords();
    std::vector<uint8_t> bytes(kReplayHeaderBytes + 4 * words.size());
    replayHeaderEncode(replayHeader, bytes.data());
    uint8_t* out = bytes.data() + kReplayHeaderBytes;
    for (uint32_t word : words) {
        putWord(word, out);
        out += 4;
    }
    return bytes;
}

// Null when the stage file is written; else why not ("" when the write
// itself logged it). A header the loader would refuse is never written: a
// kept replay must play.
const char* saveStageFile(const std::string& path) {
    if (!replayInputEndMarker()) return "no room for the end marker";
    std::vector<uint8_t> bytes;
    try {
        bytes = encodeStageFile();
    } catch (const std::bad_alloc&) {
        return "memory not enough";
    }
    ReplayHeader check;
    if (!replayHeaderDecode(bytes.data(), check)) return "a header value is out of range";
    return SDL2_wheel_FileWrite(path.c_str(), bytes.data(), 1, bytes.size()) >= 0 ? nullptr : "";
}

void loadFail(const std::string& path, const char* why) {
    std::printf("replay load fail : %s (%s).\n", why, path.c_str());
    SDL2_wheel_Log("replay load fail : %s (%s).", why, path.c_str());
}

}  // namespace

void replaySave(const std::string& path) {
    if (arcadeMode || gamePhase != 3 || !playIsRecorded || path.empty() || replayInputWords().empty()) return;
    const char* why = saveStageFile(path);
    if (why == nullptr) {
        ++replayWrites.stages;
        return;
    }
    replayWrites.failed = true;
    if (*why == '\0') return;  // the write said why already
    SDL2_wheel_Log("replay save fail : %s (%s).", why, path.c_str());
    std::printf("replay save fail : %s (%s).\n", why, path.c_str());
}

bool replayDecodeFile(const uint8_t* bytes, size_t size, ReplayHeader& header, std::vector<uint32_t>& words,
                      const char** why) {
    ReplayHeader read;
    if (size < kReplayHeaderBytes) {
        *why = "shorter than its header";
        return false;
    }
    if (!replayHeaderDecode(bytes, read)) {
        *why = "a header value is out of range";
        return false;
    }
    if (read.capacity > kReplayMaxCapacity) {
        *why = "more input than a recording holds";
        return false;
    }
    if (size != kReplayHeaderBytes + 4 * uint64_t(read.capacity)) {
        *why = size < kReplayHeaderBytes + 4 * uint64_t(read.capacity) ? "shorter than its header says"
                                                                       : "longer than its header says";
        return false;
    }
    words.resize(read.capacity);
    for (uint32_t i = 0; i < read.capacity; ++i) words[i] = getWord(bytes + kReplayHeaderBytes + 4 * size_t(i));
    header = read;
    return true;
}

bool replayLoad(const std::string& path) {
    // One there that can't be read is the reader's to say, with why.
    if (platform::openableFile(path).status == platform::WholeReadStatus::Missing) {
        std::printf("replay load fail : file not found (%s).\n", path.c_str());
        SDL2_wheel_Log("replay load fail : file not found (%s).", path.c_str());
        replayInputFree();
        return false;
    }
    replayInputFree();
    long size = 0;
    uint8_t* bytes = SDL2_wheel_FileReadAlloc(path.c_str(), &size);
    if (!bytes) {
        loadFail(path, "can't be read");
        return false;
    }
    std::vector<uint32_t> words;
    const char* why = "";
    bool loaded = false;
    try {
        loaded = replayDecodeFile(bytes, size_t(size), replayHeader, words, &why);
    } catch (const std::bad_alloc&) {
        why = "memory not enough";
    }
    std::free(bytes);
    if (!loaded) {
        loadFail(path, why);
        return false;
    }
    replayInputAdopt(std::move(words));
    return true;
}
