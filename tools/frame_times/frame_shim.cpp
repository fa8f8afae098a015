// libhalvir_frame_shim.so, preloaded into the game (LD_PRELOAD): each
// present's wall time (the GL swap, or the put of the window's shared-memory
// image that the device presents through on a software rasteriser), the time the presenting thread slept since the last
// one, and a few words of the game's memory, one line a present, without
// changing what the game does. The game paces itself to 1/60 s by sleeping,
// so a frame's work is the swap-to-swap interval minus the time slept on
// the thread that swaps.
//
//   HALVIR_FRAME_TIMES   the file to write (nothing is recorded without it)
//   HALVIR_FRAME_WORDS   up to four 32-bit words to log with each present, as
//                        offsets from the executable's load address
//                        ("0x1a2b,0x3c4d", from `nm` of the same binary)
//   HALVIR_FRAME_SHOT    a PPM file: the back buffer read before the swap (or
//                        the window image before its put) at
//   HALVIR_FRAME_SHOT_AT "w<k>=<value>" (the first present where word k holds
//                        the value) or "swap=<n>" (the n-th present, from 0);
//                        that present is flagged, since the read-back slows it
//
// Lines: present index, ns since the first present, interval ns, slept ns,
// the CPU ns of the whole process (every thread: the rasteriser's too) and
// of the presenting thread in the interval, shot flag, the words. The CPU
// figures leave out the time the game waited for a core, which the wall time
// holds when other programs share the cores. Written through a buffer,
// flushed every second of presents and at exit.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <link.h>
#include <time.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxWords = 4;
constexpr int kFlushEvery = 60;

int64_t clockNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t nowNs() { return clockNs(CLOCK_MONOTONIC); }

thread_local int64_t sleptNs = 0;

struct ShotRule {
    bool bySwap = false;
    int word = 0;
    uint64_t value = 0;
    bool taken = false;
};

struct Recorder {
    std::FILE* file = nullptr;
    std::vector<const volatile uint32_t*> words;
    const char* shotPath = nullptr;
    ShotRule shot;
    int64_t first = 0, last = 0, lastProcessCpu = 0, lastThreadCpu = 0;
    uint64_t presents = 0;
};

uintptr_t executableBase() {
    uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            *static_cast<uintptr_t*>(out) = info->dlpi_addr;
            return 1;  // the first object is the executable
        },
        &base);
    return base;
}

void readShotRule(const char* text, ShotRule& rule) {
    if (std::strncmp(text, "swap=", 5) == 0) {
        rule.bySwap = true;
        rule.value = std::strtoull(text + 5, nullptr, 10);
    } else if (text[0] == 'w' && std::strchr(text, '=')) {
        rule.word = std::atoi(text + 1);
        rule.value = std::strtoull(std::strchr(text, '=') + 1, nullptr, 10);
    } else {
        rule.taken = true;  // not understood: no shot
    }
}

Recorder* openRecorder() {
    const char* path = std::getenv("HALVIR_FRAME_TIMES");
    if (!path || !*path) return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return nullptr;
    auto* recorder = new Recorder;
    recorder->file = file;
    if (const char* list = std::getenv("HALVIR_FRAME_WORDS")) {
        const uintptr_t base = executableBase();
        for (const char* p = list; *p && recorder->words.size() < kMaxWords;) {
            char* end = nullptr;
            const uintptr_t offset = std::strtoull(p, &end, 0);
            if (end == p) break;
            recorder->words.push_back(reinterpret_cast<const volatile uint32_t*>(base + offset));
            p = *end == ',' ? end + 1 : end;
        }
    }
    recorder->shotPath = std::getenv("HALVIR_FRAME_SHOT");
    const char* at = std::getenv("HALVIR_FRAME_SHOT_AT");
    if (recorder->shotPath && at) {
        readShotRule(at, recorder->shot);
    } else {
        recorder->shot.taken = true;
    }
    std::fprintf(recorder->file, "# present t_ns interval_ns slept_ns process_cpu_ns thread_cpu_ns shot words(%zu)\n",
                 recorder->words.size());
    return recorder;
}

Recorder* recorder() {
    static Recorder* made = openRecorder();
    return made;
}

struct FlushAtExit {
    ~FlushAtExit() {
        if (Recorder* r = recorder(); r && r->file) std::fflush(r->file);
    }
} flushAtExit;

template <typename F>
F realFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

template <typename F>
F glFunction(const char* name) {
    using GetProc = void* (*)(const char*);
    static const auto getProc = reinterpret_cast<GetProc>(dlsym(RTLD_DEFAULT, "SDL_GL_GetProcAddress"));
    return getProc ? reinterpret_cast<F>(getProc(name)) : nullptr;
}

