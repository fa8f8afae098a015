#pragma once
// Sprite sheets read and decoded ahead on a thread of their own, so that the
// start-up need not wait for sheets its first frames don't draw. Requests
// are decoded one at a time in their order, each once the one before has
// been taken and the caller has come back for the next: the caller makes a
// taken sheet's texture (on the main thread, where the display lives) and
// releases its pixels before it calls again, so one sheet's pixels are held
// at a time, as when sheets are loaded one after the other.
//
// Threads: every call on one thread (the main thread); the reading and
// decoding on the loader's own.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/raw_tex.h"

// Why a sheet came without pixels.
enum class SheetFault {
    None,
    Missing,     // the file is not there
    Unreadable,  // there, but can't be read whole or decoded
    NoMemory,    // no memory for its pixels
};

// The PNG image in the bytes as a sheet's pixels (B, G, R, A); no pixels,
// and the fault, when it can't be decoded or its buffer can't be had. Any
// thread.
MRawTexBuffer decodeSheetPixels(const uint8_t* bytes, size_t size, SheetFault& fault);
// Reads the sheet's file whole: None, Missing or Unreadable (with the errno
// in error). Any thread.
SheetFault readSheetFile(const std::string& path, std::string& bytes, int& error);

class SheetLoader {
public:
    struct Decoded {
        int slot = -1;
        std::string path;
        MRawTexBuffer buffer;  // no pixels when the file could not be read or decoded
        SheetFault fault = SheetFault::None;
        int error = 0;  // the errno of a file that could not be read; 0 when its bytes were had
    };

    SheetLoader() = default;
    SheetLoader(const SheetLoader&) = delete;
    SheetLoader& operator=(const SheetLoader&) = delete;
    // Forgets what is left and waits for a decode under way to end.
    ~SheetLoader();

    // Decodes the PNG file at the path for the slot, after those asked for
    // before it.
    void request(int slot, const std::string& path);
    // The next decoded sheet, in request order; when wait is set, waits for
    // it unless nothing is left to decode. Empty when there is none. The
    // sheet taken before is done with.
    std::optional<Decoded> take(bool wait);
    // Drops the slot's request, decoded or not.
    void cancel(int slot);
    // Forgets what is left, waits for a decode under way to end and ends the
    // thread; a later request starts it again.
    void stop();

private:
    struct Request {
        int slot;
        std::string path;
    };

    void run();
    bool workLeft() const;  // mutex_ held

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request> queue_;     // not begun
    int decoding_ = -1;             // the slot under way, -1 for none
    bool decodingCancelled_ = false;
    std::optional<Decoded> ready_;  // decoded, not taken
    bool taken_ = false;            // the caller holds the sheet taken last
    bool stopping_ = false;
    std::thread worker_;
};
