/*
 * Checks a particle system from Play to the death of its last particle, plus its modules, seeds,
 * simulation spaces and gravity. MakeSystem builds a system with small known defaults; tests then
 * drive it by Play, Stop and Clear and advance time through the runtime. A step is 1/60 second, as
 * 30 frames bring the cycle time to 0.5, and the expected counts rest on that. A Runtime is
 * constructed before any object is made. The tree fixture nests three systems to show which calls
 * reach descendants, while Velocities, SameExactly and RecordedRun support the comparisons of
 * random directions.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ParticleSystemSettings.hpp"

using namespace Engine;

namespace {

using Configure = std::function<void(ParticleSystem&)>;

// Authored values are set before Awake, as a scene build does: the object wakes when activated.
ParticleSystem& MakeSystem(const Configure& configure = {}, Transform* parent = nullptr,
                           const char* name = "Effect") {
    GameObject& object = GameObject::Create(name, parent);
    // Has to come before AddComponent, so that waking waits for SetActive(true) below.
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // These make counts easy to predict: ten particles at once, none over time, each living 60
    // frames. They are set before configure runs, so a test can override them.
    system.settings.startLifetime = 1.0f;
    system.settings.burstCount = 10;
    system.settings.rateOverTime = 0.0f;
    // Calling an empty std::function throws std::bad_function_call, so the default argument has to
    // be skipped.
    if (configure) {
        configure(system);
    }
    object.SetActive(true);
    return system;
}

TEST(RenderParticles, PlayEmitsTheBurstAtOnce) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) { s.settings.burstCount = 7; });
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.isEmitting());
    EXPECT_EQ(system.particleCount(), 7);
    // Three frames are far short of the one-second lifetime and the rate is zero, so the count
    // must not change.
    runtime.StepFrames(3);
    EXPECT_EQ(system.particleCount(), 7);
}

TEST(RenderParticles, PlayWhilePlayingRestartsTheCycleWithAnotherBurst) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.burstCount = 4;
        s.settings.duration = 1.0f;
    });
    system.Play();
    runtime.StepFrames(30);
    EXPECT_NEAR(system.time(), 0.5f, 1e-4f);
    system.Play();
    EXPECT_EQ(system.time(), 0.0f);
    // The 4 earlier particles are only 0.5 s old and stay; the new burst adds 4 more.
    EXPECT_EQ(system.particleCount(), 8);
}

TEST(RenderParticles, BurstBeyondTheBufferIsCappedAndTheBufferNeverMoves) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.maxParticles = 8;
        s.settings.burstCount = 5;
        s.settings.rateOverTime = 120.0f;
        s.settings.looping = true;
        s.settings.duration = 0.25f;
    });
    // Read before the first Play: the buffer already has its full room once the system is awake.
    const std::size_t capacity = system.particles().capacity();
    EXPECT_GE(capacity, 8u);
    system.Play();
    const Engine::ParticleSystem::Particle* buffer = system.particles().data();
    system.Play();
    // The first burst of 5 fits; the second finds room for only 3 of its 5.
    EXPECT_EQ(system.particleCount(), 8);
    // Presses on the cap from three sides: 2 particles per frame from the rate, a repeated burst
    // when a 15-frame cycle ends, and an extra Play every 17 frames. A reallocation along the way
    // would show below as a changed capacity or data pointer.
    for (int frame = 0; frame < 240; ++frame) {
        runtime.Step();
        if (frame % 17 == 0) {
            system.Play();
        }
        ASSERT_LE(system.particleCount(), 8);
    }
    system.Clear();
    system.Play();
    EXPECT_EQ(system.particles().capacity(), capacity);
    EXPECT_EQ(system.particles().data(), buffer);
}

TEST(RenderParticles, ChangedMaxParticlesTakesEffectAtTheNextPlay) {
    Runtime runtime;
    // Made without MakeSystem, so the object is active while the component is added and the
    // settings change only afterwards; Play has to pick them up.
    ParticleSystem& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.settings.maxParticles = 100;
    system.settings.burstCount = 90;
    system.Play();
    EXPECT_EQ(system.particleCount(), 90);
    system.settings.maxParticles = 20;
    system.Play();
    // The 90 particles of the first Play exceed the new limit, so the count has to come down,
    // although Play otherwise adds to what is there.
    EXPECT_EQ(system.particleCount(), 20);
}

// At 30 per second a frame is worth half a particle: 0.5 after one frame emits none, 1.0 after two
// emits one, and 60 frames give 30. The long duration and lifetime keep the cycle's end and deaths
// out of the count.
TEST(RenderParticles, RateEmitsWholeParticlesAndCarriesTheFraction) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.burstCount = 0;
        s.settings.rateOverTime = 30.0f;
        s.settings.duration = 10.0f;
        s.settings.startLifetime = 5.0f;
    });
    system.Play();
    runtime.StepFrames(1);
    EXPECT_EQ(system.particleCount(), 0);
    runtime.StepFrames(1);
    EXPECT_EQ(system.particleCount(), 1);
    runtime.StepFrames(58);
    EXPECT_EQ(system.particleCount(), 30);
}

TEST(RenderParticles, StopEndsEmissionAndLiveParticlesAgeOut) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.burstCount = 10;
        s.settings.rateOverTime = 60.0f;
        s.settings.looping = true;
        s.settings.startLifetime = 0.5f;
    });
    system.Play();
    runtime.StepFrames(5);
    const int alive = system.particleCount();
    // 10 from the burst plus one per frame, at 60 per second, for 5 frames.
    EXPECT_EQ(alive, 15);
    system.Stop();
    EXPECT_FALSE(system.isEmitting());
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    // 25 frames after Play the oldest particles are about 0.42 s old, under the lifetime of 0.5 s.
    // After 15 more frames the youngest, emitted in frame 5, are about 0.58 s old, so none is
    // left.
    runtime.StepFrames(20);
    EXPECT_EQ(system.particleCount(), alive) << "nothing emitted after Stop, nothing old enough to die";
    runtime.StepFrames(15);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST(RenderParticles, ClearRemovesParticlesButKeepsPlaying) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) { s.settings.duration = 5.0f; });
    system.Play();
    // Clear empties the buffer but leaves the cycle running, the reverse of Stop, which ends
    // emission and leaves the particles.
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_TRUE(system.isEmitting());
}

TEST(RenderParticles, NonLoopingCycleEndsEmissionThenPlayingEndsWithTheLastParticle) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.burstCount = 3;
        s.settings.duration = 0.5f;
        s.settings.startLifetime = 1.0f;
    });
    system.Play();
    // The 0.5 s cycle ends at frame 30. Checking at frames 29 and 31 leaves one frame on each
    // side, so rounding in the summed time can't decide the result.
    runtime.StepFrames(29);
    EXPECT_TRUE(system.isEmitting());
    runtime.StepFrames(2);
    EXPECT_FALSE(system.isEmitting());
    // When a cycle runs out by itself, isPlaying() holds until the burst's particles die at about
    // frame 60; after Stop it is false at once. Frame 71 is well past that point.
    EXPECT_TRUE(system.isPlaying());
    runtime.StepFrames(40);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST(RenderParticles, LoopingRepeatsTheBurstEveryCycle) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.burstCount = 5;
        s.settings.looping = true;
        s.settings.duration = 0.5f;
        // Longer than the 61 frames stepped, so no particle dies and the counts 5, 10 and 15 show
        // one, two and three bursts.
        s.settings.startLifetime = 10.0f;
    });
    system.Play();
    runtime.StepFrames(29);
    EXPECT_EQ(system.particleCount(), 5);
    runtime.StepFrames(2);
    EXPECT_EQ(system.particleCount(), 10);
    runtime.StepFrames(30);
    EXPECT_EQ(system.particleCount(), 15);
    EXPECT_TRUE(system.isEmitting());
}

// Root has Child and Holder directly below it, and Holder carries Grandchild. Child and Grandchild
// sit on separate branches, so a call on Child must not reach Grandchild, and a call on Root has
// to pass through Holder, which has no system itself.
class RenderParticlesTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = &MakeSystem({}, nullptr, "Root");
        child = &MakeSystem({}, &root->transform(), "Child");
        // A system two levels down, under an object without one.
        GameObject& holder = GameObject::Create("Holder", &root->transform());
        grandchild = &MakeSystem({}, &holder.transform(), "Grandchild");
    }

    // The order is root, child, grandchild, the same as in Counts(), and the expected lists below
    // depend on it.
    std::vector<bool> Playing() const {
        return {root->isPlaying(), child->isPlaying(), grandchild->isPlaying()};
    }
    std::vector<int> Counts() const {
        return {root->particleCount(), child->particleCount(), grandchild->particleCount()};
    }

    // Being a member, it is constructed before SetUp runs and creates the objects.
    Runtime runtime;
    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* grandchild = nullptr;
};

TEST_F(RenderParticlesTree, PlayWithChildrenReachesTheWholeSubtree) {
    root->Play();
    EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Counts(), (std::vector<int>{10, 10, 10}));
}

TEST_F(RenderParticlesTree, PlayWithoutChildrenPlaysOnlyItself) {
    root->Play(false);
    EXPECT_EQ(Playing(), (std::vector<bool>{true, false, false}));
}

TEST_F(RenderParticlesTree, ChildPlaysOnlyItsOwnSubtree) {
    child->Play();
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, false}));
}

// No frame is stepped here, so particles can't age out: Stop leaves the 10 of each system in
// place, and only Clear changes the counts.
TEST_F(RenderParticlesTree, StopAndClearFollowWithChildren) {
    root->Play();
    root->Stop(false);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, true}));
    root->Stop();
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Counts(), (std::vector<int>{10, 10, 10}));
    root->Clear(false);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 10, 10}));
    root->Clear();
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(RenderParticlesTree, InactiveSystemsDoNotPlay) {
    // Root's Play skips the inactive child yet still gets to the grandchild on the other branch.
    child->gameObject().SetActive(false);
    root->Play();
    EXPECT_EQ(Playing(), (std::vector<bool>{true, false, true}));
}

TEST_F(RenderParticlesTree, DeactivationResetsTheEffect) {
    root->Play();
    // Deactivating the root reaches the systems below it as well: all three stop and lose their
    // particles, and activating again does not restart them.
    root->gameObject().SetActive(false);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    root->gameObject().SetActive(true);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
}

struct ModuleCase {
    float age;  // of a lifetime of 2
    Color color;
    float size;
};

// Gradient red -> blue over a start colour with alpha 0.5; size curve 1 -> 0 times 3 on a start
// size of 2.
const ModuleCase kModuleCases[] = {
    {0.0f, {1, 0, 0, 0.5f}, 6.0f},
    {1.0f, {0.5f, 0, 0.5f, 0.5f}, 3.0f},
    {2.0f, {0, 0, 1, 0.5f}, 0.0f},
};

TEST(RenderParticles, ColorAndSizeOverLifetimeAtStartMiddleAndEnd) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.startColor = {1, 1, 1, 0.5f};
        s.colorOverLifetime.enabled = true;
        s.colorOverLifetime.color.keys = {{0.0f, Color::red()}, {1.0f, Color::blue()}};
        s.sizeOverLifetime.enabled = true;
        s.settings.sizeCurveStart = 1.0f;
        s.settings.sizeCurveEnd = 0.0f;
        s.sizeOverLifetime.multiplier = 3.0f;
    });
    for (const ModuleCase& c : kModuleCases) {
        SCOPED_TRACE(c.age);
        // After the two empty members come age, lifetime and size. Halfway, at age 1 of 2, the
        // gradient gives (0.5, 0, 0.5), the start alpha of 0.5 carries through, and the size is 2
        // * 0.5 * 3 = 3.
        const ParticleSystem::Particle particle{{}, {}, c.age, 2.0f, 2.0f};
        const Color color = system.ColorOf(particle);
        EXPECT_NEAR(color.r, c.color.r, 1e-6f);
        EXPECT_NEAR(color.g, c.color.g, 1e-6f);
        EXPECT_NEAR(color.b, c.color.b, 1e-6f);
        EXPECT_NEAR(color.a, c.color.a, 1e-6f);
        EXPECT_NEAR(system.SizeOf(particle), c.size, 1e-6f);
    }
}

TEST(RenderParticles, AppliedSettingsBecomeTheSystemsAndTurnTheSizeCurveOn) {
    Runtime runtime;
    ParticleSystemSettings look;
    look.startColor = Color::green();
    look.burstCount = 6;
    look.maxParticles = 4;
    look.sizeCurveStart = 2.0f;
    look.sizeCurveEnd = 1.0f;
    ParticleSystem& system = MakeSystem([&](ParticleSystem& s) {
        s.sizeOverLifetime.multiplier = 3.0f;
        s.colorOverLifetime.color.keys = {{0.0f, Color::red()}};
        // Runs after the lines above and still before Awake. It switches the size curve on but
        // keeps the multiplier just set, and the colour keys stay without effect because that
        // module is not enabled.
        look.ApplyTo(s);
    });
    EXPECT_TRUE(system.sizeOverLifetime.enabled);
    EXPECT_EQ(system.sizeOverLifetime.multiplier, 3.0f) << "the multiplier stays the system's";
    EXPECT_FALSE(system.colorOverLifetime.enabled);
    const ParticleSystem::Particle halfway{{}, {}, 0.5f, 1.0f, 2.0f};
    EXPECT_EQ(system.ColorOf(halfway), Color::green());
    // Half of the lifetime puts the curve from 2 to 1 at 1.5, so the size is 2 * 1.5 * 3 = 9.
    EXPECT_FLOAT_EQ(system.SizeOf(halfway), 2.0f * 1.5f * 3.0f);
    system.Play();
    EXPECT_EQ(system.particleCount(), 4) << "the burst is held to the applied buffer size";
}

TEST(RenderParticles, DisabledModulesLeaveStartColorAndSize) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.startColor = Color::green();
        // Keys and multiplier are filled in but neither module is enabled, so a value that leaked
        // through would show in the colour or the size.
        s.colorOverLifetime.color.keys = {{0.0f, Color::red()}};
        s.sizeOverLifetime.multiplier = 3.0f;
    });
    const ParticleSystem::Particle particle{{}, {}, 0.5f, 1.0f, 2.0f};
    EXPECT_EQ(system.ColorOf(particle), Color::green());
    EXPECT_EQ(system.SizeOf(particle), 2.0f);
}

TEST(RenderParticles, EmittedParticlesTakeTheStartValues) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.startSpeed = 4.0f;
        s.settings.startSize = 0.25f;
        s.settings.startLifetime = 3.0f;
    });
    system.Play();
    // No frame has run since Play, so the burst is seen as emitted, with age still 0. Only the
    // speed needs a tolerance, as it is recomputed from the velocity's components.
    for (const ParticleSystem::Particle& particle : system.particles()) {
        EXPECT_NEAR(particle.velocity.magnitude(), 4.0f, 1e-5f);
        EXPECT_EQ(particle.size, 0.25f);
        EXPECT_EQ(particle.lifetime, 3.0f);
        EXPECT_EQ(particle.age, 0.0f);
    }
}

TEST(RenderParticles, DirectionsSpreadOverTheSphere) {
    Runtime runtime;
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        // The buffer has to be as large as the burst, or the cap would cut the sample.
        s.settings.maxParticles = 4000;
        s.settings.burstCount = 4000;
        s.settings.startSpeed = 1.0f;
    });
    system.Play();
    Vector3 sum;
    int octants[8] = {};
    for (const ParticleSystem::Particle& particle : system.particles()) {
        sum += particle.velocity;
        const Vector3 v = particle.velocity;
        // One bit per axis picks the octant: signs (+, -, +) give 1 + 0 + 4 = 5.
        ++octants[(v.x > 0 ? 1 : 0) + (v.y > 0 ? 2 : 0) + (v.z > 0 ? 4 : 0)];
    }
    // For 4000 independent, evenly spread unit directions the mean vector is typically about 1 /
    // sqrt(4000) = 0.016 long, and an octant expects 500 with a deviation of about 21. The limits
    // of 0.05 and 400 leave room for chance but still catch a lopsided spread.
    EXPECT_LT((sum / 4000.0f).magnitude(), 0.05f);
    for (const int count : octants) {
        EXPECT_GT(count, 400);
    }
}

// Copies the velocities in buffer order, so they stay usable after the system is gone.
std::vector<Vector3> Velocities(const ParticleSystem& system) {
    std::vector<Vector3> result;
    for (const ParticleSystem::Particle& particle : system.particles()) {
        result.push_back(particle.velocity);
    }
    return result;
}

bool SameExactly(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    // Lists of different length are unequal, and leaving here also keeps b[i] in range below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].Equals(b[i])) {
            return false;
        }
    }
    return true;
}

// Two systems awoken in the same order, played for a few frames, with a second burst.
std::vector<std::vector<Vector3>> RecordedRun() {
    // Local, so that each run starts with a fresh runtime; the velocities are copied into the
    // return value before it is destroyed.
    Runtime runtime;
    ParticleSystem& first = MakeSystem([](ParticleSystem& s) { s.settings.rateOverTime = 20.0f; });
    ParticleSystem& second = MakeSystem();
    first.Play();
    second.Play();
    runtime.StepFrames(10);
    second.Play();
    runtime.StepFrames(5);
    return {Velocities(first), Velocities(second)};
}

TEST(RenderParticles, SameSceneGivesTheSameParticlesInEveryRuntime) {
    const auto once = RecordedRun();
    const auto again = RecordedRun();
    ASSERT_EQ(once.size(), again.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_TRUE(SameExactly(once[i], again[i])) << "system " << i;
    }
    EXPECT_FALSE(SameExactly(once[0], once[1])) << "unseeded systems draw different seeds";
}

TEST(RenderParticles, AuthoredSeedFixesTheDirections) {
    Runtime runtime;
    ParticleSystem& a = MakeSystem([](ParticleSystem& s) { s.settings.randomSeed = 7; });
    ParticleSystem& b = MakeSystem([](ParticleSystem& s) { s.settings.randomSeed = 7; });
    ParticleSystem& c = MakeSystem([](ParticleSystem& s) { s.settings.randomSeed = 8; });
    a.Play();
    b.Play();
    c.Play();
    // All three systems burst the default 10 particles, so the comparisons rest on the velocities.
    // Systems a and b wake at different places in the order, and their equal seed has to outweigh
    // that.
    EXPECT_TRUE(SameExactly(Velocities(a), Velocities(b)));
    EXPECT_FALSE(SameExactly(Velocities(a), Velocities(c)));
}

TEST(RenderParticles, WorldParticlesStayBehindLocalOnesMoveWithTheEmitter) {
    Runtime runtime;
    // Zero speed leaves the emitter's motion as the only thing that can move a particle, and a
    // burst of one makes front() the particle to check.
    const Configure still = [](ParticleSystem& s) {
        s.settings.startSpeed = 0.0f;
        s.settings.burstCount = 1;
        s.settings.startLifetime = 10.0f;
    };
    ParticleSystem& local = MakeSystem(still);
    ParticleSystem& world = MakeSystem([&](ParticleSystem& s) {
        still(s);
        s.settings.simulationSpace = ParticleSystemSettings::SimulationSpace::World;
    });
    local.transform().SetPosition({1, 2, 3});
    world.transform().SetPosition({1, 2, 3});
    local.Play();
    world.Play();
    // Moved after the burst: the world particle keeps the (1, 2, 3) where it was emitted, while
    // the local one is resolved against the emitter's new position.
    local.transform().SetPosition({10, 0, 0});
    world.transform().SetPosition({10, 0, 0});
    runtime.StepFrames(3);
    EXPECT_TRUE(local.WorldPositionOf(local.particles().front()) == Vector3(10, 0, 0));
    EXPECT_TRUE(world.WorldPositionOf(world.particles().front()) == Vector3(1, 2, 3));
}

TEST(RenderParticles, GravityModifierPullsDownInWorldSpaceWhateverTheEmitterRotation) {
    Runtime runtime;
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetEulerAngles({0, 0, 90});
    ParticleSystem& system = MakeSystem(
        [](ParticleSystem& s) {
            s.settings.startSpeed = 0.0f;
            s.settings.burstCount = 1;
            s.settings.startLifetime = 10.0f;
            s.settings.gravityModifier = 2.0f;
        },
        &rig.transform());
    system.Play();
    runtime.StepFrames(60);
    const ParticleSystem::Particle& particle = system.particles().front();
    // The velocity is stored relative to the rotated emitter, so it is turned to world axes before
    // y is compared. After 60 frames, one second, the speed is 2 * 9.81 = 19.62 downwards.
    const Vector3 worldVelocity = system.transform().TransformDirection(particle.velocity);
    EXPECT_NEAR(worldVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(worldVelocity.y, -2.0f * 9.81f, 1e-3f);
    // The fall is about 0.5 * 19.62 * 1 = 9.81; the looser limit allows for the error of moving in
    // steps.
    EXPECT_LT(system.WorldPositionOf(particle).y, -9.0f);
}

TEST(RenderParticles, GravityFollowsThePhysicsWorld) {
    Runtime runtime;
    PhysicsWorld::SetGravity({0, -2, 0});
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.settings.startSpeed = 0.0f;
        s.settings.burstCount = 1;
        s.settings.startLifetime = 10.0f;
        s.settings.gravityModifier = 1.5f;
        s.settings.simulationSpace = ParticleSystemSettings::SimulationSpace::World;
    });
    system.Play();
    runtime.StepFrames(60);
    // World simulation keeps velocities in world axes, so y is read directly: -2 * 1.5 over one
    // second gives -3.
    EXPECT_NEAR(system.particles().front().velocity.y, -3.0f, 1e-4f);
}

TEST(RenderParticles, SystemThatHasNotAwokenDoesNotPlay) {
    Runtime runtime;
    GameObject& object = GameObject::Create("Effect");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // The object was never activated after the component was added, so Play has to leave the
    // system as it is.
    system.Play();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
}

}  // namespace
