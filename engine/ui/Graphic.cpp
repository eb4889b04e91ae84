/*
 * Keeps the element's RectTransform pointing at its graphic from Awake until OnDestroy.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    rect_->graphic_ = this;
}

void Graphic::OnDestroy() {
    // A graphic that registered later keeps its link.
    if (rect_ != nullptr && rect_->graphic_ == this) {
        rect_->graphic_ = nullptr;
    }
}

}  // namespace Engine
