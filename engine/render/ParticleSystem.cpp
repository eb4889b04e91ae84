/*
 * Simulates a particle effect on the CPU and answers how its particles look now. An update ages,
 * moves and compacts the live particles first, then emits new ones into the slots this freed.
 * Play, Stop and Clear share one walk, Apply, which runs the matching Self method here and, if
 * asked, on the systems below. Playing and emitting are separate flags, so a finished cycle can
 * stop emitting while its last particles age out. Awake has to run before anything can be emitted,
 * because it sizes the buffer and picks the seed.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

namespace {

// The physics world's own default, for a Runtime that has no physics world (a particle effect
// does not create one).
constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

Vector3 WorldGravity() {
    return PhysicsWorld::Find() != nullptr ? PhysicsWorld::gravity() : kDefaultGravity;
}

// Hands out the seeds of systems that do not author one, in the order they awake.
struct ParticleSeedSequence : Subsystem {
    explicit ParticleSeedSequence(Runtime& /*runtime*/) {}

    // Multiplying by an odd constant is one-to-one modulo 2^32, so seeds repeat only after the
    // counter wraps.
    std::uint32_t Next() { return ++issued * 0x9E3779B9u; }

    std::uint32_t issued = 0;
};

// Age as a fraction of the lifetime, in [0, 1]; a particle without lifetime is at its end.
float NormalizedAge(const ParticleSystem::Particle& particle) {
    return particle.lifetime > 0.0f ? Mathf::Clamp01(particle.age / particle.lifetime) : 1.0f;
}

}  // namespace

void ParticleSystem::Awake() {
    EnableUpdate();
    seed_ = settings.randomSeed != 0 ? settings.randomSeed
                                     : Runtime::Current().GetSubsystem<ParticleSeedSequence>().Next();
    appliedSeed_ = settings.randomSeed;
    ApplyAuthoredChanges();
}

void ParticleSystem::ApplyAuthoredChanges() {
    // bufferSize_, not the vector's capacity, is the limit Emit obeys. Particles are kept in
    // emission order, so shrinking drops the newest ones.
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, settings.maxParticles));
    if (wanted != bufferSize_) {
        bufferSize_ = wanted;
        if (particles_.size() > wanted) {
            particles_.resize(wanted);
        }
        particles_.reserve(wanted);
    }
    // Only a changed, non-zero seed resets the generator. Replaying with the same seed continues
    // the random sequence, and going back to 0 keeps the current state.
    if (settings.randomSeed != 0 && settings.randomSeed != appliedSeed_) {
        seed_ = settings.randomSeed;
        appliedSeed_ = settings.randomSeed;
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    DrawableRegistry::Current().Add(*this);
}

void ParticleSystem::OnDisable() {
    StopSelf();
    ClearSelf();
    if (DrawableRegistry* registry = DrawableRegistry::Find()) {
        registry->Remove(*this);
    }
}

void ParticleSystem::Play(bool withChildren) {
    Apply(withChildren, &ParticleSystem::PlaySelf);
}

void ParticleSystem::Stop(bool withChildren) {
    Apply(withChildren, &ParticleSystem::StopSelf);
}

void ParticleSystem::Clear(bool withChildren) {
    Apply(withChildren, &ParticleSystem::ClearSelf);
}

void ParticleSystem::Apply(bool withChildren, void (ParticleSystem::*action)()) {
    (this->*action)();
    if (withChildren) {
        ApplyBelow(transform(), action);
    }
}

// The walk passes through objects without a system, so systems below a plain grouping object are
// reached too. The node it starts from is left to Apply.
void ParticleSystem::ApplyBelow(const Transform& node, void (ParticleSystem::*action)()) {
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const Transform& child = node.GetChild(i);
        if (ParticleSystem* system = child.gameObject().GetComponent<ParticleSystem>()) {
            (system->*action)();
        }
        ApplyBelow(child, action);
    }
}

void ParticleSystem::PlaySelf() {
    if (!HasAwoken() || !gameObject().activeInHierarchy()) {
        return;
    }
    // Has to precede the burst, which is then cut to the new buffer size and drawn from the new
    // seed.
    ApplyAuthoredChanges();
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings.burstCount);
}

