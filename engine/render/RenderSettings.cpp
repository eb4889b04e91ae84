/*
 * Stores the sky, light and background values in a subsystem of the current Runtime and serves
 * them through static accessors. Setters write through State(), while getters read through Find()
 * and answer with the class defaults when it gives nullptr. A default therefore has to agree in
 * two places: the state's member initialiser and the getter's fallback.
 */
#include "engine/render/RenderSettings.hpp"

#include "engine/core/Runtime.hpp"

namespace Engine {

namespace {

// The values behind RenderSettings, one set per Runtime.
struct RenderSettingsState : Subsystem {
    explicit RenderSettingsState(Runtime& /*runtime*/) {}

    Material* skybox = nullptr;
    // Normalised here because kDefaultSunDirection is not quite unit length, and the getter's
    // fallback normalises it the same way.
    Vector3 sunDirection = RenderSettings::kDefaultSunDirection.normalized();
    Color sunColor = RenderSettings::kDefaultSunColor;
    Color ambientLight = RenderSettings::kDefaultAmbientLight;
    Color backgroundColor = RenderSettings::kDefaultBackgroundColor;
};

// May return nullptr, which is how a getter learns that there are no stored settings to read.
const RenderSettingsState* Find() {
    return Runtime::Current().FindSubsystem<RenderSettingsState>();
}

RenderSettingsState& State() {
    return Runtime::Current().GetSubsystem<RenderSettingsState>();
}

}  // namespace

Material* RenderSettings::skybox() {
    const RenderSettingsState* state = Find();
    return state != nullptr ? state->skybox : nullptr;
}

void RenderSettings::SetSkybox(Material* material) {
    State().skybox = material;
}

Vector3 RenderSettings::sunDirection() {
    const RenderSettingsState* state = Find();
    return state != nullptr ? state->sunDirection : kDefaultSunDirection.normalized();
}

void RenderSettings::SetSunDirection(Vector3 direction) {
    const Vector3 unit = direction.normalized();
    // The test comes before State() is touched, so a rejected direction changes nothing; a NaN
    // length fails the comparison as well.
    if (unit.sqrMagnitude() > 0.0f) {
        State().sunDirection = unit;
    }
}

Color RenderSettings::sunColor() {
    const RenderSettingsState* state = Find();
    return state != nullptr ? state->sunColor : kDefaultSunColor;
}

void RenderSettings::SetSunColor(Color color) {
    State().sunColor = color;
}

Color RenderSettings::ambientLight() {
    const RenderSettingsState* state = Find();
    return state != nullptr ? state->ambientLight : kDefaultAmbientLight;
}

void RenderSettings::SetAmbientLight(Color color) {
    State().ambientLight = color;
}

Color RenderSettings::backgroundColor() {
    const RenderSettingsState* state = Find();
    return state != nullptr ? state->backgroundColor : kDefaultBackgroundColor;
}

void RenderSettings::SetBackgroundColor(Color color) {
    State().backgroundColor = color;
}

}  // namespace Engine
