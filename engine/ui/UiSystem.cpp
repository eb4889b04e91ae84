#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    updateHook_ = runtime.AddHook(FramePhase::Update, [this] { ProcessPointer(); });
    // Asks whichever UI the current Runtime has, so the query never outlives what it calls.
    Input::SetPointerOverUIQuery([](Vector2 point) {
        UiSystem* ui = Runtime::Current().FindSubsystem<UiSystem>();
        return ui != nullptr && ui->IsPointerOverUi(point);
    });
}

UiSystem::~UiSystem() {
    runtime_.RemoveHook(updateHook_);
}

UiSystem& UiSystem::Current() {
    return Runtime::Current().GetSubsystem<UiSystem>();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Weak<Canvas>& entry) { return entry.get() == &canvas || !entry; });
}

void UiSystem::Refresh() {
    sorted_.clear();
    for (const Weak<Canvas>& entry : canvases_) {
        Canvas* canvas = entry.get();
        // Only the top of a tree is a canvas of its own; one below another is drawn as its element.
        if (canvas == nullptr || !canvas->isActiveAndEnabled() ||
            (canvas->rectTransform().parentRect() != nullptr)) {
            continue;
        }
        // Insertion keeps equal orders in enable order without the buffer a stable sort may take.
        auto at = sorted_.end();
        while (at != sorted_.begin() && (*(at - 1))->sortOrder > canvas->sortOrder) {
            --at;
        }
        sorted_.insert(at, canvas);
    }
    elements_.clear();
    for (Canvas* canvas : sorted_) {
        Visit(canvas->rectTransform(), canvas->RootRect(), {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, true, true,
              nullptr, true);
    }
}

void UiSystem::Visit(RectTransform& rect, const Rect& parentLayout, Vector2 parentOrigin, Vector2 parentScale,
                     float alpha, bool interactable, bool blocks, Selectable* control, bool isRoot) {
    const Rect layout = isRoot ? parentLayout : rect.LayOutIn(parentLayout);
    const Vector3 local = rect.transform().localScale();
    const Vector2 own = isRoot ? Vector2{1.0f, 1.0f} : Vector2{local.x, local.y};
    const Vector2 pivotAt{layout.x + rect.pivot().x * layout.width,
                          layout.y + rect.pivot().y * layout.height};
    // The element and its children scale about its pivot: point' = pivot + own * (point - pivot),
    // then the parent's map to the canvas.
    const Vector2 origin{parentOrigin.x + parentScale.x * pivotAt.x * (1.0f - own.x),
                         parentOrigin.y + parentScale.y * pivotAt.y * (1.0f - own.y)};
    const Vector2 scale{parentScale.x * own.x, parentScale.y * own.y};
    const Vector2 a{origin.x + scale.x * layout.x, origin.y + scale.y * layout.y};
    const Vector2 b{origin.x + scale.x * (layout.x + layout.width),
                    origin.y + scale.y * (layout.y + layout.height)};
    rect.layoutRect_ = layout;
    rect.worldOrigin_ = origin;
    rect.worldScale_ = scale;
    rect.worldRect_ =
        Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});

    if (const CanvasGroup* group = rect.group(); group != nullptr && group->enabled()) {
        if (group->ignoreParentGroups()) {
            alpha = group->alpha();
            interactable = group->interactable();
            blocks = group->blocksRaycasts();
        } else {
            alpha *= group->alpha();
            interactable = interactable && group->interactable();
            blocks = blocks && group->blocksRaycasts();
        }
    }
    if (Selectable* own_control = rect.selectable();
        own_control != nullptr && own_control->isActiveAndEnabled()) {
        control = own_control;
    }
    Graphic* graphic = rect.graphic();
    if (graphic != nullptr && !graphic->isActiveAndEnabled()) {
        graphic = nullptr;
    }
    const bool controlTakesPresses = control != nullptr && interactable && control->interactable();
    elements_.push_back({&rect, graphic, control, alpha, controlTakesPresses, blocks});

    const Transform& transform = rect.transform();
    const std::size_t children = transform.childCount();
    for (std::size_t i = 0; i < children; ++i) {
        GameObject& child = transform.GetChild(i).gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        if (auto* childRect = child.GetComponent<RectTransform>()) {
            Visit(*childRect, layout, origin, scale, alpha, interactable, blocks, control, false);
        }
    }
}

int UiSystem::Raycast(Vector2 canvasPoint) const {
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& element = elements_[i];
        if (element.graphic != nullptr && element.graphic->raycastTarget && element.blocksRaycasts &&
            element.rect->worldRect().Contains(canvasPoint)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool UiSystem::IsPointerOverUi(Vector2 canvasPoint) {
    Refresh();
    return Raycast(canvasPoint) >= 0;
}

Selectable* UiSystem::ControlAt(Vector2 canvasPoint) const {
    const int hit = Raycast(canvasPoint);
    if (hit < 0) {
        return nullptr;
    }
    const Element& element = elements_[static_cast<std::size_t>(hit)];
    return element.interactable ? element.control : nullptr;
}

void UiSystem::ProcessPointer() {
    Refresh();
    if (Input::GetPointerDown()) {
        pressed_ = ControlAt(Input::pointerDownPosition());
    }
    if (Input::GetPointerUp()) {
        Selectable* pressed = pressed_.get();
        pressed_ = nullptr;
        // Counted only when released over the control that took the press, still taking presses.
        if (pressed != nullptr && ControlAt(Input::pointerPosition()) == pressed) {
            pressed->OnClick();
            // The click may have changed the UI (a panel hidden, a page shown).
            Refresh();
        }
    }
    Selectable* const held = Input::GetPointerHeld() ? pressed_.get() : nullptr;
    Selectable* const hovered = Input::GetPointerHovering() ? ControlAt(Input::pointerPosition()) : nullptr;
    for (const Element& element : elements_) {
        Selectable* control = element.rect->selectable();
        if (control == nullptr || control != element.control) {
            continue;
        }
        const Selectable::State state = !element.interactable ? Selectable::State::Disabled
                                        : control == held     ? Selectable::State::Pressed
                                        : control == hovered  ? Selectable::State::Highlighted
                                                              : Selectable::State::Normal;
        control->ApplyState(state);
    }
}

void UiSystem::Build(UiDrawList& out, const FontAtlas* font) {
    Refresh();
    out.Clear();
    for (const Element& element : elements_) {
        if (element.graphic == nullptr || element.alpha <= 0.0f) {
            continue;
        }
        const Color state = element.graphic->stateTint_;
        element.graphic->Fill(out, element.rect->worldRect(), element.rect->worldScale(),
                              Color{state.r, state.g, state.b, state.a * element.alpha}, font);
    }
}

void UiSystem::PlayPressSound(const Selectable& control) const {
    if (pressSound_) {
        pressSound_(control);
    }
}

}  // namespace Engine
