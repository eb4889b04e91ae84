/*
 * Draws plain colours into offscreen OpenGL contexts and reads the pixels back to check their
 * format, size and independence from each other. A newly made context is current with its
 * framebuffer bound, so a test can clear and read straight away; with several contexts or
 * framebuffers, Bind chooses the target again. The helpers act on whatever is current and bound at
 * the time, which makes the order of creation, binding and clearing matter. Where no context can
 * be made, the drawing tests are skipped with the reason.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Screenshot.hpp"
#include "tests/engine/platform/OffscreenFixture.hpp"

using namespace Engine;

namespace {

// Makes a context or answers why not, for tests that make their own.
std::unique_ptr<OffscreenGlContext> TryContext(int width, int height, std::string& why) {
    // The reason is written on failure alone; after a success, why keeps what it held.
    try {
        return std::make_unique<OffscreenGlContext>(width, height);
    } catch (const std::runtime_error& error) {
        why = error.what();
        return nullptr;
    }
}

void ClearTo(float r, float g, float b) {
    // A scissor box would limit glClear to part of the framebuffer. Alpha is 1, so it reads back
    // as 255.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Every pixel of the image is that colour; reports the first one that is not.
::testing::AssertionResult AllPixelsAre(const Image& image, Color32 expected) {
    // An image without pixels passes, so a caller unsure of the size must check that first. The
    // match can be exact because the tests clear with 0 and 1, which are stored as 0 and 255.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color32 pixel = image.PixelAt(x, y);
            if (!(pixel == expected)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int{pixel.r} << ',' << int{pixel.g} << ','
                       << int{pixel.b} << ',' << int{pixel.a};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

GLint Integer(GLenum name) {
    // OpenGL leaves the value untouched when it rejects the name, so a failed query gives 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint AttachmentParameter(GLenum attachment, GLenum name) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    return value;
}

class OffscreenContext : public EngineTests::OffscreenTest {};

TEST_F(OffscreenContext, IsACoreProfile33WithItsFramebufferBound) {
    // Version 3.3 becomes 33 and 4.6 becomes 46, so a newer context passes as well.
    EXPECT_GE(Integer(GL_MAJOR_VERSION) * 10 + Integer(GL_MINOR_VERSION), 33);
    EXPECT_NE(Integer(GL_CONTEXT_PROFILE_MASK) & GL_CONTEXT_CORE_PROFILE_BIT, 0);
    // Zero would be the default framebuffer, not one the context made for itself.
    EXPECT_NE(Integer(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum{GL_FRAMEBUFFER_COMPLETE});

    const struct {
        GLenum attachment;
        GLenum size;
        GLint bits;
    } attachments[] = {{GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, 8},
                       {GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, 8},
                       {GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, 8},
                       {GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, 8},
                       {GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, 24},
                       {GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, 8}};
    for (const auto& a : attachments) {
        EXPECT_EQ(AttachmentParameter(a.attachment, a.size), a.bits) << std::hex << a.size;
    }

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], context().width());
    EXPECT_EQ(viewport[3], context().height());
    EXPECT_EQ(context().width(), 64);
    EXPECT_EQ(context().height(), 32);
}

// Each size is a fresh context in the same process: making, dropping and making again must work.
TEST(OffscreenContextSizes, EachSizeClearsAndReadsBackWhole) {
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {64, 32}, {31, 57}, {1080, 1920}, {64, 32}};
    for (const auto& size : sizes) {
        std::string why;
        // The context lives for one turn of the loop, so it is gone before the next size is made.
        // The repeated 64 by 32 shows that a size used before still works.
        const auto context = TryContext(size.width, size.height, why);
        if (context == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << why;
        }
        ClearTo(0.0f, 1.0f, 0.0f);
        const Image image = ReadFramebuffer(0, 0, size.width, size.height);
        ASSERT_EQ(image.width, size.width);
        ASSERT_EQ(image.height, size.height);
        EXPECT_TRUE(AllPixelsAre(image, {0, 255, 0, 255})) << size.width << 'x' << size.height;
    }
}

TEST_F(OffscreenContext, BindComesBackAfterAnotherFramebuffer) {
    ClearTo(1.0f, 0.0f, 0.0f);
    GLuint other = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &other);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    // Takes over both drawing and reading, so from here the red pixels are out of reach until
    // Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, other);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glViewport(0, 0, 4, 4);
    ClearTo(0.0f, 0.0f, 1.0f);

    // Bind has two things to restore: without the viewport, the size would still be 4 by 4, and
    // without the framebuffer, the pixels would be blue.
    context().Bind();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 64, 32), {255, 0, 0, 255}));
    glDeleteFramebuffers(1, &other);
    glDeleteRenderbuffers(1, &color);
}

TEST(OffscreenContextPair, EachKeepsItsPixelsAndOutlivesTheOther) {
    std::string why;
    auto first = TryContext(8, 8, why);
    if (first == nullptr) {
        GTEST_SKIP() << "no offscreen OpenGL context: " << why;
    }
    ClearTo(1.0f, 0.0f, 0.0f);
    // Making the second context takes over from the first, so the blue clear below must leave the
    // red pixels alone.
    const auto second = TryContext(8, 8, why);
    ASSERT_NE(second, nullptr) << why;
    ClearTo(0.0f, 0.0f, 1.0f);

    first->Bind();
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 8, 8), {255, 0, 0, 255}));
    second->Bind();
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 8, 8), {0, 0, 255, 255}));

    // Dropping the first (not current) leaves the second current and its display alive.
    first.reset();
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 8, 8), {0, 0, 255, 255}));
    // A new colour shows that the second context can still draw, not just return old pixels.
    ClearTo(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 8, 8), {0, 255, 0, 255}));
}

TEST(OffscreenContextSizes, NonPositiveSizesAreRefusedWithTheSize) {
    const struct {
        int width;
        int height;
        const char* named;
    } cases[] = {{0, 10, "0x10"}, {10, 0, "10x0"}, {-3, 5, "-3x5"}};
    for (const auto& c : cases) {
        try {
            // There is no skip here: even on a machine without OpenGL, the error has to name the
            // refused size.
            OffscreenGlContext context(c.width, c.height);
            ADD_FAILURE() << c.named << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

// Restores an environment variable when the test ends, whatever it did to it.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            // Copied, because the pointer from getenv may not survive a later change to the
            // variable. Left empty when the variable was unset, which is different from being set
            // to empty text.
            value_ = value;
        }
    }
    ~SavedVariable() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    // Just the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> value_;
};

TEST(OffscreenContextSizes, NeedsNoDisplayServer) {
    std::string why;
    // This trial runs with the variables still in place: failing here means the machine has no
    // OpenGL and skips the test, while failing after they are unset is a real failure.
    if (TryContext(16, 16, why) == nullptr) {
        GTEST_SKIP() << "no offscreen OpenGL context: " << why;
    }
    const SavedVariable display("DISPLAY");
    const SavedVariable wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Declared after the saved variables, so the context is destroyed before they are put back.
    const auto context = TryContext(16, 16, why);
    ASSERT_NE(context, nullptr) << why;
    ClearTo(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(AllPixelsAre(ReadFramebuffer(0, 0, 16, 16), {0, 0, 255, 255}));
}

}  // namespace
