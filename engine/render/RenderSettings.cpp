#include "engine/render/RenderSettings.hpp"

#include "engine/core/Runtime.hpp"

namespace Engine {

namespace {

// The values behind RenderSettings, one set per Runtime.
struct RenderSettingsState : Subsystem {
    explicit RenderSettingsState(Runtime& /*runtime*/) {}

    Material* skybox = nullptr;
};

}  // namespace

Material* RenderSettings::skybox() {
    const RenderSettingsState* state = Runtime::Current().FindSubsystem<RenderSettingsState>();
    return state != nullptr ? state->skybox : nullptr;
}

void RenderSettings::SetSkybox(Material* material) {
    Runtime::Current().GetSubsystem<RenderSettingsState>().skybox = material;
}

}  // namespace Engine
