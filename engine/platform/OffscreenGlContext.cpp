/*
 * Gives the calling thread an OpenGL 3.3 core context without a window, drawing into a framebuffer
 * object of a fixed size. The constructor takes the process-wide EGL display, picks a config,
 * creates the context, makes it current and then builds the framebuffer. Bind makes the context
 * and framebuffer current again after other code has switched away. Release undoes all of this
 * except the display, and serves both the destructor and a constructor that fails halfway.
 */
#include "engine/platform/OffscreenGlContext.hpp"

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace Engine {

namespace {

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("Offscreen OpenGL context: {}", what));
}

std::string EglErrorName(EGLint error) {
    switch (error) {
        case EGL_SUCCESS:
            return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS:
            return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_CURRENT_SURFACE:
            return "EGL_BAD_CURRENT_SURFACE";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        case EGL_BAD_NATIVE_PIXMAP:
            return "EGL_BAD_NATIVE_PIXMAP";
        case EGL_BAD_NATIVE_WINDOW:
            return "EGL_BAD_NATIVE_WINDOW";
        case EGL_BAD_PARAMETER:
            return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE:
            return "EGL_BAD_SURFACE";
        case EGL_CONTEXT_LOST:
            return "EGL_CONTEXT_LOST";
        default:
            return fmt::format("EGL error 0x{:x}", error);
    }
}

// eglGetError also resets the stored error, so this must be called once, directly after the call
// that failed.
std::string LastEglError() {
    return EglErrorName(eglGetError());
}

// Compares whole words of a space-separated list, because a plain substring search would find
// "EGL_EXT_platform" inside "EGL_EXT_platform_base". For the last word find gives npos, and substr
// then takes the rest of the text.
bool HasExtension(const char* list, std::string_view name) {
    if (list == nullptr) {
        return false;
    }
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        if (rest.substr(0, space) == name) {
            return true;
        }
        if (space == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(space + 1);
    }
    return false;
}

// Tries the display sources that need no window system first, then the default display.
// Returns an initialised display; failures along the way are collected into `tried`.
EGLDisplay OpenDisplay(std::string& tried) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Reading the error clears it, so a later message does not report this failed query as its own
    // cause.
    if (clientExtensions == nullptr) {
        eglGetError();  // no client extensions: EGL older than 1.5 without EGL_EXT_client_extensions
    }
    // epoxy aborts on a call nobody provides, so extension functions are called only once listed.
    const bool platformBase = HasExtension(clientExtensions, "EGL_EXT_platform_base");
    // Turns both kinds of failure, no display and one that will not initialise, into
    // EGL_NO_DISPLAY plus a note in tried, so the caller can simply go on to the next source.
    auto tryDisplay = [&](EGLDisplay display, std::string_view source) -> EGLDisplay {
        if (display == EGL_NO_DISPLAY) {
            tried += fmt::format(" {}: no display ({});", source, LastEglError());
            return EGL_NO_DISPLAY;
        }
        EGLint major = 0;
        EGLint minor = 0;
        if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
            tried += fmt::format(" {}: eglInitialize failed ({});", source, LastEglError());
            return EGL_NO_DISPLAY;
        }
        return display;
    };

    if (platformBase && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        const EGLDisplay display =
            tryDisplay(eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
                       "surfaceless");
        if (display != EGL_NO_DISPLAY) {
            return display;
        }
    }
    // Either extension provides eglQueryDevicesEXT: EGL_EXT_device_base is the older one that also
    // covers enumeration.
    if (platformBase && HasExtension(clientExtensions, "EGL_EXT_platform_device") &&
        (HasExtension(clientExtensions, "EGL_EXT_device_enumeration") ||
         HasExtension(clientExtensions, "EGL_EXT_device_base"))) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        // Room for one device is passed, so only the first one listed is tried.
        if (eglQueryDevicesEXT(1, &device, &count) == EGL_TRUE && count > 0) {
            const EGLDisplay display =
                tryDisplay(eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, device, nullptr), "device");
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        } else {
            tried += " device: no EGL device;";
        }
    }
    // The last source: if this fails too, EGL_NO_DISPLAY is returned and tried holds the reasons
    // gathered so far.
    return tryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display");
}

// The display is opened once and kept for the life of the process: every context shares it, and
// eglTerminate would unload Mesa's driver, which leaves its allocations unreachable behind it.
EGLDisplay SharedDisplay(std::string& tried) {
    static std::mutex mutex;
    static EGLDisplay display = EGL_NO_DISPLAY;
    std::lock_guard lock(mutex);
    // Only a success is kept. After a failure the next context tries all the sources again. The
    // lock keeps two threads from opening the display at the same time.
    if (display == EGL_NO_DISPLAY) {
        display = OpenDisplay(tried);
    }
    return display;
}

}  // namespace

