// The PSB cache.
#include "game/pool/psb_cache.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/data/psb_fatal.h"
#include "engine/data/psb_object.h"
#include "game/base/resource_fault.h"
#include "game/base/wheel_log.h"
#include "game/records/paths.h"

bool (*psbDocumentKept)(PSBObject* document) = nullptr;

PsbCache& psbCache() {
    static PsbCache cache;
    return cache;
}

std::string psbCacheKey(const std::string& path) {
    std::string key = path.substr(0, path.rfind('.'));
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

namespace {

// A file there but not whole (cut short) stops the game rather than fail
// later, at the first read of what it lacks.
PSBObject* wholeDocument(const std::string& path, uint8_t* bytes, size_t size) {
    PSBThrowScope scope;
    try {
        auto document = std::make_unique<PSBObject>(bytes, size);
        document->checkWhole();
        return document.release();
    } catch (const PSBBrokenDocument&) {
        resourceFileUnreadable(path);
    }
}

}  // namespace

void loadPSBObject(const std::string& path) {
    std::string key = psbCacheKey(path);
    if (psbCache().count(key)) return;
    std::string read;
    if (!readResourceFile(path, read)) {
        SDL2_wheel_Log("SDL2_wheel_FileGetSize Not Find File = %s", path.c_str());
        return;
    }
    // The document takes a buffer from malloc.
    auto* bytes = static_cast<uint8_t*>(std::malloc(read.size() + 1));
    if (!bytes) {
        SDL2_wheel_Log("%s : no memory for the document", path.c_str());
        return;
    }
    std::memcpy(bytes, read.data(), read.size());
    const size_t size = read.size();
    std::string().swap(read);
    psbCache().emplace(std::move(key), wholeDocument(path, bytes, size));
}

PSBObject* getPSBObject(const std::string& key) {
    const auto found = psbCache().find(key);
    if (found != psbCache().end()) return found->second;
    SDL2_wheel_Log("getPSBObject 指定されたファイルが無い %s", key.c_str());
    return nullptr;
}

void releasePSBObject(const std::string& key) {
    const auto found = psbCache().find(key);
    if (found == psbCache().end()) return;
    PSBObject* document = found->second;
    psbCache().erase(found);
    // A motion slot still playing the document reads it until the slot goes.
    if (!psbDocumentKept || !psbDocumentKept(document)) delete document;
}

void SDL2_wheel_PsbLoad(const char* name) { loadPSBObject(makeResourcePath(name)); }
