#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/BoneWeight.hpp"
#include "engine/render/Matrix4x4.hpp"
#include "engine/ui/Rect.hpp"

namespace VeltranUtils::MathStatic {

// Geometry and rounding. "Halves to even" is the default rounding of the floating-point
// environment (std::nearbyint); "halves away from zero" is std::round.
class MathUtilities {
public:
    MathUtilities() = delete;

    // Degrees from a to b, negative when forward . (a x b) is below 0.
    static float SignedAngle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 forward);
    // A remainder in [0, mod) for a positive mod, also for a negative value.
    static float Fmod(float value, float mod);
    // Distances in the x-y plane to the infinite line through a and b.
    static float LineDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b);
    static float SqrtLineDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b);
    // Distances to the segment from a to b: to a before it, to b past it, to the line beside it.
    static float SegmentDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b);
    static float SegmentSqrtDistance(Engine::Vector3 point, Engine::Vector3 a, Engine::Vector3 b);
    // Keeps a rect of pixels within a frame of frame.width x frame.height pixels, at least one wide.
    static Engine::Rect ClampRect(Engine::Rect rect, Engine::Rect frame);
    static Engine::Vector2 ClampPositionInRect(Engine::Vector2 position, Engine::Rect frame);
    // A rect given by two corners in any order (a negative width or height), made positive.
    static Engine::Rect OrderMinMax(Engine::Rect rect);
    static float RoundToMultipleOf(float value, float roundingValue);
    static float GetClosestPowerOfTen(float positiveNumber);
    static int GetNumberOfDecimalsForMinimumDifference(float minDifference);
    static float DiscardLeastSignificantDecimal(float v);
    static float RoundBasedOnMinimumDifference(float valueToRound, float minDifference);
    // A skinned vertex brought back to the mesh's own space, then into the world: the four
    // influences' bone-world x bind-pose matrices, weighted and summed, are undone on the point,
    // and localToWorld is applied (affine transforms, no projective division). bindposes[i] and
    // bones[i] (bone i's world matrix) belong to bone i. An influence naming a bone that is not
    // there throws ArgumentOutOfRangeException ("boneWeight"); weights that blend the bones into a
    // matrix with no inverse (all 0, say) throw InvalidOperationException.
    static Engine::Vector3 Unskin(Engine::Vector3 skinedPosition, const Engine::Matrix4x4& localToWorld,
                                  const Engine::BoneWeight& boneWeight,
                                  std::span<const Engine::Matrix4x4> bindposes,
                                  std::span<const Engine::Matrix4x4> bones);
    // The digits of value in the base of baseChars' length, most significant first; a negative
    // value is written as '-' and the digits of its magnitude. A base of fewer than two characters
    // throws ArgumentOutOfRangeException.
    static std::string IntToString(int value, std::string_view baseChars);
    static std::string IntToStringFast(int value, std::string_view baseChars);

    // Rounds to a count of decimals, halves away from zero.
    static float RoundAwayFromZero(float value, int decimals);
};

}  // namespace VeltranUtils::MathStatic
