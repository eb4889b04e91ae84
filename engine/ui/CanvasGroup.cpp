/*
 * Links a group to its RectTransform and combines its settings with those of the enclosing groups.
 * The effective values recurse upwards through ParentGroup at each call and are not cached, so a
 * changed ancestor shows at the next call.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

void CanvasGroup::Awake() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->group_ = this;
    }
}

void CanvasGroup::OnDestroy() {
    if (auto* rect = GetComponent<RectTransform>(); rect != nullptr && rect->group_ == this) {
        rect->group_ = nullptr;
    }
}

const CanvasGroup* CanvasGroup::ParentGroup() const {
    // Ends the chain here, so groups further up affect neither this one nor, through it, those
    // below.
    if (ignoreParentGroups_) {
        return nullptr;
    }
    for (Transform* up = transform().parent(); up != nullptr; up = up->parent()) {
        // A disabled group is passed over and the search goes on above it.
        if (const auto* group = up->gameObject().GetComponent<CanvasGroup>();
            group != nullptr && group->enabled()) {
            return group;
        }
    }
    return nullptr;
}

float CanvasGroup::EffectiveAlpha() const {
    const CanvasGroup* parent = ParentGroup();
    return parent == nullptr ? alpha_ : alpha_ * parent->EffectiveAlpha();
}

bool CanvasGroup::EffectiveInteractable() const {
    const CanvasGroup* parent = ParentGroup();
    return interactable_ && (parent == nullptr || parent->EffectiveInteractable());
}

bool CanvasGroup::EffectiveBlocksRaycasts() const {
    const CanvasGroup* parent = ParentGroup();
    return blocksRaycasts_ && (parent == nullptr || parent->EffectiveBlocksRaycasts());
}

}  // namespace Engine
