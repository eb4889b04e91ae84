/*
 * Lays out the canvases, routes the pointer to controls and fills the draw list. Refresh sorts the
 * root canvases and has Visit walk their trees, which writes elements_ in drawing order, parents
 * before children. Raycast reads that list backwards, so the topmost hit wins, and Build reads it
 * forwards. ProcessPointer, IsPointerOverUi and Build refresh the list themselves; Raycast and
 * ControlAt take it as it stands, so their callers must refresh first.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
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
    // The hook's lambda holds this, so it must not outlast the object.
    runtime_.RemoveHook(updateHook_);
}

UiSystem& UiSystem::Current() {
    return Runtime::Current().GetSubsystem<UiSystem>();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    // Entries whose canvas is already gone are swept out in the same pass.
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
        // The compare is strict: a new 0 joining 0 and 5 steps back over the 5 and lands after the
        // first 0.
        while (at != sorted_.begin() && (*(at - 1))->sortOrder > canvas->sortOrder) {
            --at;
        }
        sorted_.insert(at, canvas);
    }
    elements_.clear();
    for (Canvas* canvas : sorted_) {
        Visit(canvas->rectTransform(), canvas->RootRect(), Inherited{}, true);
    }
}

// Walks the tree depth first. What is inherited (map to the canvas, group state, control, clip) is
// passed by value, so what one element changes reaches its subtree but not its siblings.
void UiSystem::Visit(RectTransform& rect, const Rect& parentLayout, Inherited above, bool isRoot) {
    const Rect layout = isRoot ? parentLayout : rect.LayOutIn(parentLayout);
    const Vector3 local = rect.transform().localScale();
    const Vector2 own = isRoot ? Vector2{1.0f, 1.0f} : Vector2{local.x, local.y};
    const Vector2 pivotAt{layout.x + rect.pivot().x * layout.width,
                          layout.y + rect.pivot().y * layout.height};
    // The element and its children scale about its pivot: point' = pivot + own * (point - pivot),
    // then the parent's map to the canvas.
    Inherited here = above;
    // With own 2, a pivot at x = 50 and an unscaled parent, origin is 50 * (1 - 2) = -50. A point
    // at 60 then maps to -50 + 2 * 60 = 70, and its distance from the pivot has doubled from 10 to
    // 20.
    here.origin = {above.origin.x + above.scale.x * pivotAt.x * (1.0f - own.x),
                   above.origin.y + above.scale.y * pivotAt.y * (1.0f - own.y)};
    here.scale = {above.scale.x * own.x, above.scale.y * own.y};
    const Vector2 a{here.origin.x + here.scale.x * layout.x, here.origin.y + here.scale.y * layout.y};
    const Vector2 b{here.origin.x + here.scale.x * (layout.x + layout.width),
                    here.origin.y + here.scale.y * (layout.y + layout.height)};
    rect.worldScale_ = here.scale;
    // A negative scale swaps the two corners, so they are sorted before they become a rect.
    rect.worldRect_ =
        Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});

    if (const CanvasGroup* group = rect.group(); group != nullptr && group->enabled()) {
        // Under a group of alpha 0.5, a group of alpha 0.8 gives 0.8 when it ignores its parents
        // and 0.4 when it does not.
        if (group->ignoreParentGroups()) {
            here.alpha = group->alpha();
            here.interactable = group->interactable();
            here.blocks = group->blocksRaycasts();
        } else {
            here.alpha *= group->alpha();
            here.interactable = here.interactable && group->interactable();
            here.blocks = here.blocks && group->blocksRaycasts();
        }
    }
    // The nearest enabled control at or above an element gets its presses, so a button's label
    // presses the button. A disabled one is passed over and the control above it stays in charge.
    if (Selectable* control = rect.selectable(); control != nullptr && control->isActiveAndEnabled()) {
        here.control = control;
    }
    Graphic* graphic = rect.graphic();
    if (graphic != nullptr && !graphic->isActiveAndEnabled()) {
        graphic = nullptr;
    }
    const bool controlTakesPresses =
        here.control != nullptr && here.interactable && here.control->interactable();
    // Added before the children, so they are drawn over it and hit first, and before the mask
    // below narrows the clip.
    elements_.push_back({&rect, graphic, here.control, here.alpha, controlTakesPresses, here.blocks,
                         here.clipped, here.clipMin, here.clipMax});

    // A mask clips the element's children (the mask's own graphic is its frame, drawn whole).
    if (const RectMask* mask = rect.mask(); mask != nullptr && mask->enabled()) {
        const Vector2 low = rect.worldRect_.min();
        const Vector2 high = rect.worldRect_.max();
        if (here.clipped) {
            // Nested masks intersect. The outer max keeps the clip from turning inside out where
            // they do not meet: 0 to 10 and 20 to 30 give 20 to 20, which is empty.
            here.clipMin = {std::max(here.clipMin.x, low.x), std::max(here.clipMin.y, low.y)};
            here.clipMax = {std::max(here.clipMin.x, std::min(here.clipMax.x, high.x)),
                            std::max(here.clipMin.y, std::min(here.clipMax.y, high.y))};
        } else {
            here.clipMin = low;
            here.clipMax = high;
        }
        here.clipped = true;
    }
    const Transform& transform = rect.transform();
    const std::size_t children = transform.childCount();
    for (std::size_t i = 0; i < children; ++i) {
        GameObject& child = transform.GetChild(i).gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        // A child without a RectTransform is skipped with everything below it. The others are laid
        // out in the unscaled rect, and scale reaches them only through here.
        if (auto* childRect = child.GetComponent<RectTransform>()) {
            Visit(*childRect, layout, here, false);
        }
    }
}

int UiSystem::Raycast(Vector2 canvasPoint) const {
    // i is compared before it is lowered, so the body runs from the last index down to 0 and an
    // empty list is skipped.
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& element = elements_[i];
        const bool insideClip =
            !element.clipped || (canvasPoint.x >= element.clipMin.x && canvasPoint.y >= element.clipMin.y &&
                                 canvasPoint.x <= element.clipMax.x && canvasPoint.y <= element.clipMax.y);
        // Alpha plays no part: a fully faded graphic still takes the hit unless its raycastTarget
        // or its group's blocking is off.
        if (element.graphic != nullptr && element.graphic->raycastTarget && element.blocksRaycasts &&
            insideClip && element.rect->worldRect().Contains(canvasPoint)) {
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
    // A hit without a usable control gives nullptr and looks no deeper, so a plain panel shields
    // the buttons beneath it.
    return element.interactable ? element.control : nullptr;
}

void UiSystem::ProcessPointer() {
    Refresh();
    // A key's tap is at no place: it presses nothing (Submit presses the focused control).
    const bool keyTap = Input::IsKeyTap();
    if (Input::GetPointerDown() && !keyTap) {
        // Whether the press is the UI's is settled on what it lands on now, before its click can
        // hide that: the game behind then never takes the same press as a tap.
        Input::SettlePressOverUI();
        pressed_ = ControlAt(Input::pointerDownPosition());
        if (Selectable* pressed = pressed_.get()) {
            pressed->OnPointerDown(Input::pointerDownPosition());
        }
    } else if (Selectable* pressed = pressed_.get();
               pressed != nullptr && Input::GetPointerHeld() && Input::pointerMoved()) {
        pressed->OnPointerDrag(Input::pointerPosition());
    }
    // Checked after the press, so a tap that goes down and up within one frame still clicks.
    if (Input::GetPointerUp() && !keyTap) {
        Selectable* pressed = pressed_.get();
        // Cleared even when the release does not count as a click, so no later drag reaches the
        // old control.
        pressed_ = nullptr;
        // Counted only when released over the control that took the press, still taking presses.
        if (pressed != nullptr && ControlAt(Input::pointerPosition()) == pressed) {
            pressed->OnClick();
            // The click may have changed the UI (a panel hidden, a page shown).
            Refresh();
        }
    }
    // A held control stays Pressed even when the pointer has slid off it.
    Selectable* const held = Input::GetPointerHeld() ? pressed_.get() : nullptr;
    Selectable* const hovered = Input::GetPointerHovering() ? ControlAt(Input::pointerPosition()) : nullptr;
    for (const Element& element : elements_) {
        Selectable* control = element.rect->selectable();
        // Labels and icons below a control share element.control, so only the control's own
        // element sets its state.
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
    // Laid out again, so changes made since the pointer was handled are drawn.
    Refresh();
    out.Clear();
    for (const Element& element : elements_) {
        if (element.graphic == nullptr || element.alpha <= 0.0f) {
            continue;
        }
        // Set for each element, since neighbours in the list may lie under different masks.
        if (element.clipped) {
            out.SetClip(element.clipMin, element.clipMax);
        } else {
            out.ClearClip();
        }
        const Color state = element.graphic->stateTint_;
        element.graphic->Fill(out, element.rect->worldRect(), element.rect->worldScale(),
                              Color{state.r, state.g, state.b, state.a * element.alpha}, font);
    }
}

void UiSystem::PlayPressSound(const Selectable& control) const {
    // With no handler set, a press is silent.
    if (pressSound_) {
        pressSound_(control);
    }
}

}  // namespace Engine
