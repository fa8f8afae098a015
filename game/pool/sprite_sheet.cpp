// The sprite-sheet slots, PNG sheets and the sprite quad.
#include "game/pool/sprite_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/camera_2d.h"
#include "engine/render/raw_tex.h"
#include "engine/render/win_d3d_win.h"
#include "game/base/png_decode.h"
#include "game/base/resource_fault.h"
#include "game/base/wheel_log.h"
#include "game/pool/sheet_loader.h"
#include "game/records/paths.h"
#include "platform/memory/own_memory.h"

namespace {

MRawTex* sheets[kSpriteSheetSlots] = {};
// The loader's requests by slot, kept here too so that a look-up needn't ask
// the loader.
bool loadingAhead[kSpriteSheetSlots] = {};
SheetLoader& sheetLoader() {
    static SheetLoader loader;
    return loader;
}
const SpriteTarget* spriteTarget = nullptr;
bool screenBuilt = false;

constexpr float kTurnRadians = 6.2831855f;

bool validSlot(int slot) { return slot >= 0 && slot < kSpriteSheetSlots; }

// The camera puts (0, 0) at the middle of its screen, while the game draws
// from the top-left corner: a layer placed at its own centre and turned or
// scaled about it moves the game's (0, 0) to the screen's corner.
void placeLayer(int layer, float width, float height) {
    M2DCameraLocator* locator = spriteTarget->drawLayer(layer);
    if (!locator) return;
    locator->positionX = locator->pivotX = width * 0.5f;
    locator->positionY = locator->pivotY = height * 0.5f;
}

// The sheet's buffer holds the decoded B, G, R, A rows already, made by the
// loader thread. Its rows go into the texture's lock a band at a time, each
// band's pages given back to the system once copied: the sheet is then never
// held three times over (the buffer, the lock, the driver's copy) at the top
// of a load, and that thread's heap arena keeps none of it resident.
bool uploadSheet(MRawTex& sheet) {
    uint8_t* rows = nullptr;
    int32_t pitch = 0;
    if (!sheet.lockImageRows(rows, pitch)) return false;
    constexpr int32_t kBandRows = 64;
    uint8_t* source = sheet.getPixels();
    const size_t sourcePitch = size_t(sheet.getPitch()), rowBytes = size_t(sheet.getSize().width) * 4;
    const int32_t height = int32_t(sheet.getSize().height);
    for (int32_t top = 0; top < height; top += kBandRows) {
        const int32_t bandRows = std::min(kBandRows, height - top);
        for (int32_t y = top; y < top + bandRows; ++y)
            std::memcpy(rows + size_t(y) * size_t(pitch), source + size_t(y) * sourcePitch, rowBytes);
        platform::returnPages(source + size_t(top) * sourcePitch, size_t(bandRows) * sourcePitch);
    }
    sheet.unlockImageRows();
    // Nothing reads a sheet's pixels back: the texture is their only copy.
    platform::returnPages(source, sheet.getBufferSize());
    sheet.releasePixels();
    return true;
}

// A file that isn't there is said at once, by the thread that asks; one
// there that can't be opened stops the game then.
bool sheetFileThere(const char* path) {
    if (resourceFileThere(path)) return true;
    SDL2_wheel_Log("SDL2_wheel_FileGetSize Not Find File = %s", path);
    return false;
}

// A sheet file there but unreadable, cut short or damaged stops the game,
// as any resource file does: played on, the sprites it holds would be
// invisible while the shots and explosions of theirs are drawn. A file gone
// since it was asked for, or no memory for it, leaves the slot empty.
MRawTex* noSheet(const char* path, SheetFault fault, int error) {
    switch (fault) {
        case SheetFault::Unreadable:
            resourceFileUnreadable(path, error);
        case SheetFault::Missing:
            SDL2_wheel_Log("SDL2_wheel_FileGetSize Not Find File = %s", path);
            break;
        case SheetFault::NoMemory:
            SDL2_wheel_Log("%s : no memory for the image", path);
            break;
        case SheetFault::None:
            break;
    }
    return nullptr;
}

MRawTex* sheetFromPixels(const char* path, MRawTexBuffer pixels, SheetFault fault, int error) {
    if (!pixels.pixels) return noSheet(path, fault, error);
    auto* sheet = new MRawTex(std::move(pixels));
    if (!uploadSheet(*sheet)) {
        SDL2_wheel_Log("%s : no texture for the image", path);
        delete sheet;
        return nullptr;
    }
    return sheet;
}

void placeLoaded(SheetLoader::Decoded decoded) {
    loadingAhead[decoded.slot] = false;
    MRawTex* sheet = sheetFromPixels(decoded.path.c_str(), std::move(decoded.buffer), decoded.fault, decoded.error);
    SDL2_wheel_TextureSet(decoded.slot, sheet);
}

// The loader decodes in request order: the sheets asked for before this
// one are made on the way.
void finishLoadingAhead(int slot) {
    while (loadingAhead[slot]) {
        std::optional<SheetLoader::Decoded> decoded = sheetLoader().take(true);
        if (!decoded) {
            loadingAhead[slot] = false;
            return;
        }
        placeLoaded(std::move(*decoded));
    }
}

}  // namespace

