#include "platform/device/gl/gl_window_image.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>

namespace platform::gl {

namespace {

class X11WindowImage final : public GlWindowImage {
public:
    X11WindowImage(Display* display, Window window, Uint32 windowId)
        : display_(display), window_(window), windowId_(windowId) {
        SDL_AddEventWatch(&X11WindowImage::watch, this);
    }

    ~X11WindowImage() override {
        SDL_DelEventWatch(&X11WindowImage::watch, this);
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        if (segment_.shmaddr) shmdt(segment_.shmaddr);
        if (gc_) XFreeGC(display_, gc_);
    }

    bool open(int width, int height) {
        XWindowAttributes attributes;
        if (!XShmQueryExtension(display_) || !XGetWindowAttributes(display_, window_, &attributes)) return false;
        // Pixels that are BGRA bytes as they lie: what GL reads back.
        const Visual* v = attributes.visual;
        if (attributes.depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF)
            return false;
        image_ = XShmCreateImage(display_, attributes.visual, 24, ZPixmap, nullptr, &segment_, unsigned(width),
                                 unsigned(height));
        if (!image_ || image_->bits_per_pixel != 32 || image_->byte_order != LSBFirst) return false;
        segment_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
        if (segment_.shmid < 0) return false;
        void* at = shmat(segment_.shmid, nullptr, 0);
        // Marked for removal at once: it goes when both sides have let go.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (at == reinterpret_cast<void*>(-1)) return false;
        segment_.shmaddr = image_->data = static_cast<char*>(at);
        segment_.readOnly = False;
        // A server that can't reach the segment (a remote one) refuses the
        // attach with an error: caught here rather than ending the process.
        failed_ = false;
        XSync(display_, False);
        XErrorHandler kept = XSetErrorHandler(&X11WindowImage::noteError);
        attached_ = XShmAttach(display_, &segment_);
        XSync(display_, False);
        XSetErrorHandler(kept);
        if (failed_) attached_ = false;
        if (!attached_) return false;
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        return gc_ != nullptr;
    }

    int width() const override { return image_->width; }
    int height() const override { return image_->height; }
    int pitch() const override { return image_->bytes_per_line; }
    uint8_t* pixels() override {
        // The server reads the segment while it carries out the put: once
        // every request so far is done, the last frame's rows are free. By
        // the next frame it has had a frame's time, so this rarely waits.
        if (putPending_) XSync(display_, False);
        putPending_ = false;
        return reinterpret_cast<uint8_t*>(image_->data);
    }

    bool show(const Rect& area) override {
        if (!XShmPutImage(display_, window_, gc_, image_, area.left, area.top, area.left, area.top,
                          unsigned(area.width()), unsigned(area.height()), False))
            return false;
        XFlush(display_);
        putPending_ = true;
        return true;
    }

    bool windowKeptShown() override { return !lost_.exchange(false); }

private:
    // Without a compositor the server forgets what another window covered
    // and asks for it again: after any of these the whole image is put.
    static int watch(void* self, SDL_Event* event) {
        auto* image = static_cast<X11WindowImage*>(self);
        if (event->type != SDL_WINDOWEVENT || event->window.windowID != image->windowId_) return 0;
        switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: image->lost_ = true; break;
        default: break;
        }
        return 0;
    }

    static int noteError(Display*, XErrorEvent*) {
        failed_ = true;
        return 0;
    }

    static inline bool failed_ = false;
    Display* display_;
    Window window_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    GC gc_ = nullptr;
    bool attached_ = false;
    bool putPending_ = false;
    Uint32 windowId_;
    std::atomic<bool> lost_{false};
};

}  // namespace

std::unique_ptr<GlWindowImage> makeX11WindowImage(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto image =
        std::make_unique<X11WindowImage>(info.info.x11.display, info.info.x11.window, SDL_GetWindowID(window));
    if (!image->open(width, height)) return nullptr;
    return image;
}

}  // namespace platform::gl
