/*
 * Stateless arithmetic on angles, planar distances, rects, decimal rounding, digit strings and
 * skinned vertices. The segment distances project the point onto the segment and then use either
 * an end point or the line formula. The roundings to decimals turn a step or a magnitude into a
 * count of decimals and leave the rounding itself to RoundAwayFromZero. Degenerate numbers often
 * get a fallback value (angle 0, value unchanged, 15 decimals), while a bad digit base or a bad
 * bone influence throws.
 */
#include "game/utils/MathUtilities.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Mathf.hpp"

namespace VeltranUtils::MathStatic {

namespace {

// Upper bound for a count of decimals, and the fallback when a logarithm is not finite. A double
// still holds 10 to the 15th exactly, so the scale in RoundAwayFromZero stays exact.
constexpr int MaxDecimals = 15;

// Both digit converters call this before they divide. A base of 0 would be a division by zero, and
// a base of 1 would never bring the magnitude down to 0, so their loops would not end.
std::size_t CheckedBase(std::string_view baseChars) {
    if (baseChars.size() < 2) {
        throw Engine::ArgumentOutOfRangeException("baseChars", std::to_string(baseChars.size()),
                                                  "A base needs at least two digit characters.");
    }
    return baseChars.size();
}

double PowerOfTen(int exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

// Leaves out z and the root, so the result can be compared directly with the planar dot product in
// the segment functions.
float SquaredPlanarLength(Engine::Vector3 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

// acos gives only 0 to 180 degrees, so the side comes from the cross product. With a = (1,0,0), b
// = (0,1,0) and forward = (0,0,1) the cosine is 0 and the cross product points along forward,
// giving 90; swapping a and b gives -90.
float MathUtilities::SignedAngle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 forward) {
    const float lengths = std::sqrt(Engine::Vector3::Dot(a, a) * Engine::Vector3::Dot(b, b));
    // Parallel to nothing: a zero vector makes no angle.
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * Engine::Mathf::Rad2Deg;
    return Engine::Vector3::Dot(forward, Engine::Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

// The first remainder takes the sign of value, so mod is added and the sum folded once more. For
// value -1 and mod 3: the remainder is -1, the sum 2, the result 2. For value 4: 1, then 4, then 1
// again.
float MathUtilities::Fmod(float value, float mod) {
    const float remainder = std::fmod(value, mod);
    return std::fmod(std::fabs(remainder + mod), mod);
}

float MathUtilities::LineDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b) {
    return std::sqrt(SqrtLineDistance(point, a, b));
}

// Returns the square of the distance; LineDistance takes the root. The numerator is twice the area
// of the triangle of the three points, and the divisor is the squared length from a to b. For a =
// (0,0), b = (4,0) and point (1,3) it is -12, so 144 / 16 = 9. The points a and b must differ in x
// or y, or the quotient is 0 / 0.
float MathUtilities::SqrtLineDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b) {
    const float numerator = a.y * b.x + (b.y - a.y) * point.x - (b.x - a.x) * point.y - a.x * b.y;
    const float dy = b.y - a.y;
    const float dx = b.x - a.x;
    return numerator * numerator / (dy * dy + dx * dx);
}

// The dot product along tells where the point falls beside the segment. For a = (0,0) and b =
// (4,0), point (-3,4) gives -12 and so the distance to a, 5; point (1,3) gives 4, which is below
// the squared length 16, and so the distance to the line, 3.
float MathUtilities::SegmentDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 ab = b - a;
    const Engine::Vector3 ap = point - a;
    const float along = ab.x * ap.x + ab.y * ap.y;
    // This also catches a segment of no length, where along is 0, so the line formula is not
    // reached with a zero divisor.
    if (along <= 0.0f) {
        return std::sqrt(SquaredPlanarLength(ap));
    }
    if (along >= SquaredPlanarLength(ab)) {
        return Engine::Vector3::Distance(point, b);
    }
    return LineDistance(point, a, b);
}

// Makes the same choice as SegmentDistance but stays in squared units, which is enough for
// comparing distances and saves the root.
float MathUtilities::SegmentSqrtDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 ab = b - a;
    const Engine::Vector3 ap = point - a;
    const float along = ab.x * ap.x + ab.y * ap.y;
    if (along <= 0.0f) {
        return SquaredPlanarLength(ap);
    }
    if (along >= SquaredPlanarLength(ab)) {
        const Engine::Vector3 bp = point - b;
        return Engine::Vector3::Dot(bp, bp);
    }
    return SqrtLineDistance(point, a, b);
}

// The low edges stop one pixel short of the far side and the high edges start at 1, which leaves
// at least one pixel even for a rect outside the frame. In a frame 100 wide, x = -5 with width 3
// becomes 0 to 1, and x = 150 with width 10 becomes 99 to 100. Only the frame's size is read, and
// it must be at least 1 each way, as std::clamp needs ordered bounds.
Engine::Rect MathUtilities::ClampRect(Engine::Rect rect, Engine::Rect frame) {
    const float xMin = std::clamp(rect.x, 0.0f, frame.width - 1.0f);
    const float yMin = std::clamp(rect.y, 0.0f, frame.height - 1.0f);
    const float xMax = std::clamp(rect.x + rect.width, 1.0f, frame.width);
    const float yMax = std::clamp(rect.y + rect.height, 1.0f, frame.height);
    return Engine::Rect::MinMax({xMin, yMin}, {xMax, yMax});
}

// Here the frame's own x and y do count, and both far edges are allowed results. The frame's width
// and height must not be negative; OrderMinMax can make them so.
Engine::Vector2 MathUtilities::ClampPositionInRect(Engine::Vector2 position, Engine::Rect frame) {
    return {std::clamp(position.x, frame.x, frame.x + frame.width),
            std::clamp(position.y, frame.y, frame.y + frame.height)};
}

Engine::Rect MathUtilities::OrderMinMax(Engine::Rect rect) {
    if (rect.width < 0.0f) {
        // The corner moves while the width is still negative: x = 10 with width -4 becomes x = 6
        // with width 4.
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

float MathUtilities::RoundToMultipleOf(float value, float roundingValue) {
    if (roundingValue == 0.0f) {
        return value;
    }
    return std::nearbyint(value / roundingValue) * roundingValue;
}

// Closest is meant on the logarithmic scale, so the border between 10 and 100 lies near 31.6: 30
// gives 10 and 40 gives 100. Zero and negative numbers have no usable logarithm and give 1.
float MathUtilities::GetClosestPowerOfTen(float positiveNumber) {
    if (positiveNumber <= 0.0f) {
        return 1.0f;
    }
    return std::pow(10.0f, std::nearbyint(std::log10(positiveNumber)));
}

// Counts the decimals needed to show the leading digit of the difference: 0.25 has logarithm -0.6,
// floored to -1, so 1 decimal. A difference of 50 would give -1, which the clamp raises to 0.
int MathUtilities::GetNumberOfDecimalsForMinimumDifference(float minDifference) {
    // In float, as the value is: 0.01f is a hair below 0.01 and would otherwise ask for 3 decimals.
    const float decimals = -std::floor(std::log10(minDifference));
    // A difference of 0 or less has no finite logarithm: as many decimals as a float keeps.
    if (!std::isfinite(decimals)) {
        return MaxDecimals;
    }
    return static_cast<int>(std::clamp(decimals, 0.0f, static_cast<float>(MaxDecimals)));
}

// Keeps about five significant digits, whatever the magnitude: 123.456 has logarithm 2.09, which
// leaves 2.91, cut to 2 decimals, so 123.46.
float MathUtilities::DiscardLeastSignificantDecimal(float v) {
    const float count = 5.0f - std::log10(std::fabs(v));
    // 0 has no logarithm; it keeps every decimal, which changes nothing.
    const int decimals =
        std::isfinite(count)
            ? static_cast<int>(std::clamp(std::trunc(count), 0.0f, static_cast<float>(MaxDecimals)))
            : MaxDecimals;
    return RoundAwayFromZero(v, decimals);
}

// A difference of 0 means there is no step to derive the decimals from, so the value's own
// magnitude decides.
float MathUtilities::RoundBasedOnMinimumDifference(float valueToRound, float minDifference) {
    if (minDifference != 0.0f) {
        return RoundAwayFromZero(valueToRound, GetNumberOfDecimalsForMinimumDifference(minDifference));
    }
    return DiscardLeastSignificantDecimal(valueToRound);
}

float MathUtilities::RoundAwayFromZero(float value, int decimals) {
    const double scale = PowerOfTen(decimals);
    return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
}

std::string MathUtilities::IntToString(int value, std::string_view baseChars) {
    const std::size_t base = CheckedBase(baseChars);
    // The magnitude of the lowest int does not fit an int.
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                        : static_cast<std::uint64_t>(value);
    std::string digits;
    // The body runs once even for 0, which therefore gives one digit and not an empty text.
    // Remainders come least significant first, hence the insertion at the front: -10 in "01"
    // builds 0, 10, 010, 1010 and then gets its sign.
    do {
        digits.insert(digits.begin(), baseChars[magnitude % base]);
        magnitude /= base;
    } while (magnitude > 0);
    if (value < 0) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

// Gives the same text as IntToString, but fills a fixed buffer from its end, so no digit has to be
// shifted.
std::string MathUtilities::IntToStringFast(int value, std::string_view baseChars) {
    const std::size_t base = CheckedBase(baseChars);
    // 32 digits in base 2, and room for the sign.
    std::array<char, 33> buffer{};
    std::size_t at = buffer.size();
    std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(value))
                                        : static_cast<std::uint64_t>(value);
    do {
        buffer[--at] = baseChars[magnitude % base];
        magnitude /= base;
    } while (magnitude > 0);
    if (value < 0) {
        buffer[--at] = '-';
    }
    return {buffer.data() + at, buffer.size() - at};
}

Engine::Vector3 MathUtilities::Unskin(Engine::Vector3 skinedPosition, const Engine::Matrix4x4& localToWorld,
                                      const Engine::BoneWeight& boneWeight,
                                      std::span<const Engine::Matrix4x4> bindposes,
                                      std::span<const Engine::Matrix4x4> bones) {
    const std::array<std::pair<int, float>, 4> influences{{{boneWeight.boneIndex0, boneWeight.weight0},
                                                           {boneWeight.boneIndex1, boneWeight.weight1},
                                                           {boneWeight.boneIndex2, boneWeight.weight2},
                                                           {boneWeight.boneIndex3, boneWeight.weight3}}};
    Engine::Matrix4x4 blended;
    // The weighted matrices are added up below, so the sum has to start from zero in every
    // element.
    blended.m.fill(0.0f);
    for (const auto& [bone, weight] : influences) {
        // The check comes before the weight is used, so even an influence of weight 0 must name a
        // bone present in both spans.
        if (bone < 0 || static_cast<std::size_t>(bone) >= bones.size() ||
            static_cast<std::size_t>(bone) >= bindposes.size()) {
            throw Engine::ArgumentOutOfRangeException("boneWeight", std::to_string(bone),
                                                      "The bone index names no bone of the skin.");
        }
        const auto index = static_cast<std::size_t>(bone);
        // The bind pose stands on the right, so it acts first and takes the mesh point into the
        // bone's space; the bone's matrix then takes it to the world.
        const Engine::Matrix4x4 skinning = bones[index] * bindposes[index];
        for (std::size_t element = 0; element < blended.m.size(); ++element) {
            blended.m[element] += skinning.m[element] * weight;
        }
    }
    if (blended.Determinant() == 0.0f) {
        throw Engine::InvalidOperationException(
            "The bone weights blend the bones into a matrix with no inverse: the vertex cannot be "
            "unskinned.");
    }
    return localToWorld.MultiplyPoint(blended.Inverse().MultiplyPoint(skinedPosition));
}

}  // namespace VeltranUtils::MathStatic
