#include "engine/render/ParticleSystemSettings.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetReader.hpp"

namespace Engine {

namespace {

constexpr std::pair<ParticleSystem::SimulationSpace, std::string_view> SimulationSpaces[] = {
    {ParticleSystem::SimulationSpace::Local, "Local"}, {ParticleSystem::SimulationSpace::World, "World"}};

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
    settings.randomSeed = static_cast<std::uint32_t>(reader.IntAtLeast("randomSeed", 0));
    settings.sizeCurveStart = reader.NonNegativeFloat("sizeCurveStart");
    settings.sizeCurveEnd = reader.NonNegativeFloat("sizeCurveEnd");
    return settings;
}

void ParticleSystemSettings::ApplyTo(ParticleSystem& system) const {
    system.duration = duration;
    system.looping = looping;
    system.startLifetime = startLifetime;
    system.startSpeed = startSpeed;
    system.startSize = startSize;
    system.startColor = startColor;
    system.rateOverTime = rateOverTime;
    system.burstCount = burstCount;
    system.maxParticles = maxParticles;
    system.gravityModifier = gravityModifier;
    system.simulationSpace = simulationSpace;
    system.randomSeed = randomSeed;
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.curveStart = sizeCurveStart;
    system.sizeOverLifetime.curveEnd = sizeCurveEnd;
}

}  // namespace Engine
