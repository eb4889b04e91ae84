/*
 * Registers the mask with its element's RectTransform, and on destruction clears the slot only if
 * still its own.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

void RectMask::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    rect_->mask_ = this;
}

void RectMask::OnDestroy() {
    if (rect_ != nullptr && rect_->mask_ == this) {
        rect_->mask_ = nullptr;
    }
}

}  // namespace Engine
