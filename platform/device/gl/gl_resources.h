#pragma once
// The OpenGL objects behind the device's textures and surfaces. All GL calls
// here run on the device's thread; a texture made on another thread holds
// only its CPU side until the device realizes it.

#include <memory>
#include <utility>

#include "platform/device/device.h"
#include "platform/device/gl/gl_api.h"
#include "platform/device/texture_staging.h"

namespace platform::gl {

struct GlFormat {
    // The 32-bit formats ask for no size: GL then stores the texels as the
    // uploads and read-backs lay them out (B, G, R, A), so those are copies,
    // and the software rasteriser bins the quads drawn into a target stored
    // so (the window's picture: the placed playfield, glyphs) as rectangles.
    GLenum internalFormat = GL_RGBA;
    GLenum format = GL_BGRA;
    GLenum type = GL_UNSIGNED_INT_8_8_8_8_REV;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool compressed = false;
};
GlFormat glFormat(PixelFormat format);
// What a render target of the format is stored as. The A8R8G8B8 targets (the
// virtual screen, whose sprites make most of the picture) keep R, G, B, A
// storage: on a B, G, R, A target the software rasteriser draws an upright
// quad as a rectangle, whose fill picks another texel at some sprite edges
// and rounds blends apart from the triangles the picture is drawn with.
GLenum glTargetInternalFormat(PixelFormat format);

// The smallest rectangle holding both; an empty one adds nothing.
Rect uniteRects(const Rect& a, const Rect& b);

// A colour target: a framebuffer object over a texture's level 0.
class GlColourSurface final : public Surface {
public:
    GlColourSurface(int width, int height, PixelFormat format, GLuint texture);
    ~GlColourSurface() override;
    GLuint framebuffer() const { return framebuffer_; }
    GLuint texture() const { return texture_; }
    // Attaches a depth-stencil renderbuffer (0: none) when it differs from the last.
    void attachDepth(GLuint renderbuffer);
    // Detaches it when attached (the framebuffer is bound).
    void detachDepth(GLuint renderbuffer) { if (depth_ == renderbuffer) attachDepth(0); }
    // Trades framebuffer and texture with a surface of the same size and
    // GL format, each keeping the depth its framebuffer has attached.
    void exchangeStorage(GlColourSurface& other);

    // Every write to the storage is noted with a rectangle holding what it
    // may have changed. A stamp no other write or surface has marks each.
    void noteWrite(const Rect& area);
    void noteWholeWrite() { noteWrite({0, 0, width(), height()}); }
    uint64_t stamp() const { return stamp_; }
    // After a whole copy of source: the storage is source's picture.
    void noteCopyOf(const GlColourSurface& source);
    // What the storage needs from source to be its picture again, where it
    // was a whole copy of it and source is unchanged since: the rectangle
    // written over after the copy (empty when none). Null otherwise.
    const Rect* writtenSinceCopyOf(const GlColourSurface& source) const;
    // The stamp its source had at the storage's last whole copy (0: none
    // noted), and what was written over since: two storages of one copy
    // stamp differ only within their two rectangles.
    uint64_t copyStamp() const { return copyStamp_; }
    const Rect& writtenSinceCopy() const { return written_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    uint64_t stamp_;
    // The storage's: its source's stamp at the last whole copy, which names
    // both the source and its picture then, and the rectangle written over
    // since.
    uint64_t copyStamp_ = 0;
    Rect written_;
};

class GlDepthSurface final : public Surface {
public:
    GlDepthSurface(int width, int height, PixelFormat format);
    ~GlDepthSurface() override;
    GLuint renderbuffer() const { return renderbuffer_; }

private:
    GLuint renderbuffer_ = 0;
};

class GlTexture final : public Texture {
public:
    explicit GlTexture(const TextureDesc& desc) : Texture(desc), staging_(desc) {}
    ~GlTexture() override;
    Surface* surface() override { return target_.get(); }
    TextureStaging& staging() { return staging_; }
    GLuint name() const { return name_; }
    // Takes another GL texture of its own size and format; the old name.
    GLuint exchangeName(GLuint name) { return std::exchange(name_, name); }
    // Makes the GL texture when missing and uploads what was written since;
    // true when that bound it to the active unit (and, for a new render
    // target, its framebuffer).
    bool realize();

private:
    void create();

    TextureStaging staging_;
    GLuint name_ = 0;
    std::unique_ptr<GlColourSurface> target_;
};

}  // namespace platform::gl
