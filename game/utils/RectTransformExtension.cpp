#include "game/utils/RectTransformExtension.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace VeltranUtils::RectTransform {

namespace {

// The point the anchors pick for the pivot, relative to the parent's pivot.
Engine::Vector2 AnchorReference(const Engine::RectTransform& trans) {
    const Engine::RectTransform* parent = trans.parentRect();
    if (parent == nullptr) {
        return {};
    }
    const Engine::Rect area = parent->rect();
    const Engine::Vector2 low = trans.anchorMin();
    const Engine::Vector2 high = trans.anchorMax();
    const Engine::Vector2 pivot = trans.pivot();
    return {area.x + (low.x + (high.x - low.x) * pivot.x) * area.width,
            area.y + (low.y + (high.y - low.y) * pivot.y) * area.height};
}

}  // namespace

float RectTransformExtension::GetWidth(const Engine::RectTransform& trans) {
    return trans.rect().width;
}

float RectTransformExtension::GetHeight(const Engine::RectTransform& trans) {
    return trans.rect().height;
}

Engine::Vector2 RectTransformExtension::GetSize(const Engine::RectTransform& self) {
    return self.rect().size();
}

void RectTransformExtension::SetSize(Engine::RectTransform& trans, Engine::Vector2 newSize) {
    const Engine::Vector2 change = newSize - GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    trans.SetOffsetMin(trans.offsetMin() - Engine::Vector2{change.x * pivot.x, change.y * pivot.y});
    trans.SetOffsetMax(trans.offsetMax() +
                       Engine::Vector2{change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)});
}

void RectTransformExtension::SetWidth(Engine::RectTransform& trans, float newSize) {
    SetSize(trans, {newSize, GetHeight(trans)});
}

void RectTransformExtension::SetHeight(Engine::RectTransform& trans, float newSize) {
    SetSize(trans, {GetWidth(trans), newSize});
}

void RectTransformExtension::Copy(Engine::RectTransform& destination, const Engine::RectTransform& source) {
    destination.SetAnchoredPosition(source.anchoredPosition());
    destination.SetAnchorMin(source.anchorMin());
    destination.SetAnchorMax(source.anchorMax());
    destination.SetSizeDelta(source.sizeDelta());
    SetLocalPosition(destination, GetLocalPosition(source));
    destination.transform().SetLocalScale(source.transform().localScale());
    destination.transform().SetLocalRotation(source.transform().localRotation());
}

Engine::RectTransform& RectTransformExtension::SetFullSize(Engine::RectTransform& self) {
    self.SetSizeDelta({0.0f, 0.0f});
    self.SetAnchorMin({0.0f, 0.0f});
    self.SetAnchorMax({1.0f, 1.0f});
    self.SetPivot({0.5f, 0.5f});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromLeft(Engine::RectTransform& self, float rate) {
    SetFullSize(self);
    self.SetSizeDelta({(rate - 1.0f) * GetWidth(self), 0.0f});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromRight(Engine::RectTransform& self, float rate) {
    return SetSizeFromLeft(self, rate);
}

Engine::RectTransform& RectTransformExtension::SetSizeFromTop(Engine::RectTransform& self, float rate) {
    self.SetSizeDelta({0.0f, (rate - 1.0f) * GetHeight(self)});
    return self;
}

Engine::RectTransform& RectTransformExtension::SetSizeFromBottom(Engine::RectTransform& self, float rate) {
    SetFullSize(self);
    self.SetSizeDelta({0.0f, rate * GetHeight(self)});
    return self;
}

void RectTransformExtension::SetDefaultScale(Engine::RectTransform& trans) {
    trans.transform().SetLocalScale(Engine::Vector3::one());
}

void RectTransformExtension::SetPivotAndAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec) {
    trans.SetPivot(aVec);
    trans.SetAnchorMin(aVec);
    trans.SetAnchorMax(aVec);
}

void RectTransformExtension::SetAnchors(Engine::RectTransform& trans, Engine::Vector2 aVec) {
    trans.SetAnchorMin(aVec);
    trans.SetAnchorMax(aVec);
}

void RectTransformExtension::SetPositionOfPivot(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    SetLocalPosition(trans, {newPos.x, newPos.y, trans.transform().localPosition().z});
}

void RectTransformExtension::SetLeftBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x + pivot.x * size.x, newPos.y + pivot.y * size.y});
}

void RectTransformExtension::SetLeftTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x + pivot.x * size.x, newPos.y - (1.0f - pivot.y) * size.y});
}

void RectTransformExtension::SetRightBottomPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x - (1.0f - pivot.x) * size.x, newPos.y + pivot.y * size.y});
}

void RectTransformExtension::SetRightTopPosition(Engine::RectTransform& trans, Engine::Vector2 newPos) {
    const Engine::Vector2 size = GetSize(trans);
    const Engine::Vector2 pivot = trans.pivot();
    SetPositionOfPivot(trans, {newPos.x - (1.0f - pivot.x) * size.x, newPos.y - (1.0f - pivot.y) * size.y});
}

void RectTransformExtension::SetOffset(Engine::RectTransform& self, float left, float top, float right,
                                       float bottom) {
    self.SetOffsetMin({left, top});
    self.SetOffsetMax({right, bottom});
}

Engine::Canvas* RectTransformExtension::GetParentCanvas(const Engine::RectTransform& rectTransform) {
    for (Engine::Transform* at = &rectTransform.transform(); at != nullptr; at = at->parent()) {
        if (auto* canvas = at->gameObject().GetComponent<Engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

bool RectTransformExtension::InScreenRect(const Engine::RectTransform& self,
                                          const Engine::RectTransform& rectTransform) {
    const Engine::Rect& a = self.worldRect();
    const Engine::Rect& b = rectTransform.worldRect();
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Engine::Vector3 RectTransformExtension::GetLocalPosition(const Engine::RectTransform& trans) {
    const Engine::Vector2 at = AnchorReference(trans) + trans.anchoredPosition();
    return {at.x, at.y, trans.transform().localPosition().z};
}

void RectTransformExtension::SetLocalPosition(Engine::RectTransform& trans, Engine::Vector3 localPosition) {
    trans.SetAnchoredPosition(Engine::Vector2{localPosition.x, localPosition.y} - AnchorReference(trans));
    const Engine::Vector3 kept = trans.transform().localPosition();
    trans.transform().SetLocalPosition({kept.x, kept.y, localPosition.z});
}

void RectTransformExtension::SetLocalY(Engine::RectTransform& trans, float y) {
    Engine::Vector3 at = GetLocalPosition(trans);
    at.y = y;
    SetLocalPosition(trans, at);
}

void RectTransformExtension::SetLocalX(Engine::RectTransform& trans, float x) {
    Engine::Vector3 at = GetLocalPosition(trans);
    at.x = x;
    SetLocalPosition(trans, at);
}

}  // namespace VeltranUtils::RectTransform