OffscreenGlContext::OffscreenGlContext(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        Fail(fmt::format("the size {}x{} is not positive", width, height));
    }
    std::string tried;
    const EGLDisplay display = SharedDisplay(tried);
    if (display == EGL_NO_DISPLAY) {
        Fail(fmt::format("no EGL display could be opened;{}", tried));
    }
    // From here on Release has something to undo; while display_ is null it returns at once.
    display_ = display;
    // A constructor that throws gets no destructor call, so whatever was created before the
    // failure is released in the handler below.
    try {
        // EGL creates contexts for the API bound on the calling thread, which is OpenGL ES unless
        // told otherwise.
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
            Fail(fmt::format("the EGL display has no desktop OpenGL ({})", LastEglError()));
        }
        const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
        const bool surfaceless = HasExtension(displayExtensions, "EGL_KHR_surfaceless_context");
        if (!HasExtension(displayExtensions, "EGL_KHR_create_context")) {
            Fail("the EGL display lacks EGL_KHR_create_context, so no core profile context can be asked for");
        }

        // Without surfaceless support the config must allow a pbuffer; otherwise a surface mask of
        // 0 asks for no surface type at all. The colour sizes are minimums, not exact values.
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT,
                                           EGL_SURFACE_TYPE,
                                           surfaceless ? 0 : EGL_PBUFFER_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configCount = 0;
        // Finding no match is not an error for eglChooseConfig: it returns EGL_TRUE with a count
        // of 0, so both are tested.
        if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
            configCount == 0) {
            Fail(fmt::format("no EGL config for desktop OpenGL with RGBA8 ({})", LastEglError()));
        }

        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                            3,
                                            EGL_CONTEXT_MINOR_VERSION_KHR,
                                            3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                            EGL_NONE};
        context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT) {
            Fail(fmt::format("no OpenGL 3.3 core context ({})", LastEglError()));
        }
        // Without EGL_KHR_surfaceless_context a context needs some surface to become current. One
        // pixel is enough, because drawing goes to the framebuffer object and not to this surface.
        if (!surfaceless) {
            const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display, config, pbufferAttributes);
            if (surface_ == EGL_NO_SURFACE) {
                Fail(fmt::format("no pbuffer surface to make the context current on ({})", LastEglError()));
            }
        }
        const EGLSurface surface = surface_ != nullptr ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
        if (eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(context_)) != EGL_TRUE) {
            Fail(fmt::format("the context cannot be made current ({})", LastEglError()));
        }
        // Needs the context to be current, as its GL calls act on whichever context the thread
        // has.
        CreateFramebuffer();
    } catch (...) {
        Release();
        throw;
    }
}

OffscreenGlContext::~OffscreenGlContext() {
    Release();
}

void OffscreenGlContext::CreateFramebuffer() {
    // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, and 31
    // would be reported as 3.1.
    if (epoxy_gl_version() < 33) {
        Fail(fmt::format("the context offers OpenGL {}.{}, 3.3 is needed", epoxy_gl_version() / 10,
                         epoxy_gl_version() % 10));
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before allocating, so an oversized request gets a message with the limit instead of
    // an incomplete framebuffer.
    if (width_ > maxSize || height_ > maxSize) {
        Fail(fmt::format("{}x{} is larger than the largest renderbuffer ({})", width_, height_, maxSize));
    }
    // Each name goes into its field as soon as it is made, so Release can delete what exists after
    // a failure further down. Names still 0 are ignored by the GL delete calls.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    // Depth and stencil share one buffer, attached to both points at once.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Fail(fmt::format("the {}x{} framebuffer is incomplete (status 0x{:x})", width_, height_, status));
    }
    // A context's first viewport comes from the surface it was made current on, here one pixel or
    // none, so it has to be set to the framebuffer's size.
    glViewport(0, 0, width_, height_);
}

void OffscreenGlContext::Bind() {
    // Skips the costly switch when the context is already current on this thread. The framebuffer
    // and viewport are set either way, since other drawing code may have changed them within the
    // same context.
    if (eglGetCurrentContext() != context_) {
        const EGLSurface surface = surface_ != nullptr ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
        if (eglMakeCurrent(display_, surface, surface, static_cast<EGLContext>(context_)) != EGL_TRUE) {
            Fail(fmt::format("the context cannot be made current again ({})", LastEglError()));
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Works from any stage of construction, as fields not yet filled are null or 0. The display is
// shared with other contexts, so it is only forgotten here and not terminated.
void OffscreenGlContext::Release() noexcept {
    if (display_ == nullptr) {
        return;
    }
    if (context_ != nullptr) {
        // GL names belong to the context: delete them with it current, then give the thread back
        // whatever context it had before (another offscreen context or a window's).
        const EGLContext previousContext = eglGetCurrentContext();
        const EGLDisplay previousDisplay = eglGetCurrentDisplay();
        const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
        const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
        const EGLSurface surface = surface_ != nullptr ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
        // The names are deleted only when this context is current; in another context the same
        // numbers could belong to that context's objects.
        if (previousContext == context_ ||
            eglMakeCurrent(display_, surface, surface, static_cast<EGLContext>(context_)) == EGL_TRUE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
            const GLuint buffers[] = {colorBuffer_, depthStencilBuffer_};
            glDeleteRenderbuffers(2, buffers);
        }
        // When this context was the current one, or there was none, the thread is left without a
        // context. That also lets the destroy below take effect at once, since EGL keeps a current
        // context alive until it is let go.
        if (previousContext != EGL_NO_CONTEXT && previousContext != context_) {
            eglMakeCurrent(previousDisplay, previousDraw, previousRead, previousContext);
        } else {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display_, static_cast<EGLContext>(context_));
    }
    if (surface_ != nullptr) {
        eglDestroySurface(display_, static_cast<EGLSurface>(surface_));
    }
    // Clearing the fields makes a second call return at the first check.
    framebuffer_ = colorBuffer_ = depthStencilBuffer_ = 0;
    context_ = surface_ = display_ = nullptr;
}

}  // namespace Engine
