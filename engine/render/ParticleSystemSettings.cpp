#include "engine/render/ParticleSystemSettings.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/AssetReader.hpp"

namespace Engine {

namespace {

constexpr std::pair<ParticleSystem::SimulationSpace, std::string_view> SimulationSpaces[] = {
    {ParticleSystem::SimulationSpace::Local, "Local"}, {ParticleSystem::SimulationSpace::World, "World"}};

float Positive(const AssetReader& reader, std::string_view key) {
    const float value = reader.Float(key);
    if (!(value > 0.0f)) {
        reader.Fail(key, "expected a number above 0");
    }
    return value;
}

float NotNegative(const AssetReader& reader, std::string_view key) {
    const float value = reader.Float(key);
    if (value < 0.0f) {
        reader.Fail(key, "expected a number of 0 or more");
    }
    return value;
}

int AtLeast(const AssetReader& reader, std::string_view key, int minimum, const char* meaning) {
    const int value = reader.Int(key);
    if (value < minimum) {
        reader.Fail(key, meaning);
    }
    return value;
}

}  // namespace

ParticleSystemSettings ParticleSystemSettings::Read(const AssetReader& reader) {
    ParticleSystemSettings settings;
    settings.duration = Positive(reader, "duration");
    settings.looping = reader.Bool("looping");
    settings.startLifetime = Positive(reader, "startLifetime");
    settings.startSpeed = reader.Float("startSpeed");
    settings.startSize = NotNegative(reader, "startSize");
    settings.startColor = reader.ColorValue("startColor");
    settings.rateOverTime = NotNegative(reader, "rateOverTime");
    settings.burstCount = AtLeast(reader, "burstCount", 0, "expected a whole number of 0 or more");
    settings.maxParticles =
        AtLeast(reader, "maxParticles", 1, "a particle system holds at least one particle");
    settings.gravityModifier = reader.Float("gravityModifier");
    settings.simulationSpace = reader.Enum("simulationSpace", SimulationSpaces);
    settings.randomSeed =
        static_cast<std::uint32_t>(AtLeast(reader, "randomSeed", 0, "expected a whole number of 0 or more"));
    settings.sizeCurveStart = NotNegative(reader, "sizeCurveStart");
    settings.sizeCurveEnd = NotNegative(reader, "sizeCurveEnd");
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
