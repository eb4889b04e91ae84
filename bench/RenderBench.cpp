/*
 * Measures what a frame costs with particles, a trail and a constraint running, and what one
 * camera projection costs. The frame benchmark builds its scene inside a fresh Runtime, drives it
 * with one step lambda, and runs that lambda both as untimed warm-up and as the timed loop. The
 * allocation counter is read between the two, so building the scene and filling its buffers stay
 * out of the reported figure.
 */
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace {

// A match's worth of render state: 30 glittering coins (looping, emitting, full buffers), a tap
// effect that bursts every 20 frames and follows the bird through a constraint, and the bird's
// trail. Time per frame and heap allocations per frame once every buffer has filled.
void BM_RenderStateFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject& bird = Engine::GameObject::Create("Bird");
    Engine::TrailRenderer& trail =
        Engine::GameObject::Create("Trail", &bird.transform()).AddComponent<Engine::TrailRenderer>();
    std::vector<Engine::ParticleSystem*> coins;
    for (int i = 0; i < 30; ++i) {
        Engine::GameObject& coin = Engine::GameObject::Create("Coin");
        // Kept inactive while the settings are filled in, so the activation below already meets
        // the final values.
        coin.SetActive(false);
        Engine::ParticleSystem& glitter = coin.AddComponent<Engine::ParticleSystem>();
        glitter.settings.looping = true;
        // 40 particles a second living 2 seconds would make 80 at once, more than the 64 allowed,
        // so the cap is what bounds each coin and its buffer runs full.
        glitter.settings.rateOverTime = 40.0f;
        glitter.settings.startLifetime = 2.0f;
        glitter.settings.maxParticles = 64;
        glitter.settings.gravityModifier = 0.2f;
        glitter.colorOverLifetime.enabled = true;
        glitter.colorOverLifetime.color.keys = {{0.0f, Engine::Color::white()},
                                                {1.0f, Engine::Color::clear()}};
        coin.SetActive(true);
        coin.transform().SetPosition({static_cast<float>(i) * 5.0f, 3.0f, 0.0f});
        coins.push_back(&glitter);
    }
    Engine::GameObject& tapEffect = Engine::GameObject::Create("Tap Effect");
    Engine::ParticleSystem& tap = tapEffect.AddComponent<Engine::ParticleSystem>();
    tap.settings.simulationSpace = Engine::ParticleSystemSettings::SimulationSpace::World;
    tapEffect.AddComponent<Engine::PositionConstraint>().SetSource(0, bird, 1.0f);
    Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
    for (Engine::ParticleSystem* coin : coins) {
        coin->Play();
    }

    // Shared by warm-up and measurement: the bird keeps moving on, and the first measured frame is
    // number 240, a multiple of 20, so it starts with a burst.
    std::int64_t frame = 0;
    auto step = [&] {
        bird.transform().SetPosition({static_cast<float>(frame) * 0.1f, 2.0f, 20.0f});
        if (frame % 20 == 0) {
            tap.Play();
        }
        runtime.Step();
        ++frame;
    };
    for (int i = 0; i < 240; ++i) {
        step();
    }

    // Read after the warm-up, or the growth of the buffers would be spread over the measured
    // frames.
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    // A sample of the state after the last frame, not an average over the run.
    int live = tap.particleCount() + trail.positionCount();
    for (const Engine::ParticleSystem* coin : coins) {
        live += coin->particleCount();
    }
    benchmark::DoNotOptimize(Engine::Camera::main()->WorldToViewportPoint(bird.transform().position()));
    state.counters["live_particles_and_points"] = static_cast<double>(live);
    state.counters["allocations_per_frame"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderStateFrame);

// The death-margin check's projection.
void BM_CameraWorldToViewportPoint(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject& rig = Engine::GameObject::Create("Camera Rig");
    Engine::GameObject& object = Engine::GameObject::Create("Main Camera", &rig.transform());
    object.transform().SetLocalEulerAngles({10.0f, 5.0f, 0.0f});
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    Engine::Vector3 bird{3.0f, 4.0f, 20.0f};
    for (auto _ : state) {
        // Moves the point on each pass, so the compiler can't compute one projection and reuse it.
        bird.x += 1e-3f;
        benchmark::DoNotOptimize(camera.WorldToViewportPoint(bird));
    }
}
BENCHMARK(BM_CameraWorldToViewportPoint);

}  // namespace
