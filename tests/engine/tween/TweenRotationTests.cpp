/*
 * Checks tweens that turn things: the way round a rotation takes, the modes that add an offset,
 * and shakes. The rotation tests drive a local Quaternion through a getter and setter, while the
 * shake tests act on the Transform of a created GameObject. Results are compared by the angle
 * between two rotations, with a small tolerance, instead of component by component. Since
 * different turns can end on the same rotation, the path tests also look at the steps in between.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

// A rotation about y from `start` to `end` degrees; the turn taken is `change`.
struct PathCase {
    // Also used as the test's name in the output, through the generator at the end of the table.
    const char* name;
    float start;
    float end;
    RotateMode mode;
    // Signed: a negative change turns backwards, so 10 to 350 by the short way is -20.
    float change;
};

class TweenRotationPath : public TweenTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TweenRotationPath, TurnsTheExpectedWay) {
    const PathCase& c = GetParam();
    Quaternion rotation = Quaternion::Euler(0.0f, c.start, 0.0f);
    tweens
        .ToRotation([&rotation] { return rotation; }, [&rotation](const Quaternion& q) { rotation = q; },
                    Vector3{0.0f, c.end, 0.0f}, 1.0f, c.mode)
        .SetEase(Ease::Linear)
        .Play();
    // Quarter steps tell the turns apart: 0, 360 and 720 degrees all end on the same rotation.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        runtime.Step(Quarter);
        // The expected angle moves evenly from the start. For 350 to 10 the four checks are 355,
        // 360, 365 and 370 degrees, the last being the same rotation as 10.
        const Quaternion expected =
            Quaternion::Euler(0.0f, c.start + c.change * 0.25f * static_cast<float>(quarter), 0.0f);
        EXPECT_LT(Quaternion::Angle(rotation, expected), 0.05f) << "after quarter " << quarter;
    }
}

// Fast reduces the difference to the short way: 0 to 270 becomes -90, and 10 to 400 becomes 30
// once a whole turn is taken off. FastBeyond360 keeps the plain difference, so 10 to 350 goes 340
// degrees forward. NegativeEnd is the tie, where both ways are 180 degrees, and pins the turn as
// backwards.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenRotationPath,
    ::testing::Values(PathCase{"AcrossZeroForward", 350.0f, 10.0f, RotateMode::Fast, 20.0f},
                      PathCase{"AcrossZeroBackward", 10.0f, 350.0f, RotateMode::Fast, -20.0f},
                      PathCase{"FullTurnIsNoTurn", 0.0f, 360.0f, RotateMode::Fast, 0.0f},
                      PathCase{"ShortWayRound", 0.0f, 270.0f, RotateMode::Fast, -90.0f},
                      PathCase{"EndPastATurnIsReduced", 10.0f, 400.0f, RotateMode::Fast, 30.0f},
                      PathCase{"NegativeEnd", 90.0f, -90.0f, RotateMode::Fast, -180.0f},
                      PathCase{"BeyondTurnsTwice", 0.0f, 720.0f, RotateMode::FastBeyond360, 720.0f},
                      PathCase{"BeyondTakesTheLongWay", 10.0f, 350.0f, RotateMode::FastBeyond360, 340.0f}),
    [](const ::testing::TestParamInfo<PathCase>& tested) { return tested.param.name; });

TEST_F(TweenTest, AddModesComposeTheOffsetAboutLocalOrWorldAxes) {
    // The start is turned away from identity because otherwise both orders of multiplication would
    // give the same result.
    const Quaternion start = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Vector3 offset{90.0f, 0.0f, 0.0f};
    Quaternion local = start;
    Quaternion world = start;
    tweens
        .ToRotation([&local] { return local; }, [&local](const Quaternion& q) { local = q; }, offset, 0.5f,
                    RotateMode::LocalAxisAdd)
        .Play();
    tweens
        .ToRotation([&world] { return world; }, [&world](const Quaternion& q) { world = q; }, offset, 0.5f,
                    RotateMode::WorldAxisAdd)
        .Play();
    Frames(2);
    EXPECT_LT(Quaternion::Angle(local, start * Quaternion::Euler(offset)), 0.05f);
    EXPECT_LT(Quaternion::Angle(world, Quaternion::Euler(offset) * start), 0.05f);
    // Makes sure the two modes really differ here, so that the checks above can't both pass on one
    // shared behaviour.
    EXPECT_GT(Quaternion::Angle(local, world), 45.0f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    Quaternion rotation = Quaternion::identity();
    tweens
        .ToRotation([&rotation] { return rotation; }, [&rotation](const Quaternion& q) { rotation = q; },
                    Vector3{0.0f, 0.0f, 90.0f}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental)
        .Play();
    // Five frames are 1.25 s, or two and a half loops of 0.5 s: 2.5 * 90 = 225 degrees. Each loop
    // starts where the last one ended instead of jumping back.
    Frames(5);
    EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(0.0f, 0.0f, 225.0f)), 0.05f);
    Frames(1);
    EXPECT_LT(Quaternion::Angle(rotation, Quaternion::Euler(0.0f, 0.0f, 270.0f)), 0.05f);
}

class TweenShake : public TweenTest {
protected:
    // The largest angle away from `rest` seen while the shake runs, frame by frame.
    float Run(Tween shake, Transform& transform, Quaternion rest, std::vector<Quaternion>* path = nullptr) {
        shake.Play();
        float widest = 0.0f;
        // The loop has to outlast a one-second shake at the default step, because callers look at
        // the rotation and the handle after the shake has finished.
        for (int i = 0; i < 70; ++i) {
            runtime.Step();
            widest = std::max(widest, Quaternion::Angle(transform.localRotation(), rest));
            if (path != nullptr) {
                path->push_back(transform.localRotation());
            }
        }
        return widest;
    }
};

TEST_F(TweenShake, ReturnsToTheOriginalRotation) {
    Transform& transform = GameObject::Create("Camera").transform();
    // A rest other than identity shows that the shake returns to where it began and not to zero.
    const Quaternion rest = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    transform.SetLocalRotation(rest);
    Tween shake = TransformTweens::ShakeRotation(transform, 1.0f, 30.0f);
    const float widest = Run(shake, transform, rest);
    // Without this a shake that never moved would pass the check on the final rotation.
    EXPECT_GT(widest, 5.0f);
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), rest), 0.01f);
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenShake, IsTheSameForTheSameSeed) {
    Transform& transform = GameObject::Create("Camera").transform();
    std::vector<Quaternion> first;
    std::vector<Quaternion> second;
    std::vector<Quaternion> other;
    // The generator is seeded again before each shake is made, as the first run would otherwise
    // leave it in another state. Each run also begins from identity, because the previous shake
    // put the transform back.
    tweens.SetRandomSeed(42);
    Run(TransformTweens::ShakeRotation(transform, 1.0f), transform, Quaternion::identity(), &first);
    tweens.SetRandomSeed(42);
    Run(TransformTweens::ShakeRotation(transform, 1.0f), transform, Quaternion::identity(), &second);
    tweens.SetRandomSeed(43);
    Run(TransformTweens::ShakeRotation(transform, 1.0f), transform, Quaternion::identity(), &other);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].Equals(second[i])) << "frame " << i;
    }
    // Frame 20 lies well inside the shake; near the end both paths return to rest and would look
    // alike.
    EXPECT_GT(Quaternion::Angle(first[20], other[20]), 1.0f);
}

// With a strength of zero for x and z the shake has to stay a pure turn about y. The limit is
// checked on each frame, with 0.01 degree to spare for rounding.
TEST_F(TweenShake, AVectorStrengthKeepsEachAxisWithinItsComponent) {
    Transform& transform = GameObject::Create("Camera").transform();
    Tween shake = TransformTweens::ShakeRotation(transform, 1.0f, Vector3{0.0f, 25.0f, 0.0f});
    shake.Play();
    for (int i = 0; i < 70; ++i) {
        runtime.Step();
        const Quaternion q = transform.localRotation();
        // Only a turn about y: no x or z part, and never past 25 degrees.
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.z, 0.0f, 1e-5f);
        EXPECT_LE(Quaternion::Angle(q, Quaternion::identity()), 25.01f);
    }
}

TEST_F(TweenShake, NoDurationGivesNoShake) {
    Transform& transform = GameObject::Create("Camera").transform();
    // Zero duration gives back an inactive handle and leaves no tween behind in the manager.
    EXPECT_FALSE(TransformTweens::ShakeRotation(transform, 0.0f).IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenShake, IgnoresAnEaseItIsGiven) {
    Transform& transform = GameObject::Create("Camera").transform();
    tweens.SetRandomSeed(7);
    std::vector<Quaternion> linear;
    Run(TransformTweens::ShakeRotation(transform, 1.0f), transform, Quaternion::identity(), &linear);
    tweens.SetRandomSeed(7);
    std::vector<Quaternion> eased;
    Run(TransformTweens::ShakeRotation(transform, 1.0f).SetEase(Ease::InQuad), transform,
        Quaternion::identity(), &eased);
    // With the same seed the only difference is the ease, so equal rotations in mid-shake show
    // that it had no effect.
    EXPECT_TRUE(linear[20].Equals(eased[20]));
}

}  // namespace
