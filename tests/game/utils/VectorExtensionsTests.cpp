/*
 * Checks that SetX and SetY return a vector with one coordinate replaced, the other two kept and
 * the original untouched, even for very small and negative values.
 */
#include <gtest/gtest.h>

#include "engine/core/Vector3.hpp"
#include "game/utils/VectorExtensions.hpp"

using Engine::Vector3;
using VeltranUtils::Vector::VectorExtensions;

namespace {

TEST(VectorExtensions, SetReplacesOneCoordinateOfACopy) {
    const struct {
        const char* description;
        // Both setters share this signature, so one loop can run them all. A plain function
        // pointer fits them because they are static members.
        Vector3 (*set)(Vector3, float);
        float value;
        Vector3 expected;
    } cases[] = {
        {"SetX", &VectorExtensions::SetX, 900.0f, {900.0f, 2.0f, 3.0f}},
        {"SetY", &VectorExtensions::SetY, 900.0f, {1.0f, 900.0f, 3.0f}},
        {"SetX, a tiny value", &VectorExtensions::SetX, 1e-7f, {1e-7f, 2.0f, 3.0f}},
        {"SetY, negative", &VectorExtensions::SetY, -0.5f, {1.0f, -0.5f, 3.0f}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        // Three different coordinates make a setter that writes to the wrong place, or swaps two
        // of them, fail.
        const Vector3 v{1.0f, 2.0f, 3.0f};
        const Vector3 result = test.set(v, test.value);
        // Equals compares exactly; operator== would let a 1e-7 change pass unnoticed.
        EXPECT_TRUE(result.Equals(test.expected)) << result;
        EXPECT_TRUE(v.Equals({1.0f, 2.0f, 3.0f})) << v;
    }
}

}  // namespace
