#include "game/flow/game_state_hash.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "game/flow/game_wide_words.h"
#include "game/objects/fshot.h"
#include "game/pool/obj_ref.h"
#include "game/pool/obj_task.h"
#include "game/pool/obj_work.h"
#include "game/pool/obj_work_views.h"
#include "game/session/replay_layout.h"
#include "game/stages/enemies/shots/eshot.h"

namespace {

constexpr uint32_t kFreeCancelSlot = 0xFFFFFFFFu;

// FNV-1a over 64 bits, and over whole 64-bit words for the work records:
// the plays hash every frame, and byte steps over every record were most of
// a sanitized play's time.
class StateHasher {
public:
    void bytes(const uint8_t* data, size_t size) {
        for (size_t i = 0; i < size; ++i) value = (value ^ data[i]) * 0x100000001B3ull;
    }
    // Four words a step in four independent chains, so the multiplies
    // overlap. Only ever over a record the hash holds whole, so the
    // sanitizers' checks of every word would find nothing and cost a
    // sanitized play a fifth of its time.
    __attribute__((no_sanitize("address", "undefined"))) void block(const uint8_t* data, size_t size) {
        uint64_t a = value, b = value ^ 1, c = value ^ 2, d = value ^ 3;
        size_t i = 0;
        for (; i + 32 <= size; i += 32) {
            a = mix(a, load(data + i));
            b = mix(b, load(data + i + 8));
            c = mix(c, load(data + i + 16));
            d = mix(d, load(data + i + 24));
        }
        value = mix(mix(mix(a, b), c), d);
        bytes(data + i, size - i);
    }
    void word(uint32_t w) {
        const uint8_t le[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
        bytes(le, sizeof le);
    }
    void words(std::initializer_list<int32_t> list) {
        for (int32_t w : list) word(uint32_t(w));
    }
    uint64_t value = 0xCBF29CE484222325ull;

private:
    __attribute__((no_sanitize("address", "undefined"), always_inline)) static uint64_t load(const uint8_t* at) {
        uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    }
    __attribute__((no_sanitize("address", "undefined"), always_inline)) static uint64_t mix(uint64_t h, uint64_t w) {
        h ^= w;
        return (h << 29 | h >> 35) * 0x9E3779B97F4A7C15ull;
    }
};

constexpr int kControlGroup = 0;
constexpr int kSceneGroup = 13;

// A reference counts as what it resolves to, its task's group and place in
// that group's list (-1 when gone): its serial depends on how many records
// the run made before, which a playback doesn't repeat. The places are
// gathered once a hash, stamped with the hash's generation, so a lookup
// costs no walk of the lists.
struct RefPlace {
    uint32_t serial = 0;
    int32_t identity = -1;
    uint32_t generation = 0;
};
std::array<RefPlace, kObjTaskPoolSize> refPlaces;
uint32_t refGeneration = 0;

class RefIdentities {
public:
    RefIdentities() {
        ++refGeneration;
        for (int group = 0; group < kObjTaskGroups; ++group) {
            int32_t place = 0;
            const ObjTaskGroup& list = OBJtaskGroup(group);
            for (const ObjTask* task = list.head.next; task != &list.tail; task = task->next, ++place) {
                const ObjRef live = objRef(task);
                if (live.index < 0 || live.index >= kObjTaskPoolSize || live.serial == 0) continue;
                refPlaces[size_t(live.index)] = {live.serial, group * 65536 + place, refGeneration};
            }
        }
    }
    int32_t of(ObjRef ref) const {
        if (ref.index < 0 || ref.index >= kObjTaskPoolSize || ref.serial == 0) return -1;
        const RefPlace& place = refPlaces[size_t(ref.index)];
        return place.generation == refGeneration && place.serial == ref.serial ? place.identity : -1;
    }
};

// Every reference a work holds is hashed as its identity and zeroed in the
// image.
void hashRefs(StateHasher& hasher, const RefIdentities& refs, std::span<ObjRef> list) {
    for (ObjRef& ref : list) {
        hasher.word(uint32_t(refs.of(ref)));
        ref = ObjRef{};
    }
}

// A shot's parent counts through its reference; the serial it kept from
// creation counts only as none or someone, as the serials run on.
void hashShotParentSerial(StateHasher& hasher, ObjWork& copy) {
    hasher.word(shot(&copy).parentSerial == -1 ? 0xFFFFFFFFu : 1u);
    shot(&copy).parentSerial = 0;
}

// The joining pair's links are references too; the serials the body keeps
// of its pieces count only as none or someone.
void hashEnemyRefs(StateHasher& hasher, const RefIdentities& refs, ObjWork& copy) {
    EnemyFields& e = enemy(&copy);
    hashRefs(hasher, refs, e.partLink);
    hashRefs(hasher, refs, e.joinPieces);
    hashRefs(hasher, refs, std::span(&e.joinBody, 1));
    for (uint32_t& serial : e.joinPieceSerials) {
        hasher.word(serial == 0 ? 0u : 1u);
        serial = 0;
    }
}

// The value fields a replay's work image stores, as byte ranges of the
// record with the adjacent ones joined, hashed in place: the image itself
// would cost a copy a byte at a time.
struct WorkRange {
    size_t offset;
    size_t size;
};

std::vector<WorkRange> joinWorkRanges() {
    std::vector<WorkRange> ranges;
    for (const ReplayWorkField& field : kReplayWorkFieldTable) {
        const size_t element = field.kind == ReplayWorkKind::Byte ? 1 : 4;
        ranges.push_back({field.memberOffset, field.count * element});
    }
    std::sort(ranges.begin(), ranges.end(), [](WorkRange a, WorkRange b) { return a.offset < b.offset; });
    std::vector<WorkRange> joined;
    for (const WorkRange& range : ranges) {
        if (!joined.empty() && joined.back().offset + joined.back().size == range.offset) {
            joined.back().size += range.size;
        } else {
            joined.push_back(range);
        }
    }
    return joined;
}

void hashWorkValues(StateHasher& hasher, const ObjWork& work) {
    static const std::vector<WorkRange> ranges = joinWorkRanges();
    const auto* base = reinterpret_cast<const uint8_t*>(&work);
    for (const WorkRange& range : ranges) hasher.block(base + range.offset, range.size);
}

void hashTask(StateHasher& hasher, const RefIdentities& refs, const ObjTask* task) {
    hasher.word(task->tag);
    hasher.word(uint32_t(task->state));
    hasher.word(uint32_t(task->aux));
    for (int32_t word : task->actWords) hasher.word(uint32_t(word));
    if (task->work == nullptr) return;
    ObjWork copy = *task->work;
    hashRefs(hasher, refs, std::span(&copy.lastCollider, 1));
    hashRefs(hasher, refs, std::span(&copy.parentWork, 1));
    if (task->tag == objTag("FIGH")) hashRefs(hasher, refs, fighter(&copy).gunUnits);
    if (task->tag == objTag("ZAKO")) hashEnemyRefs(hasher, refs, copy);
    if (task->tag == kEshotTag) hashShotParentSerial(hasher, copy);
    hashWorkValues(hasher, copy);
    hasher.word(uint32_t(task->work->lifeState));
}

// The game-wide words, as their list has them. A serial counts on through
// the run, so it counts only as none, someone or a free slot.
void hashGameWideWords(StateHasher& hasher) {
    for (const GameWideWord& word : gameWideWords()) {
        if (word.read != nullptr) {
            hasher.word(word.read());
        } else if (word.hashing == GameWideHashing::serial) {
            uint32_t serial;
            std::memcpy(&serial, word.at, sizeof serial);
            hasher.word(serial == kFreeCancelSlot ? kFreeCancelSlot : serial == 0 ? 0u : 1u);
        } else {
            hasher.bytes(static_cast<const uint8_t*>(word.at), word.size);
        }
    }
}

}  // namespace

uint64_t gameStateHash() {
    StateHasher hasher;
    hashGameWideWords(hasher);
    const RefIdentities refs;
    for (int group = 0; group < kObjTaskGroups; ++group) {
        // The sequence makes the scenes and effects of groups 0 and 13 in its
        // own order, which a watched replay's differs from: their tasks count
        // in any order.
        const bool anyOrder = group == kControlGroup || group == kSceneGroup;
        uint64_t unordered = 0;
        const ObjTaskGroup& list = OBJtaskGroup(group);
        for (const ObjTask* task = list.head.next; task != &list.tail; task = task->next) {
            if (task->tag == objTag("GCTR")) continue;
            if (!anyOrder) {
                hashTask(hasher, refs, task);
                continue;
            }
            StateHasher one;
            hashTask(one, refs, task);
            unordered += one.value;
        }
        hasher.words({int32_t(unordered), int32_t(unordered >> 32)});
    }
    return hasher.value;
}
