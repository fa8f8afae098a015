#pragma once
// Sprite sheets: the 128 slots of PNG images that every sprite is drawn
// from, each an engine raw texture (MRawTex: power-of-two texture, image in
// its top-left corner, tint, alpha and draw mode), and the sprite quad.
//
// The quads go to the root task's sprite layers through the SpriteTarget it
// installs; until one is installed, draws are dropped.
//
// Threads: main thread only (textures are made through the display); the
// sheets loaded ahead are read and decoded on a loader thread (sheet_loader).

#include <cstdint>

#include "engine/render/draw_mode.h"
#include "engine/render/quad_batch.h"

class M2DCameraLocator;
class MRawTex;
class MView;

inline constexpr int kSpriteSheetSlots = 128;

struct WheelRect {
    float x, y, w, h;
};

// What the root task lends the sprite draws.
struct SpriteTarget {
    M2DCameraLocator* (*drawLayer)(int layer);  // the locators of layers 0..1199
    MView* (*virtualScreenView)();
    void (*selectLayer)(int layer);  // the layer sprite draws append to
    // Appends a quad to the current layer; the layer drops it when full.
    void (*appendQuad)(MRawTex* sheet, MDrawMode mode, const MQuadBatch::Quad& quad);
    // Forgets every queued quad of the sheet before the sheet is deleted.
    void (*detachSheet)(MRawTex* sheet);
};
void setSpriteTarget(const SpriteTarget* target);
// Makes the draw layer the one that sprite draws append to.
void selectSpriteLayer(int layer);

// Places the draw layers (0 and 999..1098 on the output, 1..998 on the
// virtual screen, each at and pivoting about its centre, so that the game's
// (0, 0) is its screen's top-left corner), puts the virtual-screen
// view at minus half the virtual size and empties the sheet slots.
void SDL2_wheel_ScreenInit(int outputWidth, int outputHeight, int virtualWidth, int virtualHeight);
bool SDL2_wheel_ScreenIsBuilt();

// A new sheet from a PNG file, or null (logged) when it is missing or there
// is no memory or texture for it. A file there that can't be read whole or
// decoded (no permission, cut short, damaged) stops the game with its line
// (resourceFileUnreadable), as any resource file does.
MRawTex* SDL2_wheel_TextureLoadPNG(const char* path);
// Replaces the sheet of the slot with the one loaded from the resource path
// of the name (null when that fails).
void SDL2_wheel_TextureLoad(int slot, const char* name);
// Like SDL2_wheel_TextureLoad, but the file is read and decoded on the loader
// thread, after the sheets asked for before it, and the slot stays empty
// until its sheet is made: by SDL2_wheel_TextureTakeLoaded, or at the first
// look-up of the slot, which waits for it. A missing file is logged at once
// and one that can't be opened stops the game at once; one that can't be
// read whole or decoded stops it when its sheet would be made.
void SDL2_wheel_TextureLoadAhead(int slot, const char* name);
// Makes the sheet the loader has finished, if it has one waiting: its slot,
// else -1.
int SDL2_wheel_TextureTakeLoaded();
// Some slot's sheet is still loading ahead.
bool SDL2_wheel_TextureLoadingAhead();
// Deletes the sheet of the slot, if any, or forgets its load ahead.
void SDL2_wheel_TextureRelease(int slot);
// Drops every sheet still to be loaded ahead and ends the loader's thread
// (the next load ahead starts it again): the game's release calls it, so
// that no thread of the game is left running while the program exits.
void stopSpriteSheetLoader();
// The sheet of a slot, null when empty or out of range; a sheet loading
// ahead is waited for.
MRawTex* SDL2_wheel_TextureGet(int slot);
// The sheet of a slot as it is now: null while it is loading ahead.
MRawTex* SDL2_wheel_TextureIfLoaded(int slot);
// Puts a sheet into a slot, deleting the one there (for tools and tests).
void SDL2_wheel_TextureSet(int slot, MRawTex* sheet);

void SDL2_wheel_TextureSetColor(MRawTex* sheet, int r, int g, int b);
// Queues the source rectangle of the sheet drawn into the destination;
// flip 1 mirrors left and right, 2 top and bottom; angle in degrees.
void SDL2_wheel_TextureDraw(MRawTex* sheet, const WheelRect& source, const WheelRect& destination, int flip,
                            float angle);
void SDL2_wheel_TextureDrawSlot(int slot, const WheelRect& source, const WheelRect& destination);

// The quad SDL2_wheel_TextureDraw queues (apart from its colour).
MQuadBatch::Quad spriteQuad(const WheelRect& source, const WheelRect& destination, int flip, float angle);
