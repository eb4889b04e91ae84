#pragma once

#include "engine/core/Component.hpp"

namespace Engine {

// Controls a whole UI panel at once: its opacity, whether its controls take input and whether
// it catches pointer hits. Nested groups combine: the effective alpha is the product up the
// hierarchy, and one non-interactable or non-blocking ancestor switches that off below it.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Values combined with the enclosing groups.
    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;

protected:
    // On a UI element, the group registers with its RectTransform, so layout finds it without a search.
    void Awake() override;
    void OnDestroy() override;

private:
    const CanvasGroup* ParentGroup() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
