/*
 * Checks that adding AppInitializer changes nothing by itself: its settings, 60 frames a second
 * and single touch, take hold when the runtime steps its first frame. Both tests therefore look at
 * the state before and after one Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSettings.hpp"
#include "game/scenes/AppInitializer.hpp"

namespace {

TEST(BootAppInitializer, FirstFrameFixesTheFrameRateAndTurnsMultiTouchOff) {
    Engine::Runtime runtime;
    Engine::GameObject::Create("App Initializer").AddComponent<AppInitializer>();
    EXPECT_EQ(Engine::Application::targetFrameRate(), -1) << "the platform default until the first frame";
    EXPECT_TRUE(Engine::InputSettings::multiTouchEnabled());
    runtime.Step();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(Engine::InputSettings::multiTouchEnabled());
}

TEST(BootAppInitializer, AfterTheFirstFrameTwoTapsAtOnceAreOne) {
    Engine::Runtime runtime;
    Engine::GameObject::Create("App Initializer").AddComponent<AppInitializer>();
    Engine::Input::PushTap();
    Engine::Input::PushTap();
    EXPECT_EQ(Engine::Input::GetPointerDownCount(), 2) << "multi-touch is on until the first frame";
    runtime.Step();
    // The same two pushes as before the step, so the drop from 2 to 1 comes from the changed
    // setting and not from different input.
    Engine::Input::PushTap();
    Engine::Input::PushTap();
    EXPECT_EQ(Engine::Input::GetPointerDownCount(), 1);
}

}  // namespace
