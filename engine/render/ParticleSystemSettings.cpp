/*
 * Turns authored content into particle settings and hands them to a system. Read checks ranges
 * while it fills a fresh value, which ApplyTo then copies whole into the target.
 */
#include "engine/render/ParticleSystemSettings.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetReader.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Engine {

namespace {

// The spellings content may use; a new simulation space needs a row here before Read can accept
// it.
constexpr std::pair<ParticleSystemSettings::SimulationSpace, std::string_view> SimulationSpaces[] = {
    {ParticleSystemSettings::SimulationSpace::Local, "Local"},
    {ParticleSystemSettings::SimulationSpace::World, "World"}};

}  // namespace

ParticleSystemSettings ParticleSystemSettings::Read(const AssetReader& reader) {
    ParticleSystemSettings settings;
    settings.duration = reader.PositiveFloat("duration");
    settings.looping = reader.Bool("looping");
    settings.startLifetime = reader.PositiveFloat("startLifetime");
    settings.startSpeed = reader.Float("startSpeed");
    settings.startSize = reader.NonNegativeFloat("startSize");
    settings.startColor = reader.ColorValue("startColor");
    settings.rateOverTime = reader.NonNegativeFloat("rateOverTime");
    settings.burstCount = reader.IntAtLeast("burstCount", 0);
    settings.maxParticles =
        reader.IntAtLeast("maxParticles", 1, "a particle system holds at least one particle");
    settings.gravityModifier = reader.Float("gravityModifier");
    settings.simulationSpace = reader.Enum("simulationSpace", SimulationSpaces);
    // The reader has already refused negative numbers, so the cast keeps the value.
    settings.randomSeed = static_cast<std::uint32_t>(reader.IntAtLeast("randomSeed", 0));
    settings.sizeCurveStart = reader.NonNegativeFloat("sizeCurveStart");
    settings.sizeCurveEnd = reader.NonNegativeFloat("sizeCurveEnd");
    return settings;
}

void ParticleSystemSettings::ApplyTo(ParticleSystem& system) const {
    // Only the settings change here: the buffer and the generator follow at the system's Awake or
    // next Play. Live particles keep their size and lifetime.
    system.settings = *this;
    system.sizeOverLifetime.enabled = true;
}

}  // namespace Engine
