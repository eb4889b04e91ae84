#pragma once

#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Gradient.hpp"

namespace Engine {

// A burst-and-emit particle effect, simulated in the frame (so it runs headless too) and drawn
// by the renderer. Play starts it (with its bursts), Stop stops the emission; live particles
// then fade out. Children's systems follow Play / Stop when withChildren is set.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    };
    // size at age t = startSize * curve(t) * multiplier; the curve is linear from start to end.
    struct SizeOverLifetime {
        bool enabled = false;
        float curveStart = 1.0f;
        float curveEnd = 0.0f;
        float multiplier = 1.0f;
    };

    // Authored.
    float duration = 1.0f;
    bool looping = false;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Particles per second while emitting, and particles emitted at once when played.
    float rateOverTime = 0.0f;
    int burstCount = 10;
    int maxParticles = 64;
    float gravityModifier = 0.0f;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now, with the over-lifetime modules applied.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    unsigned seed_ = 1;
};

}  // namespace Engine
