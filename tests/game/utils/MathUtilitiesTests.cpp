#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/MathUtilities.hpp"

using Engine::Vector3;
using VeltranUtils::MathStatic::MathUtilities;

namespace {

struct ValueCase {
    float value;
    float argument;
    float expected;
};

TEST(MathUtilities, FmodIsNeverNegativeForAPositiveMod) {
    const ValueCase cases[] = {{-1, 3, 2}, {4, 3, 1}, {3, 3, 0}, {-4, 3, 2}, {0.5f, 3, 0.5f}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::Fmod(test.value, test.argument), test.expected);
    }
}

TEST(MathUtilities, RoundToMultipleOfTakesHalvesToEven) {
    const ValueCase cases[] = {{2.5f, 1, 2}, {3.5f, 1, 4},    {7, 5, 5},
                               {8, 5, 10},   {7.3f, 0, 7.3f}, {-2.5f, 1, -2}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::RoundToMultipleOf(test.value, test.argument), test.expected);
    }
}

TEST(MathUtilities, ClosestPowerOfTenGoesByTheLogarithm) {
    const ValueCase cases[] = {{300, 0, 100}, {400, 0, 1000}, {0, 0, 1}, {-5, 0, 1}, {0.02f, 0, 0.01f}};
    for (const ValueCase& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_FLOAT_EQ(MathUtilities::GetClosestPowerOfTen(test.value), test.expected);
    }
}

TEST(MathUtilities, DecimalsFollowTheSmallestDifference) {
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.01f), 2);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.05f), 2);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(50.0f), 0);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(1e-20f), 15);
    EXPECT_EQ(MathUtilities::GetNumberOfDecimalsForMinimumDifference(0.0f), 15);
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(1.2345f, 0.01f), 1.23f);
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(0.125f, 0.01f), 0.13f);
    // Without a difference: 5 decimals less the number's magnitude (2 for 123.4).
    EXPECT_FLOAT_EQ(MathUtilities::RoundBasedOnMinimumDifference(123.456789f, 0.0f), 123.46f);
    EXPECT_FLOAT_EQ(MathUtilities::DiscardLeastSignificantDecimal(-0.000123456f), -0.00012346f);
    EXPECT_FLOAT_EQ(MathUtilities::DiscardLeastSignificantDecimal(0.0f), 0.0f);
}

TEST(MathUtilities, SignedAngleTakesItsSignFromForward) {
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::up(), Vector3::right(), Vector3::forward()), -90.0f);
    // Forward perpendicular to the cross product: the angle stays positive.
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::right(), Vector3::up(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SignedAngle(Vector3::zero(), Vector3::up(), Vector3::forward()), 0.0f);
}

TEST(MathUtilities, DistancesToLinesAndSegments) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_FLOAT_EQ(MathUtilities::LineDistance({5, 3, 0}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(MathUtilities::LineDistance({-20, 3, 0}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SqrtLineDistance({5, 3, 0}, a, b), 9.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({5, 3, 0}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({-4, 3, 0}, a, b), 5.0f);
    // Past b the distance is to b in three dimensions.
    EXPECT_FLOAT_EQ(MathUtilities::SegmentDistance({13, 0, 4}, a, b), 5.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentSqrtDistance({13, 0, 4}, a, b), 25.0f);
    EXPECT_FLOAT_EQ(MathUtilities::SegmentSqrtDistance({-4, 3, 0}, a, b), 25.0f);
}

TEST(MathUtilities, RectsAreClampedAndOrdered) {
    const Engine::Rect frame{0, 0, 640, 480};
    EXPECT_EQ(MathUtilities::ClampRect({-10, 470, 700, 30}, frame), (Engine::Rect{0, 470, 640, 10}));
    EXPECT_EQ(MathUtilities::ClampRect({900, -5, 10, 0}, frame), (Engine::Rect{639, 0, 1, 1}));
    EXPECT_EQ(MathUtilities::ClampPositionInRect({-3, 500}, frame), Engine::Vector2(0, 480));
    EXPECT_EQ(MathUtilities::OrderMinMax({10, 20, -4, -6}), (Engine::Rect{6, 14, 4, 6}));
    EXPECT_EQ(MathUtilities::OrderMinMax({10, 20, 4, 6}), (Engine::Rect{10, 20, 4, 6}));
}

TEST(MathUtilities, IntToStringWritesDigitsOfTheBase) {
    struct Case {
        int value;
        const char* base;
        const char* expected;
    };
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
    EXPECT_THROW(MathUtilities::IntToString(3, "0"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(MathUtilities::IntToStringFast(3, ""), Engine::ArgumentOutOfRangeException);
}

}  // namespace
