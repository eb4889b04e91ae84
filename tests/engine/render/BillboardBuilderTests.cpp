/*
 * Checks the geometry that particles and trails become by reading the vertices straight from the
 * output vector, with nothing drawn. A test builds a component, steps the runtime so that it gains
 * particles or points, then passes it to the builder with the camera's view. Expected sizes,
 * places and colours come from the component's own accessors, so the tests pin the shape and not
 * the simulation. Components are set up on an inactive object, which is switched on when the
 * settings are in place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/BillboardBuilder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FrameView.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace Engine;

namespace {

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class RenderBillboardBuilder : public ::testing::Test {
protected:
    // The camera is turned about three axes, so geometry that merely lined up with the world axes
    // would fail. Members are initialised before this body runs, so the runtime already exists
    // when the camera object is created.
    RenderBillboardBuilder() {
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({2.0f, 6.0f, -30.0f});
        object.transform().SetEulerAngles({12.0f, -25.0f, 5.0f});
        camera = &object.AddComponent<Camera>();
    }

    // Built afresh from the camera at each call, so a test that moved the camera would get the new
    // view.
    BillboardBuilder::View View() const { return FrameView::Of(*camera, camera->aspect).Billboard(); }

    TrailRenderer& MakeTrail() {
        GameObject& object = GameObject::Create("Trail");
        object.SetActive(false);
        TrailRenderer& trail = object.AddComponent<TrailRenderer>();
        trail.time = 1.0f;
        trail.startWidth = 0.6f;
        trail.endWidth = 0.1f;
        // The last key differs from the first in both hue and alpha, so a gradient read at the
        // wrong age shows in the colour comparison.
        trail.color.keys = {{0.0f, Color::red()}, {1.0f, Color{0.0f, 0.0f, 1.0f, 0.0f}}};
        object.SetActive(true);
        return trail;
    }

    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(RenderBillboardBuilder, EachParticleIsASquareFacingTheCameraAtItsPlaceSizeAndColour) {
    GameObject& object = GameObject::Create("Burst");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.settings.burstCount = 5;
    system.settings.startSpeed = 3.0f;
    system.settings.startSize = 0.8f;
    system.settings.startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    system.settings.sizeCurveEnd = 0.5f;
    system.sizeOverLifetime = {true, 1.0f};
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.keys = {{0.0f, Color::white()}, {1.0f, Color::clear()}};
    object.SetActive(true);
    object.transform().SetPosition({1.0f, 2.0f, 5.0f});
    system.Play();
    runtime.StepFrames(10);
    ASSERT_EQ(system.particleCount(), 5);

    // One vertex is already in the vector, to show that the builder appends and does not clear: 1
    // + 6 * 5 = 31 afterwards.
    std::vector<BlendVertex> out{BlendVertex{}};
    BillboardBuilder::AppendParticles(system, View(), out);
    ASSERT_EQ(out.size(), 1u + 6u * 5u);
    const Vector3 forward = camera->transform().forward();
    for (int i = 0; i < system.particleCount(); ++i) {
        const ParticleSystem::Particle& particle = system.particles()[static_cast<std::size_t>(i)];
        // Six vertices make two triangles per particle, after the one put in by hand, so particle
        // 2 starts at index 13. Corner 1 lies across from corner 0, corner 2 above it and corner 5
        // diagonally opposite.
        const BlendVertex* quad = &out[1 + 6 * static_cast<std::size_t>(i)];
        const float size = system.SizeOf(particle);
        ASSERT_GT(size, 0.0f);
        const Vector3 across = quad[1].position - quad[0].position;
        const Vector3 up = quad[2].position - quad[0].position;
        EXPECT_NEAR(across.magnitude(), size, 1e-4f);
        EXPECT_NEAR(up.magnitude(), size, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across, forward), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-4f);
        // Being at right angles to forward still allows a spin about the line of sight. A
        // projection on the camera's up as long as the edge itself rules that out.
        EXPECT_NEAR(Vector3::Dot(up, camera->transform().up()), size, 1e-4f);
        EXPECT_TRUE((quad[0].position + quad[5].position) * 0.5f == system.WorldPositionOf(particle));
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(quad[k].color, system.ColorOf(particle));
        }
    }
}

TEST_F(RenderBillboardBuilder, ATrailIsARibbonNarrowingAndFadingWithAgeTurnedToTheCamera) {
    TrailRenderer& trail = MakeTrail();
    for (int frame = 0; frame < 20; ++frame) {
        trail.transform().SetPosition(
            {0.1f * static_cast<float>(frame), 0.02f * static_cast<float>(frame), 0.0f});
        runtime.Step();
    }
    const std::vector<TrailRenderer::Point>& points = trail.points();
    ASSERT_EQ(points.size(), 20u);
    std::vector<BlendVertex> out;
    ASSERT_EQ(BillboardBuilder::AppendTrail(trail, View(), out), 40);
    ASSERT_EQ(out.size(), 40u);
    // The trail moves by the same step each frame, so one direction serves for the whole ribbon.
    const Vector3 along = Vector3{0.1f, 0.02f, 0.0f}.normalized();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BlendVertex& left = out[2 * i];
        const BlendVertex& right = out[2 * i + 1];
        // Age as a share of the trail's time, 0 at the head. Halfway, the width would be 0.35,
        // between 0.6 and 0.1.
        const float age = points[i].age / trail.time;
        const Vector3 side = right.position - left.position;
        EXPECT_TRUE((left.position + right.position) * 0.5f == points[i].position) << i;
        EXPECT_NEAR(side.magnitude(), Mathf::Lerp(trail.startWidth, trail.endWidth, age), 1e-4f) << i;
        EXPECT_NEAR(Vector3::Dot(side, along), 0.0f, 1e-4f) << i;
        // The ribbon turns towards the camera's position as seen from each point, whereas the
        // particle squares above are measured against the camera's one forward direction.
        const Vector3 toCamera = (camera->transform().position() - points[i].position).normalized();
        EXPECT_NEAR(Vector3::Dot(side, toCamera), 0.0f, 1e-4f) << i;
        EXPECT_EQ(left.color, trail.color.Evaluate(age)) << i;
        EXPECT_EQ(right.color, left.color) << i;
    }
    // The newest point is the head: full width, the gradient's start.
    EXPECT_NEAR((out[39].position - out[38].position).magnitude(), trail.startWidth, 1e-4f);
    EXPECT_EQ(out[39].color, Color::red());
}

TEST_F(RenderBillboardBuilder, ATrailOfOnePointDrawsNothingAndOneHeadingAtTheCameraStaysFinite) {
    TrailRenderer& trail = MakeTrail();
    trail.transform().SetPosition({0.0f, 0.0f, 0.0f});
    runtime.Step();
    std::vector<BlendVertex> out;
    // A single point gives no direction to lay a ribbon along, so the count is 0 and the vector
    // stays untouched.
    EXPECT_EQ(BillboardBuilder::AppendTrail(trail, View(), out), 0);
    EXPECT_TRUE(out.empty());

    // Straight along the line of sight, then standing still: no side to turn to.
    const Vector3 eye = camera->transform().position();
    const Vector3 towards = camera->transform().forward();
    for (int frame = 0; frame < 4; ++frame) {
        // The distances from the eye are 10, 9, 8 and 8. Movement is parallel to the line of
        // sight, so their cross product has no length to normalise, and the last step has no
        // direction at all.
        trail.transform().SetPosition(eye + towards * (10.0f - static_cast<float>(std::min(frame, 2))));
        runtime.Step();
    }
    // Asserted first because the loop below would pass without checking anything if no vertices
    // came out.
    ASSERT_GT(BillboardBuilder::AppendTrail(trail, View(), out), 0);
    for (const BlendVertex& vertex : out) {
        EXPECT_TRUE(Finite(vertex.position)) << vertex.position;
    }
}

}  // namespace
