#pragma once

#include <cstdint>

#include "engine/core/Color.hpp"

namespace Engine {

class AssetReader;
class ParticleSystem;

// The authored look of a particle effect, as content gives it and as a ParticleSystem holds it.
struct ParticleSystemSettings {
    enum class SimulationSpace {
        // Particles live in the object's frame and move with it.
        Local,
        // Particles are left behind where they were emitted.
        World,
    };

    float duration = 1.0f;
    bool looping = false;
    float startLifetime = 1.0f;
    float startSpeed = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Particles per second while emitting, and particles emitted at once when played.
    float rateOverTime = 0.0f;
    int burstCount = 0;
    // The size of the particle buffer: a system reserves it at Awake, and again at a Play after a change.
    int maxParticles = 1;
    // Scales the physics world's gravity, (0, -9.81, 0) unless the game changed it.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // 0 takes the next seed of the Runtime's sequence at Awake (so systems created in the same
    // order get the same seeds on every run); any other value is the seed itself, applied at Awake
    // or at the next Play after a change.
    std::uint32_t randomSeed = 0;
    // The size-over-lifetime curve, linear from birth to death (its multiplier and whether it is
    // on stay the system's).
    float sizeCurveStart = 1.0f;
    float sizeCurveEnd = 1.0f;

    // Reads every field; a value out of range fails naming the field (ContentError).
    static ParticleSystemSettings Read(const AssetReader& reader);
    // Gives the system these settings and turns its size-over-lifetime curve on.
    void ApplyTo(ParticleSystem& system) const;
};

}  // namespace Engine
