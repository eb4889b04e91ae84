#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/ParticleSystemSettings.hpp"

namespace Engine {

class Transform;

// A burst-and-emit particle effect, simulated in the component update with the frame's scaled
// delta (so it runs headless too) and drawn by the renderer. Play starts it: the burst at once,
// then rateOverTime particles a second for `duration` seconds (again and again when looping,
// with the burst at each new cycle). Stop ends the emission; live particles then age out. Clear
// removes the live particles. With withChildren, Play / Stop / Clear reach every system of the
// object's subtree (one system an object, as the effects are authored).
//
// The particle buffer is reserved at Awake for settings.maxParticles (and only again when it
// changes); emission beyond it is dropped, so nothing is allocated while the effect runs.
// Emission directions are uniform on the unit sphere, drawn from the system's own seeded
// generator: the same scene gives the same particles on every run.
class ParticleSystem : public Component {
public:
    struct Particle {
        // In the simulation space (see WorldPositionOf).
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        // The start size; SizeOf applies the size-over-lifetime module.
        float size = 1.0f;
    };

    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    };
    // size at age t = startSize * curve(t) * multiplier, the curve being the settings'.
    struct SizeOverLifetime {
        bool enabled = false;
        float multiplier = 1.0f;
    };

    // Authored. Until content gives its own, a burst of ten that shrinks away.
    ParticleSystemSettings settings{
        .startSpeed = 5.0f, .burstCount = 10, .maxParticles = 64, .sizeCurveEnd = 0.0f};
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;

    // Restarts the cycle and emits the burst, also when already playing. A system that has not
    // awoken or whose object is inactive does not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now (as many as the buffer holds).
    void Emit(int count);

    // From Play until Stop, or until a finished non-looping cycle has no live particles left.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or live particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now, with the over-lifetime modules applied.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Vector3 WorldPositionOf(const Particle& particle) const;

protected:
    void Awake() override;
    void Update() override;
    // Joins the Runtime's DrawableRegistry.
    void OnEnable() override;
    // A deactivated effect is reset (stopped, without particles) and leaves the registry.
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    // Calls action on this system, then, with withChildren, on the systems below its object.
    void Apply(bool withChildren, void (ParticleSystem::*action)());
    static void ApplyBelow(const Transform& node, void (ParticleSystem::*action)());
    // Takes up a changed settings.maxParticles or randomSeed (none of them changes per frame).
    void ApplyAuthoredChanges();
    void Simulate(float deltaTime);
    float NextUnit();
    Vector3 NextDirection();

    std::vector<Particle> particles_;
    std::size_t bufferSize_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    // Generator state, and the authored seed it was last set from (0: the Runtime's sequence).
    std::uint32_t seed_ = 1;
    std::uint32_t appliedSeed_ = 0;
};

}  // namespace Engine
