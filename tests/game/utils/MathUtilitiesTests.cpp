/*
 * Checks the maths helpers against values worked out by hand, mostly as tables of input and
 * expected result. Rounding, angles, distances, rectangles and number formatting are called
 * directly. For skinning, the Skin type moves a point forward through weighted bones, and Unskin
 * must bring it back and place it in the world, so the two act as inverses of each other. Bad
 * indices, bases and weights must throw.
 */
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Quaternion.hpp"
#include "game/utils/MathUtilities.hpp"

using Engine::Vector3;
using VeltranUtils::MathStatic::MathUtilities;

namespace {

// One row for the tests of float functions. The argument is the modulus or the multiple; the
// power-of-ten test does not read it and leaves it 0.
struct ValueCase {
    float value;
    float argument;
    float expected;
};

TEST(MathUtilities, FmodIsNeverNegativeForAPositiveMod) {
    // std::fmod keeps the sign of the value, giving -1 for -4 and 3; here the result is shifted
    // into the range from 0 up to but not including 3, so it is 2.
    const ValueCase cases[] = {{-1, 3, 2}, {4, 3, 1}, {3, 3, 0}, {-4, 3, 2}, {0.5f, 3, 0.5f}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::Fmod(test.value, test.argument), test.expected);
    }
}

TEST(MathUtilities, RoundToMultipleOfTakesHalvesToEven) {
    // The quotient is rounded, then multiplied back: 7 / 5 = 1.4 gives 1 and so 5, while 8 / 5 =
    // 1.6 gives 2 and so 10. A multiple of 0 returns the value unchanged.
    const ValueCase cases[] = {{2.5f, 1, 2}, {3.5f, 1, 4},    {7, 5, 5},
                               {8, 5, 10},   {7.3f, 0, 7.3f}, {-2.5f, 1, -2}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::RoundToMultipleOf(test.value, test.argument), test.expected);
    }
}

TEST(MathUtilities, ClosestPowerOfTenGoesByTheLogarithm) {
    // The exponent is rounded, not the distance: log10(400) is about 2.6, which gives 1000
    // although 100 is nearer. Zero and negative numbers have no real logarithm and give 1.
    const ValueCase cases[] = {{300, 0, 100}, {400, 0, 1000}, {0, 0, 1}, {-5, 0, 1}, {0.02f, 0, 0.01f}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::GetClosestPowerOfTen(test.value), test.expected);
    }
}

TEST(MathUtilities, DecimalsFollowTheSmallestDifference) {
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.01f), 2);
    // Rounded up: -log10(0.05) is about 1.3, and one decimal could not express the step.
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.05f), 2);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(50.0f), 0);
    // The count stays between 0 and 15, which also covers a difference of 0, where the logarithm
    // is infinite.
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(1e-20f), 15);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.0f), 15);
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(1.2345f, 0.01f), 1.23f);
    // 0.125 is exact in binary, so this is a true half. It goes away from zero, unlike in
    // RoundToMultipleOf.
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(0.125f, 0.01f), 0.13f);
    // Without a difference: 5 decimals less the number's magnitude (2 for 123.4).
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(123.456789f, 0.0f), 123.46f);
    // log10(0.000123456) is about -3.91, and 5 + 3.91 cut to a whole number leaves 8 decimals. The
    // sign survives.
    EXPECT_FLOAT_EQ(MathUtilities::DiscardLeastSignificantDecimal(-0.000123456f), -0.00012346f);
    EXPECT_FLOAT_EQ(MathUtilities::DiscardLeastSignificantDecimal(0.0f), 0.0f);
}

TEST(MathUtilities, SignedAngleTakesItsSignFromForward) {
    // Right cross up points along forward, hence the plus; swapping the two vectors turns the
    // cross product round.
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::up(), Vector3::right(), Vector3::forward()), -90.0f);
    // Forward perpendicular to the cross product: the angle stays positive.
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::right(), Vector3::up(), Vector3::right()), 90.0f);
    // A zero vector has no direction, and the result must be 0 rather than NaN.
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::zero(), Vector3::up(), Vector3::forward()), 0.0f);
}

