#include "engine/ui/Canvas.hpp"

#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Engine {

Rect Canvas::RootRect() const {
    return fitSafeArea ? CanvasScaler::SafeArea() : CanvasScaler::CanvasRect();
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::Awake() {
    rect_ = &RectTransform::Of(gameObject());
    rect_->canvas_ = this;
}

void Canvas::OnEnable() {
    UiSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    UiSystem::Current().RemoveCanvas(*this);
}

void Canvas::OnDestroy() {
    if (rect_ != nullptr && rect_->canvas_ == this) {
        rect_->canvas_ = nullptr;
    }
}

}  // namespace Engine