void ParticleSystem::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::ClearSelf() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // The subtraction is unsigned and relies on the live count never exceeding bufferSize_. With
    // 64 slots and 60 live particles, a request for 10 emits 4. Before Awake the size is 0, so
    // nothing is emitted.
    const std::size_t room = bufferSize_ - particles_.size();
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
    const std::size_t emitted = std::min(room, wanted);
    if (emitted == 0) {
        return;
    }
    const Vector3 start = settings.simulationSpace == ParticleSystemSettings::SimulationSpace::World
                              ? transform().position()
                              : Vector3::zero();
    for (std::size_t i = 0; i < emitted; ++i) {
        // Lifetime and size are copied at birth, so changing those settings affects later
        // particles only.
        particles_.push_back(
            {start, NextDirection() * settings.startSpeed, 0.0f, settings.startLifetime, settings.startSize});
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    // Gravity is a world direction; local particles feel it turned into the object's frame.
    Vector3 gravity;
    if (settings.gravityModifier != 0.0f) {
        gravity = WorldGravity() * settings.gravityModifier;
        if (settings.simulationSpace == ParticleSystemSettings::SimulationSpace::Local) {
            gravity = transform().InverseTransformDirection(gravity);
        }
    }
    // Compacted in place, in emission order, so the buffer never moves.
    std::size_t kept = 0;
    // kept never passes the particle being read, so survivors can be written back while the loop
    // runs.
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            continue;
        }
        // Velocity changes before position, so the new velocity already counts in this step: from
        // rest, with gravity -10 and a step of 0.5, velocity becomes -5 and position -2.5.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        particles_[kept++] = particle;
    }
    particles_.resize(kept);

    if (emitting_) {
        time_ += deltaTime;
        // The fraction left over is carried to the next step, so slow rates still emit. At 10 per
        // second and steps of 0.25, the first step gives 2.5, emits 2 and keeps 0.5; the next
        // reaches 3 and emits 3.
        emitCarry_ += settings.rateOverTime * deltaTime;
        const float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        // The limit is applied while the count is still a float, since converting one too large
        // for an int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(bufferSize_))));
        if (time_ >= settings.duration) {
            // The zero check keeps fmod from dividing by zero. A long step gives one burst however
            // many cycles it spans: with duration 1, a time of 3.25 wraps to 0.25.
            if (settings.looping && settings.duration > 0.0f) {
                time_ = std::fmod(time_, settings.duration);
                Emit(settings.burstCount);
            } else if (!settings.looping) {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

float ParticleSystem::NextUnit() {
    // SplitMix32-style step: cheap, full period, and every state (0 included) is valid.
    seed_ += 0x9E3779B9u;
    std::uint32_t z = seed_;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(z >> 8) * (1.0f / 16777216.0f);
}

// A uniform height z with a uniform angle covers the sphere evenly, without crowding at the poles.
// The radius completes the unit length: z = 0.6 gives 0.8.
Vector3 ParticleSystem::NextDirection() {
    const float z = 2.0f * NextUnit() - 1.0f;
    const float angle = 2.0f * Mathf::PI * NextUnit();
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// The start colour is read from the settings at each call, so changing it recolours live particles
// too.
Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!colorOverLifetime.enabled) {
        return settings.startColor;
    }
    return settings.startColor * colorOverLifetime.color.Evaluate(NormalizedAge(particle));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (!sizeOverLifetime.enabled) {
        return particle.size;
    }
    // A particle of size 2 at half its life, on a curve from 1 to 0 with multiplier 1.5, measures
    // 2 * 0.5 * 1.5 = 1.5.
    return particle.size *
           Mathf::Lerp(settings.sizeCurveStart, settings.sizeCurveEnd, NormalizedAge(particle)) *
           sizeOverLifetime.multiplier;
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return settings.simulationSpace == ParticleSystemSettings::SimulationSpace::World
               ? particle.position
               : transform().TransformPoint(particle.position);
}

}  // namespace Engine