TEST(MathUtilities, DistancesToLinesAndSegments) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_FLOAT_EQ(MathUtilities::LineDistance({5, 3, 0}, a, b), 3.0f);
    // The line has no ends, so a point far before a is still 3 away. SegmentDistance differs here.
    EXPECT_FLOAT_EQ(MathUtilities::LineDistance({-20, 3, 0}, a, b), 3.0f);
    // Despite the name, this returns the squared distance, 3 * 3 = 9. SegmentSqrtDistance does the
    // same.
    EXPECT_FLOAT_EQ(MathUtilities::SqrtLineDistance({5, 3, 0}, a, b), 9.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({5, 3, 0}, a, b), 3.0f);
    // Before a, the distance is to a itself: the root of 4 * 4 + 3 * 3 is 5.
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({-4, 3, 0}, a, b), 5.0f);
    // Past b the distance is to b in three dimensions.
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({13, 0, 4}, a, b), 5.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentSqrtDistance({13, 0, 4}, a, b), 25.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentSqrtDistance({-4, 3, 0}, a, b), 25.0f);
}

TEST(MathUtilities, RectsAreClampedAndOrdered) {
    const Engine::Rect frame{0, 0, 640, 480};
    // Edges are clamped, not just the corner: x runs from -10 to 690 and is cut to 0 to 640, y
    // from 470 to 500 and is cut to 470 to 480, leaving a height of 10.
    EXPECT_EQ(MathUtilities::ClampRect({-10, 470, 700, 30}, frame), (Engine::Rect{0, 470, 640, 10}));
    // A rectangle wholly outside, or without height, still keeps a size of at least 1, so its
    // corner stops at 639 instead of 640.
    EXPECT_EQ(MathUtilities::ClampRect({900, -5, 10, 0}, frame), (Engine::Rect{639, 0, 1, 1}));
    // A position may lie on the far edge itself.
    EXPECT_EQ(MathUtilities::ClampPositionInRect({-3, 500}, frame), Engine::Vector2(0, 480));
    // A negative size moves the corner and turns positive: 10 - 4 = 6 and 20 - 6 = 14.
    EXPECT_EQ(MathUtilities::OrderMinMax({10, 20, -4, -6}), (Engine::Rect{6, 14, 4, 6}));
    EXPECT_EQ(MathUtilities::OrderMinMax({10, 20, 4, 6}), (Engine::Rect{10, 20, 4, 6}));
}