void setSpriteTarget(const SpriteTarget* target) { spriteTarget = target; }

void selectSpriteLayer(int layer) {
    if (spriteTarget) spriteTarget->selectLayer(layer);
}

void SDL2_wheel_ScreenInit(int outputWidth, int outputHeight, int virtualWidth, int virtualHeight) {
    if (spriteTarget) {
        placeLayer(0, float(outputWidth), float(outputHeight));
        for (int layer = 999; layer <= 1098; ++layer) placeLayer(layer, float(outputWidth), float(outputHeight));
        for (int layer = 1; layer <= 998; ++layer) placeLayer(layer, float(virtualWidth), float(virtualHeight));
        if (MView* view = spriteTarget->virtualScreenView()) {
            view->setPosition(-float(virtualWidth) * 0.5f, -float(virtualHeight) * 0.5f);
        }
    }
    for (MRawTex*& sheet : sheets) sheet = nullptr;
    screenBuilt = true;
}

bool SDL2_wheel_ScreenIsBuilt() { return screenBuilt; }

MRawTex* SDL2_wheel_TextureLoadPNG(const char* path) {
    std::string bytes;
    int error = 0;
    if (const SheetFault fault = readSheetFile(path, bytes, error); fault != SheetFault::None) {
        return noSheet(path, fault, error);
    }
    // Decoded straight into the sheet's texture, made once the size is known:
    // no buffer of the image is held besides the driver's own copy.
    std::unique_ptr<MRawTex> sheet;
    bool noTexture = false, noMemory = false;
    const PngRowsFor intoSheet = [&sheet, &noTexture, &noMemory](uint32_t width, uint32_t height) {
        try {
            sheet = std::make_unique<MRawTex>(int32_t(width), int32_t(height), MRawTex::kNoBuffer);
        } catch (const std::bad_alloc&) {
            noMemory = true;
            return PngRows{};
        }
        uint8_t* first = nullptr;
        int32_t pitch = 0;
        noTexture = !sheet->lockImageRows(first, pitch);
        return PngRows{first, size_t(pitch)};
    };
    uint32_t width = 0, height = 0;
    const bool decoded =
        pngDecodeBgraInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), intoSheet, width, height);
    std::string().swap(bytes);  // the file's bytes go before the upload
    if (sheet) sheet->unlockImageRows();
    if (noTexture) {
        SDL2_wheel_Log("%s : no texture for the image", path);
        return nullptr;
    }
    if (!decoded) return noSheet(path, noMemory ? SheetFault::NoMemory : SheetFault::Unreadable, 0);
    return sheet.release();
}

void SDL2_wheel_TextureRelease(int slot) {
    if (!validSlot(slot)) return;
    if (loadingAhead[slot]) {
        sheetLoader().cancel(slot);
        loadingAhead[slot] = false;
    }
    if (!sheets[slot]) return;
    if (spriteTarget) spriteTarget->detachSheet(sheets[slot]);
    delete sheets[slot];
    sheets[slot] = nullptr;
}

