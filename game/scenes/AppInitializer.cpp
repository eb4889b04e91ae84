/*
 * Requests 60 frames per second and single-touch input once, when the component starts.
 */
#include "game/scenes/AppInitializer.hpp"

#include "engine/core/Application.hpp"
#include "engine/input/InputSettings.hpp"

void AppInitializer::Start() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    Engine::InputSettings::SetMultiTouchEnabled(false);
}
