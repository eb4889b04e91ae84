/*
 * Pages a vertical row by sliding its container one panel height per arrow press. A click locks
 * the arrows and starts a tween; when it completes, the indices advance, the arrows are set for
 * the new slide and an end panel may be recycled. The panels must be made and initialized before
 * the first move. Moves must not overlap, because each one measures its end from the container's
 * current position, and the arrow lock keeps clicks from overlapping them.
 */
#include "game/ui/VerticalUiSliderBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/utils/RectTransformExtension.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

float LocalY(const Engine::RectTransform& rect) {
    return RectTransformExtension::GetLocalPosition(rect).y;
}

// Images and buttons may be unset, so a null one is passed over here and in SetInteractable.
void SetAlpha(Engine::UiImage* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

void SetInteractable(Engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

void VerticalUiSliderBehaviour::AwakeRunMode() {
    EnhancedBehaviour::AwakeRunMode();
    ConnectArrows();
}

void VerticalUiSliderBehaviour::StartRunMode() {
    EnhancedBehaviour::StartRunMode();
    // A builder may give the arrows after adding the component.
    ConnectArrows();
    PreInitialization();
    Initialization();
    RecalculateArrowInteraction();
}

void VerticalUiSliderBehaviour::ConnectArrows() {
    Engine::Button* up = upHitbox.get();
    Engine::Button* down = downHitbox.get();
    // Nothing is connected until both arrows exist, and the flag keeps the second call from
    // StartRunMode from connecting them twice, which would move two slides a click.
    if (arrowsConnected_ || up == nullptr || down == nullptr) {
        return;
    }
    upConnection_ = up->onClick.Connect([this] {
        LockArrows();
        ChangeSlide(SlideMove::Up);
    });
    downConnection_ = down->onClick.Connect([this] {
        LockArrows();
        ChangeSlide(SlideMove::Down);
    });
    arrowsConnected_ = true;
}

void VerticalUiSliderBehaviour::LockArrows() {
    SetInteractable(upHitbox.get(), false);
    SetInteractable(downHitbox.get(), false);
}

void VerticalUiSliderBehaviour::OnDestroy() {
    // Killed first because its completion callback uses this component.
    moveTween_.Kill();
    // The arrows may outlive the carousel: their clicks must not reach it any more.
    if (arrowsConnected_) {
        if (Engine::Button* up = upHitbox.get()) {
            up->onClick.Disconnect(upConnection_);
        }
        if (Engine::Button* down = downHitbox.get()) {
            down->onClick.Disconnect(downConnection_);
        }
        arrowsConnected_ = false;
    }
    EnhancedBehaviour::OnDestroy();
}

void VerticalUiSliderBehaviour::PreInitialization() {
    // Both objects are used without a null check, so they must be set before StartRunMode.
    Engine::RectTransform& reference = *slideDimensionReferenceObject.get();
    Engine::RectTransform& container = *anchorToMove.get();
    elementHeight_ = RectTransformExtension::GetHeight(reference);
    // Group numbers come from the list's size, so a repeated call has to start from an empty list
    // for the reference panel to be group 0 again.
    ClearGroups();
    AddGroup(reference, false);
    for (int index = 1; index < GroupsNumber; ++index) {
        Engine::RectTransform& panel = Engine::RectTransform::Of(groupPrefab(container.transform()));
        RectTransformExtension::Copy(panel, reference);
        RectTransformExtension::SetLocalY(panel,
                                          LocalY(reference) - elementHeight_ * static_cast<float>(index));
        AddGroup(panel, true);
    }
}

void VerticalUiSliderBehaviour::Initialization() {
    StartAtFirstSlide();
    // RecalculateArrowInteraction only unlocks, so the arrows are locked first and those with no
    // slide to lead to stay locked.
    LockArrows();
    // Moves shift the container and not the panels, so starting again at slide 0 means taking it
    // back to zero.
    RectTransformExtension::SetLocalPosition(*anchorToMove.get(), Engine::Vector3::zero());
    // Group i at (centre - elementHeight * i) * direction, the centre's y turned with the rest.
    const auto direction = static_cast<float>(growDirection);
    // With centre y 50 and height 400, Down puts the groups at 50, -350 and -750; Up puts them at
    // -50, 350 and 750.
    PlaceGroups(LocalY(*centeredPosition.get()) * direction, -elementHeight_ * direction);
    // When growing up, group 2 is the highest panel, so the exchange keeps the front of the row at
    // the top in both directions.
    ResetOrder(growDirection == SlideMove::Up);
    // Every panel shows its first slide before the first move.
    FillGroups();
}

void VerticalUiSliderBehaviour::RecalculateArrowInteraction() {
    const bool downIsForward = growDirection == SlideMove::Down;
    Engine::Button* forward = downIsForward ? downHitbox.get() : upHitbox.get();
    Engine::Button* back = downIsForward ? upHitbox.get() : downHitbox.get();
    Engine::UiImage* forwardImage = downIsForward ? downButtonImage.get() : upButtonImage.get();
    Engine::UiImage* backImage = downIsForward ? upButtonImage.get() : downButtonImage.get();
    // Forward and back follow the growth direction, not the arrow's name. With a single slide both
    // tests hide their arrow and neither is unlocked.
    if (slideCurrentIndex() < slidesMaxNumber - 1) {
        SetInteractable(forward, true);
        SetAlpha(forwardImage, 1.0f);
    } else {
        SetAlpha(forwardImage, 0.0f);
    }
    if (slideCurrentIndex() <= 0) {
        SetAlpha(backImage, 0.0f);
        return;
    }
    SetInteractable(back, true);
    SetAlpha(backImage, 1.0f);
}

void VerticalUiSliderBehaviour::ChangeSlide(SlideMove move) {
    Engine::RectTransform* container = anchorToMove.get();
    // The container moves opposite to the view: from y 0 with height 400, Down ends at 400, which
    // lifts the panel below into the centre.
    const float end = LocalY(*container) + elementHeight_ * static_cast<float>(move);
    moveTween_ =
        Engine::TweenManager::Instance()
            .To([container] { return LocalY(*container); },
                [container](float y) { RectTransformExtension::SetLocalY(*container, y); }, end, slideSpeed)
            .SetEase(Engine::Ease::InOutQuad)
            // Menus move on real time: a paused match still pages its views.
            .SetUpdate(true)
            .SetTarget(container->gameObject())
            .OnComplete([this, move] { RecalcultateSlidesPosition(move); });
    moveTween_.Play();
}

void VerticalUiSliderBehaviour::RecalcultateSlidesPosition(SlideMove move) {
    const auto direction = static_cast<int>(growDirection);
    // The product is +1 when the move follows the growth: Down in a row growing down, or Up in one
    // growing up (-1 * -1). Otherwise it is -1, back towards slide 0.
    AdvanceSlide(static_cast<int>(move) * direction);
    RecalculateArrowInteraction();
    // No slide lies beyond the first or last, so no panel is moved there. Elsewhere, growing down
    // with height 400 and centre y 0, reaching slide 2 at local y -800 sends the top panel to
    // -1200 to show slide 3.
    if (slideCurrentIndex() == 0 || slideCurrentIndex() == slidesMaxNumber - 1) {
        return;
    }
    // Down growth lays the earlier slide above, in front of the row.
    RecycleAroundCentredGroup(elementHeight_ * static_cast<float>(move), -direction);
}
