#pragma once

namespace Engine {

// A headless OpenGL 3.3 core context made current on construction, drawing into its own framebuffer
// object (RGBA8 colour + 24-bit depth / 8-bit stencil) of the given size, which stays bound. It needs
// no window system: EGL on Mesa's surfaceless or device platform, else the default display. The EGL
// display is opened by the first context and kept for the process; every later context shares it.
class OffscreenGlContext {
public:
    // Throws std::runtime_error naming what failed (no EGL display, no 3.3 core context, ...).
    OffscreenGlContext(int width, int height);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Binds the context's framebuffer again (after code that bound another one), making the
    // context current first if another one took its place, and sets the viewport to all of it.
    void Bind();

private:
    // EGL handles are kept as void* so this header does not drag EGL's headers into every user.
    void CreateFramebuffer();
    void Release() noexcept;

    int width_ = 0;
    int height_ = 0;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;  // a 1x1 pbuffer, only when the driver cannot go surfaceless
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthStencilBuffer_ = 0;
};

}  // namespace Engine
