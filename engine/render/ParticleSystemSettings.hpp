#pragma once

#include <cstdint>

#include "engine/core/Color.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace Engine {

class AssetReader;

// The authored look of a particle effect, as content gives it; applied to a system before it plays.
struct ParticleSystemSettings {
    float duration = 1.0f;
    bool looping = false;
    float startLifetime = 1.0f;
    float startSpeed = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float rateOverTime = 0.0f;
    int burstCount = 0;
    int maxParticles = 1;
    float gravityModifier = 0.0f;
    ParticleSystem::SimulationSpace simulationSpace = ParticleSystem::SimulationSpace::Local;
    std::uint32_t randomSeed = 0;
    // The size-over-lifetime curve, from birth to death (its multiplier stays the system's).
    float sizeCurveStart = 1.0f;
    float sizeCurveEnd = 1.0f;

    // Reads every field; a value out of range fails naming the field (ContentError).
    static ParticleSystemSettings Read(const AssetReader& reader);
    // Sets the system's authored fields and turns its size-over-lifetime curve on.
    void ApplyTo(ParticleSystem& system) const;
};

}  // namespace Engine
