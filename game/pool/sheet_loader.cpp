#include "game/pool/sheet_loader.h"

#include <new>
#include <utility>

#include "game/base/png_decode.h"
#include "platform/disk/whole_file.h"

MRawTexBuffer decodeSheetPixels(const uint8_t* bytes, size_t size, SheetFault& fault) {
    MRawTexBuffer buffer;
    bool noMemory = false;
    // Decoded straight into the sheet's buffer, made once the size is known.
    const PngRowsFor intoBuffer = [&buffer, &noMemory](uint32_t width, uint32_t height) {
        try {
            buffer = MRawTex::makeBuffer(int32_t(width), int32_t(height));
        } catch (const std::bad_alloc&) {
            noMemory = true;
            return PngRows{};
        }
        return PngRows{buffer.pixels.get(), size_t(roundUpToPowerOfTwo(buffer.width)) * 4};
    };
    uint32_t width = 0, height = 0;
    fault = SheetFault::None;
    if (pngDecodeBgraInto(bytes, size, intoBuffer, width, height)) return buffer;
    fault = noMemory ? SheetFault::NoMemory : SheetFault::Unreadable;
    return {};
}

SheetFault readSheetFile(const std::string& path, std::string& bytes, int& error) {
    const platform::WholeRead read = platform::readWholeFile(path, bytes);
    error = read.error;
    switch (read.status) {
        case platform::WholeReadStatus::Read:
            return SheetFault::None;
        case platform::WholeReadStatus::Missing:
            return SheetFault::Missing;
        case platform::WholeReadStatus::Failed:
            break;
    }
    return SheetFault::Unreadable;
}

SheetLoader::~SheetLoader() { stop(); }

void SheetLoader::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    ready_.reset();
    taken_ = false;
    stopping_ = false;
}

void SheetLoader::request(int slot, const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({slot, path});
    }
    changed_.notify_all();
    if (!worker_.joinable()) worker_ = std::thread(&SheetLoader::run, this);
}

bool SheetLoader::workLeft() const { return !queue_.empty() || decoding_ != -1; }

std::optional<SheetLoader::Decoded> SheetLoader::take(bool wait) {
    std::unique_lock lock(mutex_);
    taken_ = false;
    changed_.notify_all();
    if (wait) changed_.wait(lock, [this] { return ready_ || !workLeft(); });
    std::optional<Decoded> taken = std::move(ready_);
    ready_.reset();
    taken_ = taken.has_value();
    lock.unlock();
    changed_.notify_all();
    return taken;
}

void SheetLoader::cancel(int slot) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(queue_, [slot](const Request& r) { return r.slot == slot; });
        if (decoding_ == slot) decodingCancelled_ = true;
        if (ready_ && ready_->slot == slot) ready_.reset();
    }
    changed_.notify_all();
}

void SheetLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !ready_ && !taken_); });
        if (stopping_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        decoding_ = request.slot;
        decodingCancelled_ = false;
        lock.unlock();
        Decoded decoded{request.slot, request.path, {}, SheetFault::None, 0};
        std::string bytes;
        decoded.fault = readSheetFile(request.path, bytes, decoded.error);
        if (decoded.fault == SheetFault::None) {
            decoded.buffer =
                decodeSheetPixels(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), decoded.fault);
        }
        lock.lock();
        if (!decodingCancelled_) ready_ = std::move(decoded);
        decoding_ = -1;
        changed_.notify_all();
    }
}
