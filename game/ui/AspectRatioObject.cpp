/*
 * Moves one object to the placement recorded for the shape the calculator holds at the moment of
 * the call. The record and the transform are both checked before the first write, so a failed call
 * leaves the object as it was.
 */
#include "game/ui/AspectRatioObject.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/AspectRatioCalculator.hpp"

void AspectRatioObject::FixOwnAspectRatio() {
    const AspectRatioType type = AspectRatioCalculator::Instance().SelectedAspectRatioType();
    const auto found = aspectRatioDataCollection.find(type);
    if (found == aspectRatioDataCollection.end()) {
        throw Engine::KeyNotFoundException(std::string(ToMemberName(type)));
    }
    if (ownTransform == nullptr) {
        throw Engine::NullReferenceException("the transform " + gameObject().name() + " adapts");
    }
    const AspectRatioGameobjectData& data = found->second;
    ownTransform->SetLocalPosition(data.position);
    ownTransform->SetLocalRotation(data.rotation);
    ownTransform->SetLocalScale(data.scale);
    // A plain transform is finished here. For a UI element the rect's values follow the local
    // position just written, so they act on top of it.
    if (auto* rect = ownTransform->gameObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(data.anchoredPosition);
        rect->SetAnchorMin(data.anchoredMin);
        rect->SetAnchorMax(data.anchoredMax);
        rect->SetSizeDelta(data.sizeDelta);
    }
}