// The window's back buffer as a PPM, top row first; the read state the game
// had is put back.
void writeBackBuffer(const void* window, const char* path) {
    using GetSize = void (*)(void*, int*, int*);
    using GetInt = void (*)(unsigned, int*);
    using SetInt = void (*)(unsigned, int);
    using Bind = void (*)(unsigned, unsigned);
    using ReadBuffer = void (*)(unsigned);
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    constexpr unsigned kReadFramebuffer = 0x8CA8, kReadFramebufferBinding = 0x8CAA, kPackBuffer = 0x88EB,
                       kPackBufferBinding = 0x88ED, kPackAlignment = 0x0D05, kReadBufferState = 0x0C02,
                       kBack = 0x0405, kRgba = 0x1908, kUnsignedByte = 0x1401;
    const auto getSize = reinterpret_cast<GetSize>(dlsym(RTLD_DEFAULT, "SDL_GL_GetDrawableSize"));
    const auto getInt = glFunction<GetInt>("glGetIntegerv");
    const auto pixelStore = glFunction<SetInt>("glPixelStorei");
    const auto bindFramebuffer = glFunction<Bind>("glBindFramebuffer");
    const auto bindBuffer = glFunction<Bind>("glBindBuffer");
    const auto readBuffer = glFunction<ReadBuffer>("glReadBuffer");
    const auto readPixels = glFunction<ReadPixels>("glReadPixels");
    if (!getSize || !getInt || !pixelStore || !bindFramebuffer || !bindBuffer || !readBuffer || !readPixels) return;
    int w = 0, h = 0;
    getSize(const_cast<void*>(window), &w, &h);
    if (w <= 0 || h <= 0) return;
    int framebuffer = 0, packBuffer = 0, alignment = 4, buffer = int(kBack);
    getInt(kReadFramebufferBinding, &framebuffer);
    getInt(kPackBufferBinding, &packBuffer);
    getInt(kPackAlignment, &alignment);
    bindFramebuffer(kReadFramebuffer, 0);
    getInt(kReadBufferState, &buffer);
    bindBuffer(kPackBuffer, 0);
    pixelStore(kPackAlignment, 1);
    readBuffer(kBack);
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    readPixels(0, 0, w, h, kRgba, kUnsignedByte, rgba.data());
    readBuffer(unsigned(buffer));
    pixelStore(kPackAlignment, alignment);
    bindBuffer(kPackBuffer, unsigned(packBuffer));
    bindFramebuffer(kReadFramebuffer, unsigned(framebuffer));
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* from = rgba.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            row[size_t(x) * 3] = from[x * 4];
            row[size_t(x) * 3 + 1] = from[x * 4 + 1];
            row[size_t(x) * 3 + 2] = from[x * 4 + 2];
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
}

bool shotDue(Recorder& r, const uint32_t* words) {
    if (r.shot.taken) return false;
    if (r.shot.bySwap) return r.presents == r.shot.value;
    return r.shot.word >= 0 && size_t(r.shot.word) < r.words.size() && words[r.shot.word] == r.shot.value;
}

// What a present's shot reads: the window (its GL back buffer) or the image
// about to be put into it.
using ShotWriter = void (*)(const void* source, const char* path);

// The window image as a PPM: 32-bit pixels, red in the high byte's place as
// the device makes it; any other layout is left unwritten.
void writeWindowImage(const void* source, const char* path) {
    const auto* image = static_cast<const XImage*>(source);
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst || image->red_mask != 0xFF0000 ||
        image->green_mask != 0xFF00 || image->blue_mask != 0xFF)
        return;
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return;
    std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
    std::vector<uint8_t> row(size_t(image->width) * 3);
    for (int y = 0; y < image->height; ++y) {
        const auto* from = reinterpret_cast<const uint8_t*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
            row[size_t(x) * 3] = from[x * 4 + 2];
            row[size_t(x) * 3 + 1] = from[x * 4 + 1];
            row[size_t(x) * 3 + 2] = from[x * 4];
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
}

void recordPresent(Recorder& r, ShotWriter writeShot, const void* source) {
    uint32_t words[kMaxWords] = {};
    for (size_t k = 0; k < r.words.size(); ++k) words[k] = *r.words[k];
    // The read-back before the clocks, so its cost falls in the flagged
    // present's interval and not in the next one.
    const bool shot = shotDue(r, words);
    if (shot) {
        r.shot.taken = true;
        writeShot(source, r.shotPath);
    }
    const int64_t now = nowNs();
    const int64_t processCpu = clockNs(CLOCK_PROCESS_CPUTIME_ID), threadCpu = clockNs(CLOCK_THREAD_CPUTIME_ID);
    if (r.presents == 0) {
        r.first = r.last = now;
        r.lastProcessCpu = processCpu;
        r.lastThreadCpu = threadCpu;
        // Ties the records to the stall probe's pauses, which it times on
        // the same clock.
        std::fprintf(r.file, "# monotonic_ns_at_present_0 %" PRId64 "\n", now);
    }
    std::fprintf(r.file, "%" PRIu64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %d", r.presents,
                 now - r.first, now - r.last, sleptNs, processCpu - r.lastProcessCpu, threadCpu - r.lastThreadCpu,
                 shot ? 1 : 0);
    for (size_t k = 0; k < r.words.size(); ++k) std::fprintf(r.file, " %" PRIu32, words[k]);
    std::fputc('\n', r.file);
    if (++r.presents % kFlushEvery == 0) std::fflush(r.file);
    sleptNs = 0;
    r.last = now;
    r.lastProcessCpu = processCpu;
    r.lastThreadCpu = threadCpu;
}

}  // namespace

extern "C" {

void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const auto real = realFunction<Swap>("SDL_GL_SwapWindow");
    if (Recorder* r = recorder()) recordPresent(*r, writeBackBuffer, window);
    real(window);
}

Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int srcX, int srcY, int dstX, int dstY,
                  unsigned int width, unsigned int height, Bool sendEvent) {
    using Put = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    static const auto real = realFunction<Put>("XShmPutImage");
    if (Recorder* r = recorder()) recordPresent(*r, writeWindowImage, image);
    return real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
}

int nanosleep(const timespec* request, timespec* remaining) {
    using Sleep = int (*)(const timespec*, timespec*);
    static const auto real = realFunction<Sleep>("nanosleep");
    const int64_t start = nowNs();
    const int result = real(request, remaining);
    sleptNs += nowNs() - start;
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining) {
    using Sleep = int (*)(clockid_t, int, const timespec*, timespec*);
    static const auto real = realFunction<Sleep>("clock_nanosleep");
    const int64_t start = nowNs();
    const int result = real(clock, flags, request, remaining);
    sleptNs += nowNs() - start;
    return result;
}
}
