/*
 * Checks rounding of floats to a number of decimals, with ties going to the even digit, and
 * reading position, rotation and scale back out of a transformation matrix.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/FloatExtension.hpp"
#include "game/utils/Matrix4x4Extension.hpp"

using VeltranUtils::Float::FloatExtension;
using VeltranUtils::Matrix4x4::Matrix4x4Extension;

namespace {

TEST(FloatExtension, ExactHalvesGoToEven) {
    EXPECT_FLOAT_EQ(FloatExtension::Round(2.5f), 2.0f);
    EXPECT_FLOAT_EQ(FloatExtension::Round(3.5f), 4.0f);
    // Rounding to even gives zero here; a negative zero would pass too, as it compares equal.
    EXPECT_FLOAT_EQ(FloatExtension::Round(-0.5f), 0.0f);
    // 1.25 and 1.75 are exact in binary, so these are true ties between two decimals, not values
    // slightly to one side.
    EXPECT_FLOAT_EQ(FloatExtension::Round(1.25f, 1), 1.2f);
    EXPECT_FLOAT_EQ(FloatExtension::Round(1.75f, 1), 1.8f);
    EXPECT_FLOAT_EQ(FloatExtension::Round(3.14159f, 3), 3.142f);
    EXPECT_THROW(FloatExtension::Round(1.0f, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(FloatExtension::Round(1.0f, 16), Engine::ArgumentOutOfRangeException);
}

TEST(Matrix4x4Extension, TakesATranslationRotationScaleApart) {
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f);
    const Engine::Matrix4x4 unscaled = Engine::Matrix4x4::TRS({1, 2, 3}, rotation, Engine::Vector3::one());
    const Engine::Quaternion read = Matrix4x4Extension::GetRotation(unscaled);
    // Compared part by part, which also fixes the sign: the negated quaternion describes the same
    // rotation but would fail here. For 90 degrees about z, both z and w are about 0.7071.
    EXPECT_NEAR(read.x, rotation.x, 1e-5f);
    EXPECT_NEAR(read.y, rotation.y, 1e-5f);
    EXPECT_NEAR(read.z, rotation.z, 1e-5f);
    EXPECT_NEAR(read.w, rotation.w, 1e-5f);
    EXPECT_EQ(Matrix4x4Extension::GetPosition(unscaled), Engine::Vector3(1, 2, 3));
    // Rows, not columns: an unrotated scale reads back as it went in.
    const Engine::Matrix4x4 scaled =
        Engine::Matrix4x4::TRS({0, 0, 0}, Engine::Quaternion::identity(), Engine::Vector3(2, 3, 4));
    EXPECT_EQ(Matrix4x4Extension::GetScale(scaled), Engine::Vector3(2, 3, 4));
}

}  // namespace