TEST(MathUtilities, IntToStringWritesDigitsOfTheBase) {
    // The base is given as its digits in order; the length of the string is the radix.
    struct Case {
        int value;
        const char* base;
        const char* expected;
    };
    // The smallest int has no positive counterpart in int, so simply negating it would overflow.
    // Its magnitude is 2^31, a 1 followed by 31 zeros in binary.
    const Case cases[] = {
        {0, "01", "0"},
        {5, "01", "101"},
        {255, "0123456789abcdef", "ff"},
        {-42, "0123456789", "-42"},
        {std::numeric_limits<int>::min(), "01", "-10000000000000000000000000000000"},
        {35, "0123456789abcdefghijklmnopqrstuvwxyz", "z"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(MathUtilities::IntToString(test.value, test.base), test.expected);
        EXPECT_EQ(MathUtilities::IntToStringFast(test.value, test.base), test.expected);
    }
    // A base needs at least two digits. With one, dividing by the radix would not shrink the
    // value, and with none it would divide by zero.
    EXPECT_THROW(MathUtilities::IntToString(3, "0"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(MathUtilities::IntToStringFast(3, ""), Engine::ArgumentOutOfRangeException);
}

// A skin of three bones: each bind pose is the inverse of the bone's rest frame, and the bones
// have moved from their rest frames.
struct Skin {
    std::vector<Engine::Matrix4x4> bindposes;
    std::vector<Engine::Matrix4x4> bones;

    Skin() {
        const Engine::Matrix4x4 rest[] = {
            Engine::Matrix4x4::TRS({0, 0, 0}, Engine::Quaternion::identity(), Vector3::one()),
            Engine::Matrix4x4::TRS({0, 1, 0}, Engine::Quaternion::Euler(0, 0, 30), Vector3::one()),
            Engine::Matrix4x4::TRS({1, 2, 0}, Engine::Quaternion::Euler(10, 0, 0), Vector3::one()),
        };
        // Rotations, shifts and uneven scales are mixed, so Unskin needs a full matrix inverse;
        // undoing rotation and translation alone would not pass.
        const Engine::Matrix4x4 moved[] = {
            Engine::Matrix4x4::TRS({2, 0, 1}, Engine::Quaternion::Euler(0, 45, 0), Vector3::one()),
            Engine::Matrix4x4::TRS({0, 3, 0}, Engine::Quaternion::Euler(0, 0, -20), {1, 2, 1}),
            Engine::Matrix4x4::TRS({-1, 2, 4}, Engine::Quaternion::Euler(30, 20, 0), {0.5f, 0.5f, 0.5f}),
        };
        for (int bone = 0; bone < 3; ++bone) {
            bindposes.push_back(rest[bone].Inverse());
            bones.push_back(moved[bone]);
        }
    }

    // What skinning does to a point of the mesh.
    Vector3 Skinned(Vector3 point, const Engine::BoneWeight& weight) const {
        const std::pair<int, float> influences[] = {{weight.boneIndex0, weight.weight0},
                                                    {weight.boneIndex1, weight.weight1},
                                                    {weight.boneIndex2, weight.weight2},
                                                    {weight.boneIndex3, weight.weight3}};
        Vector3 sum;
        for (const auto& influence : influences) {
            const auto bone = static_cast<std::size_t>(influence.first);
            // Read from right to left: the bind pose takes the point into the bone's rest frame,
            // then the bone carries it to its new place. A bone named twice simply contributes
            // twice.
            sum += (bones[bone] * bindposes[bone]).MultiplyPoint(point) * influence.second;
        }
        return sum;
    }
};

struct UnskinCase {
    const char* description;
    Engine::BoneWeight weight;
};

TEST(MathUtilities, UnskinUndoesTheWeightedBonesAndPlacesThePointInTheWorld) {
    // Four bone indices, then their four weights, which add up to 1 in each case. Unused slots
    // name bone 0 with weight 0. In the last case bone 1 counts 0.3 + 0.1 = 0.4.
    const UnskinCase cases[] = {
        {"one bone", {1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f}},
        {"two bones, half each", {0, 2, 0, 0, 0.5f, 0.5f, 0.0f, 0.0f}},
        {"three bones, one named twice", {0, 1, 2, 1, 0.2f, 0.3f, 0.4f, 0.1f}},
    };
    const Skin skin;
    // Turned and scaled by 2, so a result left in mesh space would not match.
    const Engine::Matrix4x4 localToWorld =
        Engine::Matrix4x4::TRS({5, -1, 2}, Engine::Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Vector3 point{0.3f, 1.7f, -0.4f};
    for (const UnskinCase& test : cases) {
        SCOPED_TRACE(test.description);
        const Vector3 result = MathUtilities::Unskin(skin.Skinned(point, test.weight), localToWorld,
                                                     test.weight, skin.bindposes, skin.bones);
        const Vector3 expected = localToWorld.MultiplyPoint(point);
        // A tolerance is needed because blending and inverting matrices adds up rounding errors.
        EXPECT_NEAR(result.x, expected.x, 1e-4f);
        EXPECT_NEAR(result.y, expected.y, 1e-4f);
        EXPECT_NEAR(result.z, expected.z, 1e-4f);
    }
}

TEST(MathUtilities, UnskinRefusesBonesThatAreNotThereAndWeightsThatCancelEverything) {
    const Skin skin;
    const Engine::Matrix4x4 identity;
    const Engine::BoneWeight pastTheEnd{0, 3, 0, 0, 0.5f, 0.5f, 0.0f, 0.0f};
    EXPECT_THROW(MathUtilities::Unskin({}, identity, pastTheEnd, skin.bindposes, skin.bones),
                 Engine::ArgumentOutOfRangeException);
    // The bad index has weight 0 and is refused all the same, so indices are checked regardless of
    // weight.
    const Engine::BoneWeight negative{-1, 0, 0, 0, 0.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_THROW(MathUtilities::Unskin({}, identity, negative, skin.bindposes, skin.bones),
                 Engine::ArgumentOutOfRangeException);
    // Index 1 is valid for the three bones but not for the single bind pose, so both lists must be
    // checked.
    const std::vector<Engine::Matrix4x4> fewerBindposes(skin.bindposes.begin(), skin.bindposes.begin() + 1);
    const Engine::BoneWeight second{1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_THROW(MathUtilities::Unskin({}, identity, second, fewerBindposes, skin.bones),
                 Engine::ArgumentOutOfRangeException);
    // The indices are fine, but weights of 0 blend to a zero matrix, which has no inverse. This
    // gives a different exception from a bad index.
    const Engine::BoneWeight weightless{0, 1, 2, 0, 0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_THROW(MathUtilities::Unskin({}, identity, weightless, skin.bindposes, skin.bones),
                 Engine::InvalidOperationException);
}

}  // namespace