void SDL2_wheel_TextureSet(int slot, MRawTex* sheet) {
    if (!validSlot(slot)) {
        delete sheet;
        return;
    }
    SDL2_wheel_TextureRelease(slot);
    sheets[slot] = sheet;
}

void SDL2_wheel_TextureLoad(int slot, const char* name) {
    if (!validSlot(slot)) return;
    SDL2_wheel_TextureRelease(slot);
    sheets[slot] = SDL2_wheel_TextureLoadPNG(makeResourcePath(name).c_str());
}

void SDL2_wheel_TextureLoadAhead(int slot, const char* name) {
    if (!validSlot(slot)) return;
    SDL2_wheel_TextureRelease(slot);
    const std::string path = makeResourcePath(name);
    if (!sheetFileThere(path.c_str())) return;
    loadingAhead[slot] = true;
    sheetLoader().request(slot, path);
}

void stopSpriteSheetLoader() {
    sheetLoader().stop();
    std::fill(std::begin(loadingAhead), std::end(loadingAhead), false);
}

int SDL2_wheel_TextureTakeLoaded() {
    std::optional<SheetLoader::Decoded> decoded = sheetLoader().take(false);
    if (!decoded) return -1;
    const int slot = decoded->slot;
    placeLoaded(std::move(*decoded));
    return slot;
}

bool SDL2_wheel_TextureLoadingAhead() {
    for (bool loading : loadingAhead) {
        if (loading) return true;
    }
    return false;
}

MRawTex* SDL2_wheel_TextureGet(int slot) {
    if (!validSlot(slot)) return nullptr;
    if (loadingAhead[slot]) finishLoadingAhead(slot);
    return sheets[slot];
}

MRawTex* SDL2_wheel_TextureIfLoaded(int slot) { return validSlot(slot) ? sheets[slot] : nullptr; }

void SDL2_wheel_TextureSetColor(MRawTex* sheet, int r, int g, int b) {
    if (sheet) sheet->setTint(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
}

MQuadBatch::Quad spriteQuad(const WheelRect& source, const WheelRect& destination, int flip, float angle) {
    const float hw = destination.w * 0.5f, hh = destination.h * 0.5f;
    const float cx = float(int(destination.x + hw)), cy = float(int(destination.y + hh));
    // Screen corners top-left, top-right, bottom-right, bottom-left.
    float offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    if (angle != 0.0f) {
        const float t = angle * kTurnRadians / 360.0f, c = std::cos(t), s = std::sin(t);
        for (auto& o : offsets) {
            const float x = o[0], y = o[1];
            o[0] = c * x - s * y;
            o[1] = s * x + c * y;
        }
    }
    // Which screen corner each source corner lands on.
    static constexpr int kScreenCornerOf[3][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}};
    const int(&order)[4] = kScreenCornerOf[flip == 1 || flip == 2 ? flip : 0];
    MQuadBatch::Quad quad{source.w, source.h, source.x, source.y, {}};
    for (int corner = 0; corner < 4; ++corner) {
        quad.corners[corner] = {cx + offsets[order[corner]][0], cy + offsets[order[corner]][1], 0};
    }
    return quad;
}

void SDL2_wheel_TextureDraw(MRawTex* sheet, const WheelRect& source, const WheelRect& destination, int flip,
                            float angle) {
    if (!sheet || !spriteTarget) return;
    MQuadBatch::Quad quad = spriteQuad(source, destination, flip, angle);
    const uint32_t colour = uint32_t(sheet->getAlpha()) << 24 | sheet->getTint();
    for (auto& corner : quad.corners) corner.colour = colour;
    spriteTarget->appendQuad(sheet, sheet->getDrawMode(), quad);
}

void SDL2_wheel_TextureDrawSlot(int slot, const WheelRect& source, const WheelRect& destination) {
    if (MRawTex* sheet = SDL2_wheel_TextureGet(slot)) SDL2_wheel_TextureDraw(sheet, source, destination, 0, 0.0f);
}
