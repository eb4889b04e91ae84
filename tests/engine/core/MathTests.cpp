/*
 * Pins down the numeric conventions that callers of the math types depend on: how ties round,
 * where values are clamped, how much difference equality forgives, and the sign and order of
 * rotations. No Runtime is needed, since each test builds plain values and compares them with
 * results worked out by hand.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Mathf.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

using namespace Engine;

namespace {

// Ties go to the even neighbour, so 1.5 and 2.5 both give 2, where rounding halves up would give 2
// and 3.
TEST(Math, RoundingIsHalfToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {3.51f, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Math, LerpClampsAndInverseLerpOfEqualEndsIsZero) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    // The usual formula would divide 5 - 3 by 3 - 3 here; equal ends must give 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 15), 1);
}

TEST(Math, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // Neighbouring floats near 1e6 are 0.0625 apart, so this gap is eight steps wide. A small
    // fixed tolerance would reject it.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Math, VectorEqualityIsApproximateAndNanNeverEqual) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1, 2, 3.000001f)));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Vector3(nan, 0, 0) == Vector3(nan, 0, 0));
}

TEST(Math, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 270}, {0, 0, 180}, {45, 300, 5}, {80, 0, 0}};
    for (const Vector3& degrees : cases) {
        const Quaternion q = Quaternion::Euler(degrees);
        const Vector3 back = q.eulerAngles();
        // The rotations are compared, not the angles, because different Euler triples can describe
        // the same rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << degrees << " came back as " << back;
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.x, 360.0f);
        EXPECT_GE(back.z, 0.0f);
        EXPECT_LT(back.z, 360.0f);
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.0f, 1e-3f);
}

TEST(Math, RotationAboutZTurnsRightIntoUp) {
    const Vector3 turned = Quaternion::Euler(0, 0, 90) * Vector3::right();
    EXPECT_TRUE(turned == Vector3::up()) << turned;
    // Euler order is z, then x, then y.
    const Quaternion composed = Quaternion::Euler(30, 60, 90);
    // In a product the right-hand rotation acts first, so z is written last.
    const Quaternion manual = Quaternion::AngleAxis(60, Vector3::up()) *
                              Quaternion::AngleAxis(30, Vector3::right()) *
                              Quaternion::AngleAxis(90, Vector3::forward());
    EXPECT_TRUE(composed == manual);
}

}  // namespace
