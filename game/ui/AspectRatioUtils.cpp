/*
 * Compares a recorded placement with a live transform, and copies between the two in either
 * direction. Everything turns on whether the object carries a RectTransform, which is looked up
 * anew in each call: with one, the anchored values place the object; without one, the local
 * position does. A camera's framing is compared as a single number.
 */
#include "game/ui/AspectRatioUtils.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

// Only a gap above tolerance differs: a recorded 1.0 matches a current 1.005 but not 1.02. The
// vector overloads judge each component on its own, so small offsets on several axes do not add
// up.
bool Differs(float recorded, float current) {
    return std::abs(recorded - current) > AspectRatioUtils::tolerance;
}

bool Differs(Engine::Vector2 recorded, Engine::Vector2 current) {
    return Differs(recorded.x, current.x) || Differs(recorded.y, current.y);
}

bool Differs(Engine::Vector3 recorded, Engine::Vector3 current) {
    return Differs(recorded.x, current.x) || Differs(recorded.y, current.y) || Differs(recorded.z, current.z);
}

const Engine::RectTransform* RectOf(const Engine::Transform& transform) {
    return transform.gameObject().GetComponent<Engine::RectTransform>();
}

}  // namespace

bool AspectRatioUtils::FindDifference(const AspectRatioGameobjectData& aspectRatioGameobjectData,
                                      const Engine::Transform& transform) {
    const AspectRatioGameobjectData& data = aspectRatioGameobjectData;
    const Engine::RectTransform* rect = RectOf(transform);
    const Engine::Vector3 position = transform.localPosition();
    // A UI element's x and y are skipped because its anchored position is compared further down.
    // Its z is still compared below, since the anchored position has no z.
    if (rect == nullptr && (Differs(data.position.x, position.x) || Differs(data.position.y, position.y))) {
        return true;
    }
    const Engine::Quaternion rotation = transform.localRotation();
    // The quaternion's w is left out: for a unit rotation, x, y and z already fix its size.
    if (Differs(data.position.z, position.z) || Differs(data.rotation.x, rotation.x) ||
        Differs(data.rotation.y, rotation.y) || Differs(data.rotation.z, rotation.z) ||
        Differs(data.scale, transform.localScale())) {
        return true;
    }
    if (rect == nullptr) {
        return false;
    }
    return Differs(data.anchoredPosition, rect->anchoredPosition()) ||
           Differs(data.anchoredMin, rect->anchorMin()) || Differs(data.anchoredMax, rect->anchorMax()) ||
           Differs(data.sizeDelta, rect->sizeDelta());
}

bool AspectRatioUtils::FindDifference(float cameraSavedOrtographicValue, const Engine::Camera& camera) {
    const float framing = camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
    // The negated form makes a NaN framing count as different, which a plain greater-than would
    // not.
    return !(std::abs(framing - cameraSavedOrtographicValue) < tolerance);
}

void AspectRatioUtils::CopyByTransform(AspectRatioGameobjectData& aspectRatioGameobjectData,
                                       const Engine::Transform& transform) {
    AspectRatioGameobjectData& data = aspectRatioGameobjectData;
    data.position = transform.localPosition();
    data.rotation = transform.localRotation();
    data.scale = transform.localScale();
    // Without a RectTransform the record's anchored fields keep whatever they held before.
    if (const Engine::RectTransform* rect = RectOf(transform)) {
        data.anchoredPosition = rect->anchoredPosition();
        data.anchoredMin = rect->anchorMin();
        data.anchoredMax = rect->anchorMax();
        data.sizeDelta = rect->sizeDelta();
    }
}

void AspectRatioUtils::CopyByData(Engine::Transform& transform,
                                  const AspectRatioGameobjectData& aspectRatioGameobjectData) {
    const AspectRatioGameobjectData& data = aspectRatioGameobjectData;
    Engine::RectTransform* rect = transform.gameObject().GetComponent<Engine::RectTransform>();
    // The lookup comes first because it decides whether the local position may be written at all.
    if (rect == nullptr) {
        transform.SetLocalPosition(data.position);
    }
    transform.SetLocalRotation(data.rotation);
    transform.SetLocalScale(data.scale);
    if (rect != nullptr) {
        rect->SetAnchoredPosition(data.anchoredPosition);
        rect->SetAnchorMin(data.anchoredMin);
        rect->SetAnchorMax(data.anchoredMax);
        rect->SetSizeDelta(data.sizeDelta);
    }
}
