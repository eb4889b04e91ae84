/*
 * Checks which points a TrailRenderer holds after a number of frames: where they were taken, how
 * old they are and when they go. The fixture owns the Runtime, and StepAt moves the object before
 * stepping, so a point's x is the number of the frame that recorded it. Points go once they are
 * older than time or once there are more than maxPoints, and the test of either limit sets the
 * other out of reach.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace Engine;

namespace {

class RenderTrail : public ::testing::Test {
protected:
    TrailRenderer& MakeTrail(float time, int maxPoints) {
        GameObject& object = GameObject::Create("Trail");
        // Kept inactive while the limits are set, so the trail first becomes active with its final
        // time and maxPoints.
        object.SetActive(false);
        TrailRenderer& trail = object.AddComponent<TrailRenderer>();
        trail.time = time;
        trail.maxPoints = maxPoints;
        object.SetActive(true);
        return trail;
    }

    // One frame with the object moved to x = frame number first.
    void StepAt(TrailRenderer& trail, float x) {
        trail.transform().SetPosition({x, 0, 0});
        runtime.Step();
    }

    Runtime runtime;
};

TEST_F(RenderTrail, RecordsTheWorldPositionEveryFrameOldestFirst) {
    GameObject& parent = GameObject::Create("Bird");
    parent.transform().SetPosition({0, 5, 20});
    TrailRenderer& trail = MakeTrail(1.0f, 64);
    trail.transform().SetParent(&parent.transform(), false);
    for (int frame = 1; frame <= 3; ++frame) {
        // Under a parent at (0, 5, 20), local (1, 0, 0) must be recorded as (1, 5, 20), in world
        // space.
        trail.transform().SetLocalPosition({static_cast<float>(frame), 0, 0});
        runtime.Step();
    }
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_TRUE(trail.points()[0].position == Vector3(1, 5, 20));
    EXPECT_TRUE(trail.points()[2].position == Vector3(3, 5, 20));
    // The first point has aged through two later frames, while the newest is recorded at age 0.
    EXPECT_NEAR(trail.points()[0].age, 2.0f / 60.0f, 1e-6f);
    EXPECT_EQ(trail.points()[2].age, 0.0f);
}

TEST_F(RenderTrail, PointsOlderThanTimeDropOff) {
    // 0.21 s keeps ages 0 .. 12/60.
    TrailRenderer& trail = MakeTrail(0.21f, 64);
    for (int frame = 1; frame <= 40; ++frame) {
        StepAt(trail, static_cast<float>(frame));
        ASSERT_LE(trail.positionCount(), 13);
    }
    ASSERT_EQ(trail.positionCount(), 13);
    // The oldest age kept is 12/60 = 0.2 s, since 13/60 = 0.217 s is over the limit; at frame 40
    // that is the point of frame 40 - 12 = 28.
    EXPECT_TRUE(trail.points().front().position == Vector3(28, 0, 0));
    EXPECT_TRUE(trail.points().back().position == Vector3(40, 0, 0));
    for (const TrailRenderer::Point& point : trail.points()) {
        EXPECT_LE(point.age, trail.time);
    }
}

TEST_F(RenderTrail, NotEmittingLetsTheRibbonAgeAway) {
    TrailRenderer& trail = MakeTrail(0.21f, 64);
    for (int frame = 1; frame <= 10; ++frame) {
        StepAt(trail, static_cast<float>(frame));
    }
    trail.emitting = false;
    StepAt(trail, 11);
    EXPECT_EQ(trail.positionCount(), 10);
    EXPECT_TRUE(trail.points().back().position == Vector3(10, 0, 0));
    // The newest point is from frame 10, so at frame 23 it is 13/60 s old and past 0.21 s. One
    // step fewer would leave it at 0.2 s, still held.
    runtime.StepFrames(12);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(RenderTrail, FullBufferDropsTheOldestAndNeverGrows) {
    TrailRenderer& trail = MakeTrail(10.0f, 5);
    StepAt(trail, 1);
    // Taken once the first point is in; if both capacity and address are unchanged after frame 20,
    // the buffer was not reallocated.
    const std::size_t capacity = trail.points().capacity();
    const TrailRenderer::Point* buffer = trail.points().data();
    for (int frame = 2; frame <= 20; ++frame) {
        StepAt(trail, static_cast<float>(frame));
    }
    ASSERT_EQ(trail.positionCount(), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(trail.points()[i].position.x, static_cast<float>(16 + i));
    }
    EXPECT_EQ(trail.points().capacity(), capacity);
    EXPECT_EQ(trail.points().data(), buffer);
}

TEST_F(RenderTrail, CapacityChangedAfterCreationKeepsTheNewestPoints) {
    TrailRenderer& trail = GameObject::Create("Trail").AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    for (int frame = 1; frame <= 6; ++frame) {
        StepAt(trail, static_cast<float>(frame));
    }
    // Lowered on a live trail already holding six points; the next step must leave frames 5, 6 and
    // 7.
    trail.maxPoints = 3;
    StepAt(trail, 7);
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.points().front().position.x, 5.0f);
    EXPECT_EQ(trail.points().back().position.x, 7.0f);
}

TEST_F(RenderTrail, ClearEmptiesTheRibbon) {
    TrailRenderer& trail = MakeTrail(1.0f, 8);
    StepAt(trail, 1);
    StepAt(trail, 2);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    StepAt(trail, 3);
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.points().front().position.x, 3.0f);
}

}  // namespace
