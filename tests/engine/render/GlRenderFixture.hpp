/*
 * Gives tests that draw with OpenGL a common fixture, along with helpers for comparing colours. A
 * test sets up its scene with MakeCamera and MakeMesh, calls Draw to render it and read it back,
 * finds the pixel of a world point with PixelAt and compares it through Near. Pictures go into the
 * content folder with WritePicture, which works only after SetUp has made that folder.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace GlRenderSupport {

inline Engine::Color32 ToColor32(Engine::Color c) {
    // Clamps before scaling, so the narrowing cast cannot wrap: 1.2 gives 255, and 0.5 gives
    // 127.5, rounded to 128.
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline std::string Describe(Engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Each channel of rgb within tolerance.
inline ::testing::AssertionResult Near(Engine::Color32 actual, Engine::Color32 expected, int tolerance) {
    // The channels widen to int before the subtraction, so 10 - 12 is -2 and counts as a
    // difference of 2. Alpha is not compared.
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Describe(actual) << " is not within " << tolerance << " of " << Describe(expected);
}

// A Runtime, an offscreen context of the given size and a renderer reading pictures from a
// content folder of the test's own. The test is skipped (with the reason) where no context can
// be made.
class GlRenderTest : public ::testing::Test {
protected:
    GlRenderTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(width_, height_);
        } catch (const std::runtime_error& error) {
            // Returns from SetUp with the folder and renderer still unset. GoogleTest then leaves
            // out the test body but still calls TearDown.
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context here: " << error.what();
        }
        contentRoot_.emplace("glrender");
        renderer_ = std::make_unique<Engine::Renderer>(contentRoot_->path());
    }

    void TearDown() override {
        // The renderer goes first, since releasing GL objects needs their context. After a skipped
        // SetUp these resets find nothing to release.
        renderer_.reset();
        context_.reset();
        contentRoot_.reset();
    }

    // A camera with the test framebuffer's aspect, so its projection is the one drawn.
    Engine::Camera& MakeCamera(Engine::Vector3 position = {}, Engine::Vector3 eulerAngles = {}) {
        Engine::GameObject& object = Engine::GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(eulerAngles);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        // The casts matter: as integers, a 64 by 128 framebuffer would give an aspect of 0.
        camera.aspect = static_cast<float>(width_) / static_cast<float>(height_);
        return camera;
    }

    Engine::MeshRenderer& MakeMesh(Engine::MeshShape shape, Engine::Vector3 position, Engine::Vector3 scale,
                                   Engine::Material* material) {
        // The vector holds pointers, so when it grows the meshes stay where they are and the raw
        // pointers given to earlier renderers remain valid.
        auto& mesh = meshes_.emplace_back(std::make_unique<Engine::Mesh>());
        mesh->shape = shape;
        Engine::GameObject& object = Engine::GameObject::Create("Mesh");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        Engine::MeshRenderer& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = mesh.get();
        // The fixture keeps no hold on the material; the caller must keep it alive for as long as
        // it is drawn.
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    // Draws the whole framebuffer and reads it back; GL must report no error.
    Engine::Image Draw() {
        renderer_->Render({0, 0, width_, height_});
        // A GL error fails the test without ending it, so the picture is still read back and
        // returned.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return Engine::ReadFramebuffer(0, 0, width_, height_);
    }

    // The pixel (x from the left, y from the top) a world point is drawn at.
    Engine::Color32 PixelAt(const Engine::Image& image, const Engine::Camera& camera,
                            Engine::Vector3 world) const {
        const Engine::Vector3 viewport = camera.WorldToViewportPoint(world);
        const int x = static_cast<int>(std::floor(viewport.x * static_cast<float>(width_)));
        // Viewport y counts from the bottom and image rows from the top: at height 100, 0.25 gives
        // 100 - 1 - 25 = 74. The point must lie inside the view, as a viewport value of 1 already
        // falls one pixel outside.
        const int y = height_ - 1 - static_cast<int>(std::floor(viewport.y * static_cast<float>(height_)));
        return image.PixelAt(x, y);
    }

    // Writes a picture of the given size into the content folder.
    void WritePicture(const std::filesystem::path& file, int width, int height,
                      Engine::Color32 (*texel)(int x, int yFromTop)) {
        Engine::Image image;
        image.width = width;
        image.height = height;
        // Rows are appended from the top and each from the left, four bytes a texel, so the buffer
        // ends up with width * height * 4 bytes.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Engine::Color32 c = texel(x, y);
                image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        // The file may name subfolders, which have to exist before the PNG is written.
        std::filesystem::create_directories((contentRoot_->path() / file).parent_path());
        Engine::WritePng(image, contentRoot_->path() / file);
    }

    int width_;
    int height_;
    Engine::Runtime runtime_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
    std::optional<TestSupport::TemporaryFolder> contentRoot_;
    std::unique_ptr<Engine::Renderer> renderer_;
    std::vector<std::unique_ptr<Engine::Mesh>> meshes_;
};

}  // namespace GlRenderSupport
