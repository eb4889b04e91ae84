#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/OffscreenGlContext.hpp"

namespace EngineTests {

// Tests that draw: SetUp makes an offscreen context of the size the test asks for, or skips the
// test with the reason when this machine cannot make one.
class OffscreenTest : public ::testing::Test {
protected:
    explicit OffscreenTest(int width = 64, int height = 32) : width_(width), height_(height) {}

    void SetUp() override {
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(width_, height_);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
        }
    }

    Engine::OffscreenGlContext& context() { return *context_; }

private:
    int width_;
    int height_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
};

}  // namespace EngineTests
